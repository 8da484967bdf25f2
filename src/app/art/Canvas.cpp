/*
 * Turns signed distances into painted pixels. The drawing calls hand paintWith an area and a
 * coverage function; it clips the area, asks the Paint for a colour at the centre of each covered
 * pixel and blends that over the premultiplied floats in px_. Calls layer in the order they are
 * made, so a shadow has to be painted before the body it lies under. The alpha is divided out
 * again only when pixels are read back.
 */
#include "app/art/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace art {

using plat::Color;
using plat::Vec2;

Paint Paint::solid(Color c) {
    Paint p;
    p.a_ = p.b_ = c;
    return p;
}

Paint Paint::linear(Vec2 from, Vec2 to, Color a, Color b) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.a_ = a;
    p.b_ = b;
    p.p0_ = from;
    p.p1_ = to;
    return p;
}

Paint Paint::radial(Vec2 centre, float radius, Color inner, Color outer) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.a_ = inner;
    p.b_ = outer;
    p.p0_ = centre;
    // The floor keeps the division in at() defined for a zero radius; the gradient is then the
    // outer colour almost everywhere.
    p.radius_ = std::max(radius, 1e-3f);
    return p;
}

Color Paint::at(Vec2 p) const {
    switch (kind_) {
        case Kind::Solid: return a_;
        case Kind::Linear: {
            const Vec2 d = p1_ - p0_, w = p - p0_;
            const float len2 = d.x * d.x + d.y * d.y;
            // Projects p onto the line from p0_ to p1_; points before the start take a_ and points
            // past the end take b_. Coinciding ends give no direction, so the paint is a_
            // throughout.
            const float t = len2 > 0 ? plat::clamp01((w.x * d.x + w.y * d.y) / len2) : 0.0f;
            return plat::lerp(a_, b_, t);
        }
        case Kind::Radial: return plat::lerp(a_, b_, plat::clamp01((p - p0_).length() / radius_));
    }
    return a_;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {
    assert(width > 0 && height > 0);
}

template <class Coverage>
void Canvas::paintWith(const Paint& paint, Field::Region area, const Coverage& coverage) {
    // softFill can pass an area that runs past the canvas, and blend() does no bounds check, so
    // the clipping has to happen here.
    const int x0 = std::max(area.x0, 0), y0 = std::max(area.y0, 0);
    const int x1 = std::min(area.x1, width_), y1 = std::min(area.y1, height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cov = coverage(x, y);
            if (cov <= 0) continue;
            blend(x, y, paint.at(Vec2(x + 0.5f, y + 0.5f)), cov);
        }
    }
}

void Canvas::fill(const Field& f, const Paint& paint, float inset, float opacity) {
    assert(f.width() == width_ && f.height() == height_);
    // Adding the inset raises the distances, which moves the edge inward: with inset 2, a pixel at
    // distance -2 gets coverage 0.5.
    paintWith(paint, f.region(), [&](int x, int y) { return edgeCoverage(f.at(x, y) + inset) * opacity; });
}

void Canvas::stroke(const Field& f, float width, const Paint& paint, float inset) {
    assert(f.width() == width_ && f.height() == height_);
    const float half = width * 0.5f;
    // With width 3 and inset 1.5 the band spans distances -3 to 0: coverage is 1 at -1.5 and 0.5
    // at either border.
    paintWith(paint, f.region(),
              [&](int x, int y) { return plat::clamp01(half + 0.5f - std::abs(f.at(x, y) + inset)); });
}

void Canvas::softFill(const Field& f, float softness, const Paint& paint, Vec2 offset) {
    assert(f.width() == width_ && f.height() == height_);
    const float s = std::max(softness, 0.5f);
    const int ix = static_cast<int>(std::lround(offset.x)), iy = static_cast<int>(std::lround(offset.y));
    // Lets the nearest stored distance rule a pixel out before the costlier interpolated lookup.
    // The slack beyond s allows for the rounded offset and for the sample lying between pixel
    // centres.
    const float reject = s + std::abs(offset.x - ix) + std::abs(offset.y - iy) + 1.5f;
    Field::Region area = f.region();
    const int dx = static_cast<int>(std::floor(offset.x)), dy = static_cast<int>(std::floor(offset.y));
    const int grow = static_cast<int>(std::ceil(s)) + 1;
    // The extra pixel on the far side makes room for a fractional offset, which floor() rounded
    // down.
    area = {area.x0 + dx - grow, area.y0 + dy - grow, area.x1 + dx + grow + 1, area.y1 + dy + grow + 1};
    paintWith(paint, area, [&](int x, int y) {
        const int nx = std::clamp(x - ix, 0, width_ - 1), ny = std::clamp(y - iy, 0, height_ - 1);
        if (f.at(nx, ny) > reject) return 0.0f;
        const float d = f.sample(x + 0.5f - offset.x, y + 0.5f - offset.y);
        // Smoothstep across the edge: coverage is 1 at distance -s, 0.5 on the edge and 0 at +s.
        const float t = plat::clamp01((d + s) / (2 * s));
        return 1 - t * t * (3 - 2 * t);
    });
}

void Canvas::innerShade(const Field& f, float depth, Color color) {
    assert(f.width() == width_ && f.height() == height_);
    paintWith(Paint::solid(color), f.region(), [&](int x, int y) {
        const float d = f.at(x, y);
        // Strongest at the edge and squared for a quick fade: with depth 10, a pixel 5 inside has
        // t = 0.5 and coverage 0.25.
        const float t = plat::clamp01(1 + d / depth);
        return edgeCoverage(d) * t * t;
    });
}

void Canvas::fillAll(const Paint& paint) {
    paintWith(paint, whole(), [](int, int) { return 1.0f; });
}

Color Canvas::pixel(int x, int y) const {
    const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Nothing was painted here, and dividing by a zero alpha must be avoided.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

plat::Image Canvas::toImage() const {
    plat::Image img(width_, height_);
    auto toByte = [](float v) { return static_cast<std::uint8_t>(plat::clamp01(v) * 255.0f + 0.5f); };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = pixel(x, y);
            std::uint8_t* out = img.pixel(x, y);
            out[0] = toByte(c.r);
            out[1] = toByte(c.g);
            out[2] = toByte(c.b);
            out[3] = toByte(c.a);
        }
    }
    return img;
}

}  // namespace art
