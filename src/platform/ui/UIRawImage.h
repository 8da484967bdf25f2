// A picture drawn as it is over its object's UIRect: a registered sprite, or pixels the
// component owns (a preview made at run time). `uvRect` picks the part shown, in the picture's
// unit square with (0, 0) at its bottom left.
//
//   auto* raw = obj->add<plat::UIRawImage>();
//   raw->setImage(std::move(preview));
//   raw->uvRect = {0, 0, 0.5f, 1};       // the left half
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/Tintable.h"

namespace plat {

/// A part of a picture: x, y of the bottom-left corner, width and height, in [0, 1].
struct UvRect {
    float x = 0, y = 0, w = 1, h = 1;
};

class UIRawImage : public Component, public Tintable {
public:
    PLAT_COMPONENT(UIRawImage)
    UIRawImage() : Component(DrawKind::RawImage) {}

    /// Shown when no own pixels are set.
    Sprite sprite;
    UvRect uvRect;

    /// Gives the component its own pixels (replacing any it had).
    void setImage(Image image);
    /// The own pixels, or null.
    const Image* image() const { return image_.get(); }
    /// A key unique to the current own pixels (0 when there are none), for texture caches.
    std::uint64_t imageKey() const { return imageKey_; }

    /// The colour the picture is multiplied by (alpha included).
    Color tint() const override { return color_; }
    void setTint(Color c) override { color_ = c; }

private:
    std::shared_ptr<const Image> image_;
    std::uint64_t imageKey_ = 0;
    Color color_ = Color::white();
};

}  // namespace plat
