// Text in the world (names and masses over the spinners), centred on its object:
//
//   auto* t = obj->add<plat::TextLabel>();
//   t->setText("Blaze");
//   t->setHeight(0.6f);               // world units, at scale 1
//   t->setTint(plat::Color::white());
//   t->outline = true;                // a dark rim keeps it readable on any background
//
// Labels draw above sprites of a lower sorting order; the default order puts them above the
// game's pieces.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Tintable.h"

namespace plat {

class TextLabel : public Component, public Tintable {
public:
    PLAT_COMPONENT(TextLabel)
    TextLabel() : Component(DrawKind::Label) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);
    /// Height of a line in world units at scale 1.
    float height() const { return height_; }
    void setHeight(float height);
    bool bold = false;
    /// Draws a rim around the glyphs in `outlineColor`.
    bool outline = false;
    Color outlineColor{0.08f, 0.1f, 0.16f, 0.85f};
    /// Higher orders draw above lower ones.
    int sortingOrder = 100;

    /// The colour of the text (alpha included).
    Color tint() const override { return color_; }
    void setTint(Color c) override { color_ = c; }

private:
    Color color_ = Color::white();
    std::string text_;
    float height_ = 1.0f;
};

}  // namespace plat
