// A picture being painted: premultiplied colour per pixel in floats, painted from distance fields
// with anti-aliased edges and blended source-over. `toImage()` turns it into a straight-alpha
// plat::Image for the renderer.
//
//   art::Canvas canvas(128, 128);
//   art::Field disc(128, 128);
//   disc.circle({64, 64}, 56);
//   canvas.softFill(disc, 6, art::Paint::solid(art::palette::kShadow), {0, 3});   // drop shadow
//   canvas.fill(disc, art::Paint::radial({52, 48}, 70, light, dark));             // body
//   canvas.stroke(disc, 3, art::Paint::solid(rim), 1.5f);                        // outline inside the edge
//   plat::Image image = canvas.toImage();
#pragma once

#include <vector>

#include "app/art/Field.h"
#include <cstddef>  // platform/Image.h uses size_t

#include "platform/render/Image.h"
#include "platform/core/Math.h"

namespace art {

/// A colour as a function of position: flat, or a two-colour linear or radial gradient.
class Paint {
public:
    /// One flat colour.
    static Paint solid(plat::Color c);
    /// From colour a at `from` to colour b at `to`, constant across the line between them.
    static Paint linear(plat::Vec2 from, plat::Vec2 to, plat::Color a, plat::Color b);
    /// From `inner` at `centre` to `outer` at `radius` and beyond.
    static Paint radial(plat::Vec2 centre, float radius, plat::Color inner, plat::Color outer);
    /// The colour at point p.
    plat::Color at(plat::Vec2 p) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Kind kind_ = Kind::Solid;
    plat::Color a_, b_;
    plat::Vec2 p0_, p1_;
    float radius_ = 1;
};

/// Coverage of a pixel whose centre lies at signed distance d from an edge (box filter of one pixel).
inline float edgeCoverage(float d) { return plat::clamp01(0.5f - d); }

class Canvas {
public:
    /// A fully transparent canvas.
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Paints the inside of the field, shrunk by `inset` pixels, with the given opacity.
    void fill(const Field& f, const Paint& paint, float inset = 0, float opacity = 1);
    /// Paints a band of `width` centred on the edge moved `inset` pixels inward.
    void stroke(const Field& f, float width, const Paint& paint, float inset = 0);
    /// Paints the shape blurred over `softness` pixels, shifted by `offset` (shadows and glows).
    void softFill(const Field& f, float softness, const Paint& paint, plat::Vec2 offset = {});
    /// Darkens (or tints) the inside near the edge, fading out `depth` pixels inward: a rounded look.
    void innerShade(const Field& f, float depth, plat::Color color);
    /// Paints the whole canvas.
    void fillAll(const Paint& paint);
    /// Blends one straight-alpha colour over pixel (x, y) with the given coverage.
    void blend(int x, int y, plat::Color c, float coverage) {
        const float a = plat::clamp01(c.a * coverage);
        if (a <= 0) return;
        float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
        const float keep = 1 - a;
        p[0] = c.r * a + p[0] * keep;
        p[1] = c.g * a + p[1] * keep;
        p[2] = c.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }

    /// The straight-alpha colour now at pixel (x, y).
    plat::Color pixel(int x, int y) const;
    /// The picture as straight RGBA8.
    plat::Image toImage() const;

private:
    template <class Coverage>
    void paintWith(const Paint& paint, Field::Region area, const Coverage& coverage);
    Field::Region whole() const { return {0, 0, width_, height_}; }

    int width_;
    int height_;
    std::vector<float> px_;  // premultiplied r, g, b, a per pixel
};

}  // namespace art
