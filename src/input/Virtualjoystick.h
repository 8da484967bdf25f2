// The match's on-screen joystick: a background image that takes touches, with a knob inside it.
// Pressing, dragging and releasing on the background give a steering reading that the player's
// spinner polls every physics step through Virtualjoystick::mee. The joystick rests at the lower
// left or right by the hand it is given (`hand`, which the match takes from the player's setting:
// 0 left, 1 right, 2 floating: it jumps under the finger at each press and returns to the right
// on release); any other value leaves it where the scene layout put it. The floating joystick takes a press anywhere on the free part of the screen
// (where no button, page or other picture of the interface is drawn); the left and right hands
// take presses on the background's rectangle only. One finger steers at a time: the latest press
// takes the joystick, and the moves and release of any other finger are ignored.
//
// The component sits on the background; the background and knob move with its parent. With
// `Sidecount` 0 the reading is limited to a length of 0.1 and runs from −1 to 1 across the
// background when its pivot lies on its bottom-right corner; with `Sidecount` not 0 it is
// limited to 1 and the pivot belongs on the bottom-left corner (x grows to the left).
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiSystem.h"

namespace input {

class Virtualjoystick : public plat::Component, public plat::PointerTarget {
public:
    PLAT_COMPONENT(Virtualjoystick)

    /// The live joystick (set when created, cleared when it is destroyed).
    static inline Virtualjoystick* mee = nullptr;
    /// Split-button x on the side opposite a left-hand joystick (and its negative for the right).
    static constexpr float kSplitButtonX = 520;
    /// Where a button that belongs opposite the joystick goes for `hand`: its x, or none for a
    /// hand that leaves the joystick where the layout put it.
    static std::optional<float> oppositeX(int hand);

    /// The hand: 0 left, 1 right, 2 floating; any other value keeps the layout's place.
    int hand = 2;

    /// The background: its rectangle normalises the touches (scene layout).
    plat::Ref<plat::SceneObject> Bgimage;
    /// The knob: the first child of this object, taken before the first frame.
    plat::Ref<plat::SceneObject> Joystickimage;
    /// The reading: x horizontal, y always 0, z vertical; zero while no finger is down.
    plat::Vec3 inputvector{};
    /// Horizontal mapping: 0 (limited to 0.1) or not 0 (limited to 1, mirrored).
    int Sidecount = 0;
    /// Local position of the parent in the left-hand placement.
    plat::Vec3 leftJoyStickPos{-430, -170, 0};
    /// Local position of the parent in the right-hand placement and the floating one's rest.
    plat::Vec3 rightJoyStickPos{430, -170, 0};

    void awake() override;
    /// Takes the knob, logs the hand and places the joystick by it.
    void start() override;
    void onDestroy() override;

    /// The horizontal reading, or the "Horizontal" input axis limited to ±0.1 when it is 0.
    float Horizontal() const;
    /// The vertical reading, or the "Vertical" input axis limited to ±0.1 when it is 0.
    float Vertical() const;

    /// Whether a press at this canvas point lands on the background.
    bool hitTest(plat::Vec2 canvasPoint) const override;
    /// True with the floating hand: a press on the free part of the screen is the joystick's.
    bool takesFreePresses() const override;
    /// Places the joystick by the hand preference, then reads the touch.
    void onPointerDown(const plat::PointerEvent& e) override;
    /// Reads the touch and moves the knob.
    void onDrag(const plat::PointerEvent& e) override;
    /// Zeroes the reading, puts the knob back and returns the joystick to its resting place.
    void onPointerUp(const plat::PointerEvent& e) override;

private:
    /// Whether events of this finger steer: the one that pressed last, or any while none is down.
    bool steers(int finger) const;
    /// Puts the joystick back at its hand's place (the floating hand keeps the right one).
    void restAtHand();
    void setParentLocal(plat::Vec3 p);
    void placeKnob(plat::Vec2 offset);

    plat::Vec3 knobRest_{};  // the knob's local position when the reading is zero
    int finger_ = -1;        // the finger that steers now, -1 while none is down
};

}  // namespace input
