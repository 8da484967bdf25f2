// A button: takes presses on its object's UIRect and clicks when a press is released over it.
// The image on the same object shows its state: darker and slightly smaller while pressed,
// greyed out while not interactable.
//
//   auto* b = obj->add<plat::UIButton>();
//   b->onClick = [] { plat::log::info("play"); };
//   b->interactable = false;          // shown greyed; presses land on it but never click
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiSystem.h"

namespace plat {

class UIButton : public Component, public PointerTarget {
public:
    PLAT_COMPONENT(UIButton)

    /// Whether presses can click it.
    bool interactable = true;
    /// Called on a click (release over the button after a press on it).
    std::function<void()> onClick;
    /// Called when a press lands on the button while it is interactable, and when that same
    /// press ends (wherever the finger is, and even if the button stopped being interactable
    /// meanwhile), for controls that act while held.
    std::function<void()> onPress;
    std::function<void()> onRelease;
    /// What the image is multiplied by while pressed and while not interactable.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.62f, 0.62f, 0.62f, 0.55f};
    /// Scale of the image while pressed.
    float pressedScale = 0.95f;

    void onDisable() override { pressed_ = held_ = false; }

    /// On the button's rectangle while it is shown.
    bool hitTest(Vec2 canvasPoint) const override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    /// Held down by a finger that is over it now.
    bool isPressed() const { return pressed_ && over_; }
    /// The colour the image is multiplied by in the current state.
    Color stateTint() const;
    /// The scale the image is drawn at in the current state.
    float stateScale() const { return isPressed() ? pressedScale : 1.0f; }

private:
    bool pressed_ = false;
    bool over_ = false;
    bool held_ = false;  // onPress ran for the press in progress
};

}  // namespace plat
