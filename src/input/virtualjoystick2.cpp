/*
 * Reads touches on this object through the shared plane helpers: press and drag both go through
 * onDrag(), which stores the limited reading and offsets the knob by it, and a release zeroes
 * both. No finger is remembered, so with several down the latest event sets the reading and the
 * release of one clears it. start() records the knob's rest position, to which each offset is
 * added.
 */
#include "input/virtualjoystick2.h"

#include "input/JoystickPlane.h"
#include "platform/core/Engine.h"
#include "platform/ui/Input.h"
#include "platform/ui/UIImage.h"

namespace input {

void virtualjoystick2::awake() { mee = this; }

void virtualjoystick2::onDestroy() {
    if (mee == this) mee = nullptr;
}

void virtualjoystick2::start() {
    // Without an image on this object Bgimage keeps what it held before; if that is empty,
    // onDrag() returns early and the reading stays as it was.
    if (object().get<plat::UIImage>()) Bgimage = &object();
    if (plat::SceneObject* knob = object().child(0)) Joystickimage = knob;
    if (Joystickimage) knobRest_ = Joystickimage->localPosition();
}

float virtualjoystick2::Horizontal() const {
    return inputvector.x != 0 ? inputvector.x : engine().input().getAxis("Horizontal");
}

float virtualjoystick2::Vertical() const {
    return inputvector.z != 0 ? inputvector.z : engine().input().getAxis("Vertical");
}

bool virtualjoystick2::hitTest(plat::Vec2 canvasPoint) const {
    return isActiveAndEnabled() && input::rectContains(&object(), canvasPoint);
}

void virtualjoystick2::onPointerDown(const plat::PointerEvent& e) { onDrag(e); }

void virtualjoystick2::onDrag(const plat::PointerEvent& e) {
    JoystickPlane plane;
    if (!input::toLocalPlane(Bgimage.get(), e.position, plane)) return;
    const plat::Vec3 v = input::limitLength(input::rawReading(plane, Sidecount), 1.0f);
    inputvector = v;
    const plat::Vec2 half{plane.size.x / 2, plane.size.y / 2};
    // Half the size is the full travel: on a 200 by 200 background the reading (1, 0, 0) puts the
    // knob 100 units to the right, or to the left when mirrored.
    if (Sidecount != 0) placeKnob({-v.x * half.x, v.z * half.y});
    else placeKnob({v.x * half.x, v.z * half.y});
}

void virtualjoystick2::onPointerUp(const plat::PointerEvent& /*e*/) {
    inputvector = {};
    placeKnob({0, 0});
}

void virtualjoystick2::placeKnob(plat::Vec2 offset) {
    if (Joystickimage) Joystickimage->setLocalPosition({knobRest_.x + offset.x, knobRest_.y + offset.y, knobRest_.z});
}

}  // namespace input
