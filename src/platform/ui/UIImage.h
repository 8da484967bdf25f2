// A picture on a user-interface rectangle (the object's UIRect), tinted, optionally only
// partly drawn (progress bars, cooldown dials):
//
//   auto* img = obj->add<plat::UIImage>();
//   img->sprite = plat::Sprites::get("ui/panel");
//   img->setTint(plat::Color::hex(0xFFFFFF, 0.8f));
//   img->fillMethod = plat::FillMethod::Radial360;   // clockwise from the top
//   img->fillAmount = 0.25f;                          // a quarter of the dial
//
// An image with no picture draws a plain rectangle in its colour. Images take no presses.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Tintable.h"

namespace plat {

/// How much of an image is drawn for a fill amount below 1.
enum class FillMethod {
    None,        // always whole
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // a sweep around the centre, clockwise from the top
};

/// A triangle in the image's unit square: (0, 0) bottom left, (1, 1) top right.
using UvTriangle = std::array<Vec2, 3>;

/// The part of the unit square drawn for `amount` (clamped to [0, 1]) as triangles.
std::vector<UvTriangle> fillTriangles(FillMethod method, float amount);

class UIImage : public Component, public Tintable {
public:
    PLAT_COMPONENT(UIImage)
    UIImage() : Component(DrawKind::Image) {}

    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    /// Fraction drawn, in [0, 1] (used by every method but None).
    float fillAmount = 1.0f;
    /// Border kept unstretched at each edge, in picture pixels of the full-size picture, so
    /// rounded panels keep their corners at any size; 0 stretches the whole picture.
    float slice = 0;
    /// Keeps the picture's own shape inside the rectangle (centred) instead of stretching it.
    bool preserveAspect = false;

    /// The colour the picture is multiplied by (alpha included).
    Color tint() const override { return color_; }
    void setTint(Color c) override { color_ = c; }

private:
    Color color_ = Color::white();
};

}  // namespace plat
