// A plainer on-screen joystick: the same readings as Virtualjoystick from touches on its own
// background image, limited to a length of 1 in both mappings, with no hand placement; its
// Horizontal() and Vertical() fall back to the full input axes while the reading is 0.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiSystem.h"

namespace input {

class virtualjoystick2 : public plat::Component, public plat::PointerTarget {
public:
    PLAT_COMPONENT(virtualjoystick2)

    /// The live joystick (set when created, cleared when it is destroyed).
    static inline virtualjoystick2* mee = nullptr;

    /// The background: this object, taken before the first frame.
    plat::Ref<plat::SceneObject> Bgimage;
    /// The knob: the first child of this object, taken before the first frame.
    plat::Ref<plat::SceneObject> Joystickimage;
    /// The reading: x horizontal, y always 0, z vertical; zero while no finger is down.
    plat::Vec3 inputvector{};
    /// Horizontal mapping: 0, or not 0 (mirrored: x grows to the left).
    int Sidecount = 0;

    void awake() override;
    /// Takes the background and the knob.
    void start() override;
    void onDestroy() override;

    /// The horizontal reading, or the "Horizontal" input axis when it is 0.
    float Horizontal() const;
    /// The vertical reading, or the "Vertical" input axis when it is 0.
    float Vertical() const;

    bool hitTest(plat::Vec2 canvasPoint) const override;
    /// Reads the touch.
    void onPointerDown(const plat::PointerEvent& e) override;
    /// Reads the touch and moves the knob.
    void onDrag(const plat::PointerEvent& e) override;
    /// Zeroes the reading and puts the knob back.
    void onPointerUp(const plat::PointerEvent& e) override;

private:
    void placeKnob(plat::Vec2 offset);

    plat::Vec3 knobRest_{};  // the knob's local position when the reading is zero
};

}  // namespace input
