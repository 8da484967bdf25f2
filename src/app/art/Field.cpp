/*
 * Builds shapes as a grid of signed distances. Each primitive passes apply() its bounds and a
 * distance function; apply() evaluates that near the shape and merges the result into dist_ under
 * the chosen Op, so the order of calls matters: a cut affects only what was added before it.
 * Alongside, region_ keeps a rectangle of pixels that painters need to visit, so operations that
 * can enlarge the shape must enlarge it too. The free functions at the end produce corner lists
 * for polygon().
 */
#include "app/art/Field.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace art {

namespace {

using plat::Vec2;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Vec2 rotate(Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = dot(ba, ba);
    // h is the nearest point's position along the segment, clamped to its ends. A zero-length
    // segment acts as the point a.
    const float h = len2 > 0 ? plat::clamp01(dot(pa, ba) / len2) : 0.0f;
    return (pa - ba * h).length();
}

// Polynomial smooth minimum: blends two distances over a fillet of radius k.
float smoothMin(float a, float b, float k) {
    if (k <= 0) return std::min(a, b);
    // Once the distances differ by k or more, h is 0 or 1 and the result is the plain minimum.
    // Equal distances get the deepest fillet: a = b = 10 with k = 8 gives 10 - 8 * 0.25 = 8.
    const float h = plat::clamp01(0.5f + 0.5f * (b - a) / k);
    return plat::lerpf(b, a, h) - k * h * (1 - h);
}

float combineDistances(float current, float shape, Op op) {
    switch (op.blend) {
        case Blend::Union: return std::min(current, shape);
        case Blend::SmoothUnion: return smoothMin(current, shape, op.smooth);
        // Negating the distance turns the shape inside out, so a cut is an intersection with
        // everything outside it.
        case Blend::Subtract: return std::max(current, -shape);
        case Blend::Intersect: return std::max(current, shape);
    }
    return current;
}

}  // namespace

Field::Field(int width, int height, float reach)
    : width_(width), height_(height), reach_(reach), dist_(static_cast<size_t>(width) * height, kFar) {
    assert(width > 0 && height > 0);
}

