// The rectangle of a user-interface object: its size in canvas units and its pivot (the point
// of the rectangle that sits at the object's position; (0, 0) bottom left, (1, 1) top right).
// The object's rotation and scale (and its parents') turn and stretch it.
//
//   auto* r = obj->add<plat::UIRect>();
//   r->size = {320, 96};
//   r->pivot = {0.5f, 0.5f};
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace plat {

class UIRect : public Component {
public:
    PLAT_COMPONENT(UIRect)

    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    /// Bottom-left corner relative to the object's position, in its own (unscaled) units.
    Vec2 localMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
    /// The point (u, v) of the rectangle ((0, 0) bottom left, (1, 1) top right) on the canvas.
    Vec2 canvasPoint(Vec2 uv) const;
    /// The rectangle's centre on the canvas.
    Vec2 canvasCentre() const { return canvasPoint({0.5f, 0.5f}); }
    /// The four corners on the canvas: bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> canvasCorners() const;
    /// Whether a canvas point lies on the rectangle (edges included).
    bool contains(Vec2 canvasPoint) const;
    /// Whether a canvas point lies on the rectangle of `control`'s object while the control is
    /// active and enabled: the press test of every control that takes presses on its rectangle.
    static bool hits(const Component& control, Vec2 canvasPoint);
    /// The (u, v) of a canvas point in the rectangle (outside [0, 1] when off it).
    Vec2 toUv(Vec2 canvasPoint) const;
};

}  // namespace plat
