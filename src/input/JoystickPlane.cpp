/*
 * Turns a touch into a steering reading in stages: the canvas point goes into the rectangle's own
 * plane, is divided by the rectangle's size, and the vector that results is cut to a maximum
 * length. The area check in the first stage is what keeps the later division by the size from
 * dividing by zero.
 */
#include "input/JoystickPlane.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace input {

bool toLocalPlane(const plat::SceneObject* rectObject, plat::Vec2 canvasPoint, JoystickPlane& out) {
    if (!rectObject) return false;
    const auto* rect = rectObject->get<plat::UIRect>();
    if (!rect || rect->size.x == 0 || rect->size.y == 0) return false;
    // A UI object's world transform is its canvas transform (the canvas root sits at the origin).
    out.local = rectObject->worldToLocal(canvasPoint);
    out.size = rect->size;
    return true;
}

bool rectContains(const plat::SceneObject* rectObject, plat::Vec2 canvasPoint) {
    JoystickPlane plane;
    if (!toLocalPlane(rectObject, canvasPoint, plane)) return false;
    const auto* rect = rectObject->get<plat::UIRect>();
    // The pivot is the origin, so the lower corner is minus pivot times size: with pivot (1, 0), a
    // 200 by 100 rectangle spans x from -200 to 0 and y from 0 to 100, edges included.
    const plat::Vec2 lo{-rect->pivot.x * plane.size.x, -rect->pivot.y * plane.size.y};
    const plat::Vec2 hi = lo + plane.size;
    return plane.local.x >= lo.x && plane.local.x <= hi.x && plane.local.y >= lo.y && plane.local.y <= hi.y;
}

plat::Vec3 rawReading(const JoystickPlane& plane, int sidecount) {
    const float u = plane.local.x / plane.size.x;
    const float v = plane.local.y / plane.size.y;
    const float x = sidecount != 0 ? 1 - 2 * u : 2 * u + 1;
    return {x, 0, 2 * v - 1};
}

plat::Vec3 limitLength(plat::Vec3 reading, float maxLength) {
    const float length = std::sqrt(reading.x * reading.x + reading.z * reading.z);
    // With a maxLength of 0 or more, a zero reading leaves here and never reaches the division by
    // length.
    if (length <= maxLength) return reading;
    return {reading.x / length * maxLength, 0, reading.z / length * maxLength};
}

}  // namespace input