float Field::sample(float x, float y) const {
    // Distances belong to pixel centres, so half a pixel comes off to get grid coordinates: x =
    // 10.5 reads column 10 exactly.
    const float fx = plat::clampf(x - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    const float fy = plat::clampf(y - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    const float tx = fx - x0, ty = fy - y0;
    const float top = plat::lerpf(at(x0, y0), at(x1, y0), tx);
    const float bottom = plat::lerpf(at(x0, y1), at(x1, y1), tx);
    return plat::lerpf(top, bottom, ty);
}

template <class Dist>
void Field::apply(Bounds b, const Dist& dist, Op op) {
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    // Intersecting clears everything outside the primitive, so it must visit every pixel.
    if (op.blend != Blend::Intersect) {
        // A smooth union changes distances up to the fillet radius farther out, so the written
        // area widens with it.
        const float reach = reach_ + op.smooth;
        x0 = std::max(0, static_cast<int>(std::floor(b.x0 - reach)));
        y0 = std::max(0, static_cast<int>(std::floor(b.y0 - reach)));
        x1 = std::min(width_, static_cast<int>(std::ceil(b.x1 + reach)));
        y1 = std::min(height_, static_cast<int>(std::ceil(b.y1 + reach)));
    }
    // Cuts and intersections only shrink the shape, so region_ stays as it is: perhaps larger than
    // needed, but still enclosing the shape.
    if (op.blend == Blend::Union || op.blend == Blend::SmoothUnion) addToRegion({x0, y0, x1, y1});
    // Distances are 1-Lipschitz, so a block whose centre is far from the edge is far everywhere:
    // such blocks take the centre's distance, which is exact enough where nothing reads detail.
    constexpr int kBlock = 8;
    const float halfDiagonal = kBlock * 0.70711f;
    // With the default reach and no smoothing this is 5.66 + 24 = 29.66 pixels, which leaves even
    // a block's corner more than 24 pixels from the edge.
    const float needed = halfDiagonal + std::max(reach_, kExactDepth) + op.smooth;
    for (int by = y0; by < y1; by += kBlock) {
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
            const float centre = dist(Vec2(0.5f * (bx + ex), 0.5f * (by + ey)));
            const bool far = std::abs(centre) > needed;
            // A union would only record distances past the reach here, and a cut would only alter
            // depths past kExactDepth. Intersect cannot skip the block, because it has to erase
            // what is there.
            if (far && centre > 0 && op.blend != Blend::Intersect) continue;
            for (int y = by; y < ey; ++y) {
                float* row = &dist_[static_cast<size_t>(y) * width_];
                for (int x = bx; x < ex; ++x) {
                    const float d = far ? centre : dist(Vec2(x + 0.5f, y + 0.5f));
                    row[x] = combineDistances(row[x], d, op);
                }
            }
        }
    }
}

Field& Field::circle(Vec2 c, float r, Op op) {
    apply({c.x - r, c.y - r, c.x + r, c.y + r}, [&](Vec2 p) { return (p - c).length() - r; }, op);
    return *this;
}

Field& Field::ring(Vec2 c, float r, float thickness, Op op) {
    const float half = thickness * 0.5f, o = r + half;
    apply({c.x - o, c.y - o, c.x + o, c.y + o},
          [&](Vec2 p) { return std::abs((p - c).length() - r) - half; }, op);
    return *this;
}

Field& Field::arc(Vec2 c, float r, float thickness, float start, float sweep, Op op) {
    const float half = thickness * 0.5f, o = r + half;
    const Vec2 endA = polar(c, r, start), endB = polar(c, r, start + sweep);
    const float turn = 2 * plat::kPi;
    apply({c.x - o, c.y - o, c.x + o, c.y + o},
          [&](Vec2 p) {
              const Vec2 q = p - c;
              float a = std::atan2(q.y, q.x) - start;
              // Brings the angle past start into the range 0 to one full turn, whatever the sign
              // of start. With start at 350 degrees, a point at 10 degrees gives -340, which
              // becomes 20.
              a -= turn * std::floor(a / turn);
              if (a <= sweep) return std::abs(q.length() - r) - half;
              // Beyond the sweep the nearest part is one of the end points, and measuring from
              // those makes the round caps.
              return std::min((p - endA).length(), (p - endB).length()) - half;
          },
          op);
    return *this;
}

Field& Field::ellipse(Vec2 c, Vec2 radii, float angle, Op op) {
    // The larger half-axis bounds the ellipse at any angle.
    const float o = std::max(radii.x, radii.y);
    const float minR = std::min(radii.x, radii.y);
    apply({c.x - o, c.y - o, c.x + o, c.y + o},
          [&](Vec2 p) {
              const Vec2 q = rotate(p - c, -angle);
              const Vec2 n{q.x / radii.x, q.y / radii.y};
              const Vec2 n2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)};
              const float k0 = n.length(), k1 = n2.length();
              // The quotient below is 0 / 0 at the centre, where the edge is the shorter half-axis
              // away.
              if (k1 < 1e-6f) return -minR;
              // An estimate that is zero on the edge and exact along the axes: with radii 20 and
              // 10, the point (30, 0) has k0 = 1.5 and k1 = 0.075, giving 10.
              return k0 * (k0 - 1) / k1;
          },
          op);
    return *this;
}

Field& Field::box(Vec2 c, Vec2 half, float angle, float corner, Op op) {
    const float o = half.length();
    apply({c.x - o, c.y - o, c.x + o, c.y + o},
          [&](Vec2 p) {
              const Vec2 q = rotate(p - c, -angle);
              // Measures from a box shrunk by the corner radius; subtracting that radius again at
              // the end restores the sides and rounds the corners. By symmetry one quadrant is
              // enough.
              const float qx = std::abs(q.x) - half.x + corner, qy = std::abs(q.y) - half.y + corner;
              const float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).length();
              return outside + std::min(std::max(qx, qy), 0.0f) - corner;
          },
          op);
    return *this;
}

Field& Field::capsule(Vec2 a, Vec2 b, float radius, Op op) {
    apply({std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
           std::max(a.y, b.y) + radius},
          [&](Vec2 p) { return segmentDistance(p, a, b) - radius; }, op);
    return *this;
}

