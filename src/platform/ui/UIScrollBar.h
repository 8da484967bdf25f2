// A scroll bar on its object's UIRect: a track with a handle that a finger drags. `value` runs
// from 0 (handle at the left, or the bottom) to 1 (right, or top); `handleSize` is the handle's
// share of the track. A press off the handle jumps the handle there.
//
//   auto* bar = obj->add<plat::UIScrollBar>();
//   bar->vertical = true;
//   bar->handleSize = 0.25f;
//   bar->onValueChanged = [list](float v) { list->scrollTo(v); };
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Tintable.h"
#include "platform/ui/UiSystem.h"

namespace plat {

class UIScrollBar : public Component, public PointerTarget, public Tintable {
public:
    PLAT_COMPONENT(UIScrollBar)
    UIScrollBar() : Component(DrawKind::ScrollBar) {}

    bool vertical = true;
    /// The handle's length as a share of the track, in (0, 1].
    float handleSize = 0.2f;
    bool interactable = true;
    Color trackColor{0, 0, 0, 0.18f};
    /// Called with the new value whenever a drag changes it.
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    /// Sets the value (clamped to [0, 1]) without calling onValueChanged.
    void setValue(float v) { value_ = clamp01(v); }
    /// The handle's extent along the track, as fractions of the track [start, end].
    Vec2 handleSpan() const;

    bool hitTest(Vec2 canvasPoint) const override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

    /// The handle's colour (alpha included).
    Color tint() const override { return handleColor_; }
    void setTint(Color c) override { handleColor_ = c; }

private:
    float along(Vec2 canvasPoint) const;  // 0..1 along the track
    void dragTo(float along);

    float value_ = 0;
    float grab_ = 0;  // where on the handle the finger holds it (fraction of the track)
    Color handleColor_ = Color::hex(0xFFFFFF, 0.9f);
};

}  // namespace plat
