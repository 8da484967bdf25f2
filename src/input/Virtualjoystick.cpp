/*
 * Turns the steering finger's touches into a reading and moves the knob to match. A press first
 * records its finger and places the parent by the hand, then takes the same path as a drag, so the
 * touch is measured against the background after the parent has moved. That path converts the
 * touch to the background's plane, limits its length and stores it for the pollers; a release
 * clears it and sends the parent back to rest.
 */
#include "input/Virtualjoystick.h"

#include <string>

#include "input/JoystickPlane.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Input.h"
#include "platform/ui/UIAnchor.h"

namespace input {

namespace {
constexpr float kKeyboardLimit = 0.1f;   // the input axes while no finger is down
constexpr float kNarrowLimit = 0.1f;     // reading length with Sidecount 0
constexpr float kWideLimit = 1.0f;       // reading length with Sidecount not 0
}  // namespace

void Virtualjoystick::awake() { mee = this; }

void Virtualjoystick::onDestroy() {
    // Another joystick may have taken mee since, and its pointer must survive this one's
    // destruction.
    if (mee == this) mee = nullptr;
}

void Virtualjoystick::start() {
    if (plat::SceneObject* knob = object().child(0)) Joystickimage = knob;
    // Knob offsets are added to this position, so it has to be read before a drag moves the knob.
    if (Joystickimage) knobRest_ = Joystickimage->localPosition();
    plat::log::info("JoyStickType=" + std::to_string(hand));
    restAtHand();
}

std::optional<float> Virtualjoystick::oppositeX(int hand) {
    switch (hand) {
        case 0: return kSplitButtonX;
        case 1:
        case 2: return -kSplitButtonX;
        default: return std::nullopt;
    }
}

float Virtualjoystick::Horizontal() const {
    // Each axis falls back separately: a drag straight up leaves x at 0, and the input axis then
    // supplies x.
    if (inputvector.x != 0) return inputvector.x;
    return plat::clampf(engine().input().getAxis("Horizontal"), -kKeyboardLimit, kKeyboardLimit);
}

float Virtualjoystick::Vertical() const {
    if (inputvector.z != 0) return inputvector.z;
    return plat::clampf(engine().input().getAxis("Vertical"), -kKeyboardLimit, kKeyboardLimit);
}

bool Virtualjoystick::hitTest(plat::Vec2 canvasPoint) const {
    return isActiveAndEnabled() && input::rectContains(&object(), canvasPoint);
}

bool Virtualjoystick::takesFreePresses() const { return isActiveAndEnabled() && hand == 2; }

void Virtualjoystick::onPointerDown(const plat::PointerEvent& e) {
    // Set before onDrag, which drops events from a finger that does not steer.
    finger_ = e.finger;
    switch (hand) {
        case 2:
            if (plat::SceneObject* parent = object().parent()) parent->setPosition({e.position.x, e.position.y, 0});
            break;
        case 1: setParentLocal(rightJoyStickPos); break;
        case 0: setParentLocal(leftJoyStickPos); break;
        default: break;
    }
    onDrag(e);
}

void Virtualjoystick::onDrag(const plat::PointerEvent& e) {
    if (!steers(e.finger)) return;
    JoystickPlane plane;
    // A failed conversion keeps the last reading and knob position.
    if (!input::toLocalPlane(Bgimage.get(), e.position, plane)) return;
    plat::Vec3 v = input::rawReading(plane, Sidecount);
    v = input::limitLength(v, Sidecount == 0 ? kNarrowLimit : kWideLimit);
    inputvector = v;
    const plat::Vec2 size = plane.size;
    // The mirrored x is negated so the knob follows the finger. On a background 200 wide, a
    // reading of 0.1 with Sidecount 0 shifts the knob 0.1 * 200 / 5 = 4 units.
    if (Sidecount != 0) placeKnob({-v.x * size.x / 2, v.z * size.y / 2});
    else placeKnob({v.x * size.x / 5, v.z * size.y / 5});
}

void Virtualjoystick::onPointerUp(const plat::PointerEvent& e) {
    if (!steers(e.finger)) return;
    finger_ = -1;
    inputvector = {};
    placeKnob({0, 0});
    restAtHand();
}

void Virtualjoystick::restAtHand() {
    switch (hand) {
        case 0: setParentLocal(leftJoyStickPos); break;
        case 1:
        case 2: setParentLocal(rightJoyStickPos); break;
        default: break;
    }
}

bool Virtualjoystick::steers(int finger) const { return finger_ < 0 || finger == finger_; }

void Virtualjoystick::setParentLocal(plat::Vec3 p) {
    if (plat::SceneObject* parent = object().parent()) plat::UIAnchor::place(*parent, p);
}

void Virtualjoystick::placeKnob(plat::Vec2 offset) {
    if (Joystickimage) Joystickimage->setLocalPosition({knobRest_.x + offset.x, knobRest_.y + offset.y, knobRest_.z});
}

}  // namespace input
