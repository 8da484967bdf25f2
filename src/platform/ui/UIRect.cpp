/*
 * Maps between the rectangle's unit square and the canvas through the object's transform. Presses
 * are tested by taking the point back into that square, so rotation and scale need no separate
 * handling.
 */
#include "platform/ui/UIRect.h"

#include "platform/core/SceneObject.h"

namespace plat {

Vec2 UIRect::canvasPoint(Vec2 uv) const {
    const Vec2 lo = localMin();
    return object().localToWorld({lo.x + uv.x * size.x, lo.y + uv.y * size.y});
}

std::array<Vec2, 4> UIRect::canvasCorners() const {
    return {canvasPoint({0, 0}), canvasPoint({1, 0}), canvasPoint({1, 1}), canvasPoint({0, 1})};
}

Vec2 UIRect::toUv(Vec2 p) const {
    const Vec2 local = object().worldToLocal(p);
    const Vec2 lo = localMin();
    // A side of zero length cannot be divided by; -1 puts the point outside.
    return {size.x != 0 ? (local.x - lo.x) / size.x : -1.0f, size.y != 0 ? (local.y - lo.y) / size.y : -1.0f};
}

bool UIRect::hits(const Component& control, Vec2 p) {
    if (!control.isActiveAndEnabled()) return false;
    const auto* rect = control.object().get<UIRect>();
    return rect && rect->contains(p);
}

bool UIRect::contains(Vec2 p) const {
    if (size.x <= 0 || size.y <= 0) return false;
    const Vec2 uv = toUv(p);
    // Slack for rounding, relative to the size: on a 320-unit side it is 0.032 units.
    constexpr float eps = 1e-4f;
    return uv.x >= -eps && uv.x <= 1 + eps && uv.y >= -eps && uv.y <= 1 + eps;
}

}  // namespace plat