Field& Field::polygon(const std::vector<Vec2>& pts, float rounding, Op op) {
    assert(pts.size() >= 3);
    Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (Vec2 v : pts) {
        b.x0 = std::min(b.x0, v.x - rounding);
        b.y0 = std::min(b.y0, v.y - rounding);
        b.x1 = std::max(b.x1, v.x + rounding);
        b.y1 = std::max(b.y1, v.y + rounding);
    }
    struct Edge {
        Vec2 from, along;
        float invLength2;
    };
    std::vector<Edge> edges;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 e = pts[j] - pts[i];
        const float len2 = dot(e, e);
        // A repeated point makes a zero-length edge; the 0 pins h to 0, so it counts as a single
        // point.
        edges.push_back({pts[i], e, len2 > 0 ? 1.0f / len2 : 0.0f});
    }
    apply(b,
          [&](Vec2 p) {
              float best = kFar;
              bool inside = false;
              for (const Edge& e : edges) {
                  const Vec2 w = p - e.from;
                  const float h = plat::clamp01(dot(w, e.along) * e.invLength2);
                  const Vec2 off = w - e.along * h;
                  // Squared distances are compared so that one square root after the loop is
                  // enough.
                  best = std::min(best, dot(off, off));
                  // Crossing test against a ray to the right: flip when the edge straddles p.y.
                  const bool up = p.y >= e.from.y, below = p.y < e.from.y + e.along.y;
                  const bool left = e.along.x * w.y > e.along.y * w.x;
                  // Each crossing flips the state, so the winding does not matter. The half-open
                  // comparison of heights counts a corner level with p for one of its two edges,
                  // not both.
                  if ((up && below && left) || (!up && !below && !left)) inside = !inside;
              }
              const float d = std::sqrt(best);
              return (inside ? -d : d) - rounding;
          },
          op);
    return *this;
}

void Field::addToRegion(Region r) {
    // A primitive wholly off the canvas arrives as an empty or inverted rectangle, which would
    // distort the union below.
    if (r.empty()) return;
    if (region_.empty()) {
        region_ = r;
        return;
    }
    region_ = {std::min(region_.x0, r.x0), std::min(region_.y0, r.y0), std::max(region_.x1, r.x1),
               std::max(region_.y1, r.y1)};
}

Field& Field::combine(const Field& other, Op op) {
    assert(other.width_ == width_ && other.height_ == height_);
    if (op.blend == Blend::Union || op.blend == Blend::SmoothUnion) addToRegion(other.region_);
    for (size_t i = 0; i < dist_.size(); ++i) dist_[i] = combineDistances(dist_[i], other.dist_[i], op);
    return *this;
}

Field& Field::grow(float amount) {
    for (float& d : dist_) d -= amount;
    if (amount > 0 && !region_.empty()) {
        // Rounded up so that a partly covered pixel stays in the region: growing by 2.5 adds 3.
        // Shrinking keeps the old region, which still encloses the shape.
        const int g = static_cast<int>(std::ceil(amount));
        region_ = {std::max(0, region_.x0 - g), std::max(0, region_.y0 - g), std::min(width_, region_.x1 + g),
                   std::min(height_, region_.y1 + g)};
    }
    return *this;
}

Field& Field::shell(float thickness) {
    // With thickness 6, old distances -3 and 3 become the new edges, and the deep inside turns
    // positive, that is, hollow.
    for (float& d : dist_) d = std::abs(d) - thickness * 0.5f;
    return *this;
}

Field& Field::mirrorX() {
    for (int y = 0; y < height_; ++y) {
        float* row = &dist_[static_cast<size_t>(y) * width_];
        std::reverse(row, row + width_);
    }
    // The exclusive end becomes the inclusive start: in a field 256 wide, columns 10 to 50 become
    // 206 to 246.
    if (!region_.empty()) region_ = {width_ - region_.x1, region_.y0, width_ - region_.x0, region_.y1};
    return *this;
}

Vec2 polar(Vec2 centre, float radius, float angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

std::vector<Vec2> regularPolygon(Vec2 centre, float radius, int sides, float start) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) pts.push_back(polar(centre, radius, start + 2 * plat::kPi * i / sides));
    return pts;
}

std::vector<Vec2> starPolygon(Vec2 centre, float outer, float inner, int points, float start) {
    std::vector<Vec2> pts;
    // Even corners are tips and odd ones notches: 5 points give 10 corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i)
        pts.push_back(polar(centre, i % 2 == 0 ? outer : inner, start + plat::kPi * i / points));
    return pts;
}

std::vector<Vec2> gearPolygon(Vec2 centre, float root, float tip, int teeth, float start) {
    std::vector<Vec2> pts;
    const float step = 2 * plat::kPi / teeth;
    for (int i = 0; i < teeth; ++i) {
        // The tooth is centred on this angle and tapers from 0.60 of a step at the root to 0.34 at
        // the tip. With 12 teeth a step is 30 degrees, so the root spans 18 and the tip 10.2.
        const float a = start + i * step;
        pts.push_back(polar(centre, root, a - step * 0.30f));
        pts.push_back(polar(centre, tip, a - step * 0.17f));
        pts.push_back(polar(centre, tip, a + step * 0.17f));
        pts.push_back(polar(centre, root, a + step * 0.30f));
    }
    return pts;
}

}  // namespace art
