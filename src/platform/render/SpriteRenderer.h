// Draws a picture in the world at its object's position, rotation and scale:
//
//   auto* s = coin->add<plat::SpriteRenderer>();
//   s->sprite = plat::Sprites::get("coin");
//   s->setSize({0.8f, 0.8f});        // world units at scale 1
//   s->setTint(plat::Color::hex(0xFFD34E));
//   s->sortingOrder = 1;             // higher draws on top
//
// Among equal orders the one farther from the camera (larger z) draws first.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Tintable.h"

namespace plat {

class SpriteRenderer : public Component, public Tintable {
public:
    PLAT_COMPONENT(SpriteRenderer)
    SpriteRenderer() : Component(DrawKind::Sprite) {}

    /// The picture (nothing is drawn while it is invalid).
    Sprite sprite;
    /// Width and height in world units at scale 1.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    /// Higher orders draw above lower ones.
    int sortingOrder = 0;
    /// Mirrors the picture left to right.
    bool flipX = false;

    /// The colour the picture is multiplied by (alpha included).
    Color tint() const override { return color_; }
    void setTint(Color c) override { color_ = c; }

private:
    Color color_ = Color::white();
    Vec2 size_{1, 1};
};

}  // namespace plat
