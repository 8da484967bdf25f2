// A shape held as a signed distance per pixel: negative inside, positive outside, in pixels,
// measured from each pixel's centre (x + 0.5, y + 0.5). Shapes are built by adding primitives
// that unite with, cut from or intersect what is already there; a Canvas then paints the field
// with anti-aliased edges, outlines, inner shading and soft shadows, all from the same distances.
//
//   art::Field f(256, 256);
//   f.circle({128, 128}, 40);                                  // hub
//   f.circle({128, 40}, 36, {art::Blend::SmoothUnion, 24});    // lobe, filleted onto the hub
//   f.circle({128, 40}, 18, {art::Blend::Subtract});           // hole through the lobe
//
// Coordinates are image pixels, x to the right, y down; angles are radians (clockwise on screen).
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace art {

/// How a new primitive combines with the shape already in the field.
enum class Blend { Union, SmoothUnion, Subtract, Intersect };

/// A combining rule; `smooth` is the fillet radius in pixels for SmoothUnion.
struct Op {
    Blend blend = Blend::Union;
    float smooth = 0;
};

class Field {
public:
    /// Distance given to pixels far from every primitive.
    static constexpr float kFar = 1.0e6f;
    /// How far outside its bounds a primitive writes distances unless told otherwise.
    static constexpr float kDefaultReach = 16.0f;
    /// Inside a shape, distances are exact at least this deep (deeper they may be rounded).
    static constexpr float kExactDepth = 24.0f;

    /// An empty field (no shape anywhere) of the given size. Distances are kept exact up to `reach`
    /// pixels outside the shape (further out they may read as far); soft fills need reach >= softness.
    Field(int width, int height, float reach = kDefaultReach);

    int width() const { return width_; }
    int height() const { return height_; }
    /// The distance stored for pixel (x, y).
    float at(int x, int y) const { return dist_[static_cast<size_t>(y) * width_ + x]; }
    /// The distance at any point, interpolated between pixel centres and clamped at the edges.
    float sample(float x, float y) const;

    /// A rectangle of pixels, x0/y0 inclusive, x1/y1 exclusive.
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    /// The pixels that may lie within reach of the shape; everything outside is far away.
    Region region() const { return region_; }

    /// A disc.
    Field& circle(plat::Vec2 centre, float radius, Op op = {});
    /// A band of the given thickness centred on a circle.
    Field& ring(plat::Vec2 centre, float radius, float thickness, Op op = {});
    /// A part of a ring with round ends, from angle `start` turning `sweep` radians (sweep > 0).
    Field& arc(plat::Vec2 centre, float radius, float thickness, float start, float sweep, Op op = {});
    /// An ellipse with half-axes `radii`, turned by `angle`.
    Field& ellipse(plat::Vec2 centre, plat::Vec2 radii, float angle, Op op = {});
    /// A rectangle with half-size `half`, turned by `angle`, with corners rounded by `corner`.
    Field& box(plat::Vec2 centre, plat::Vec2 half, float angle, float corner, Op op = {});
    /// A segment from a to b thickened by `radius` (a stadium).
    Field& capsule(plat::Vec2 a, plat::Vec2 b, float radius, Op op = {});
    /// A closed polygon (any winding, may be concave), grown outward by `rounding`.
    Field& polygon(const std::vector<plat::Vec2>& points, float rounding = 0, Op op = {});
    /// Combines another field of the same size into this one.
    Field& combine(const Field& other, Op op = {});
    /// Moves the edge outward by `amount` pixels (inward when negative).
    Field& grow(float amount);
    /// Turns the shape into a shell of the given thickness along its old edge.
    Field& shell(float thickness);
    /// Mirrors the field left to right.
    Field& mirrorX();

private:
    struct Bounds {
        float x0, y0, x1, y1;
    };
    template <class Dist>
    void apply(Bounds b, const Dist& dist, Op op);
    void addToRegion(Region r);

    int width_;
    int height_;
    float reach_;
    std::vector<float> dist_;
    Region region_;
};

/// The corners of a regular polygon with `sides` corners, the first at angle `start`.
std::vector<plat::Vec2> regularPolygon(plat::Vec2 centre, float radius, int sides, float start);
/// The corners of a star with `points` tips, tips at `outer`, notches at `inner`.
std::vector<plat::Vec2> starPolygon(plat::Vec2 centre, float outer, float inner, int points, float start);
/// The outline of a gear with `teeth` teeth between radii `root` and `tip`.
std::vector<plat::Vec2> gearPolygon(plat::Vec2 centre, float root, float tip, int teeth, float start);
/// The point at `radius` from `centre` in direction `angle`.
plat::Vec2 polar(plat::Vec2 centre, float radius, float angle);

}  // namespace art
