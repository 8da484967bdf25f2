// The joysticks' view of their background rectangle: the conversion of a touch's canvas
// position into the rectangle's local plane (origin at its pivot, canvas units), its size, and
// the hit test. Both joystick components share it.
#pragma once

#include "platform/core/Math.h"

namespace plat { class SceneObject; }

namespace input {

struct JoystickPlane {
    plat::Vec2 local;  // the touch relative to the rectangle's pivot
    plat::Vec2 size;   // the rectangle's width and height
};

/// Converts `canvasPoint` into the local plane of the UI rectangle on `rectObject`. Fails
/// (returns false) when the object has no rectangle or the rectangle has no area.
bool toLocalPlane(const plat::SceneObject* rectObject, plat::Vec2 canvasPoint, JoystickPlane& out);
/// Whether `canvasPoint` lies on the UI rectangle of `rectObject`.
bool rectContains(const plat::SceneObject* rectObject, plat::Vec2 canvasPoint);

/// The reading (x, 0, z) of a touch before its length is limited, with u = lx / w, v = ly / h:
/// z = 2v − 1; x = 1 − 2u when `sidecount` is not 0 (grows to the left), else x = 2u + 1.
plat::Vec3 rawReading(const JoystickPlane& plane, int sidecount);
/// Scales (x, z) to `maxLength` when it is longer; shorter readings stay as they are.
plat::Vec3 limitLength(plat::Vec3 reading, float maxLength);

}  // namespace input
