// Text on a user-interface rectangle (the object's UIRect): drawn at the window's pixel size so
// it stays crisp, vertically centred, aligned left, centre or right, wrapped at spaces when a
// line is wider than the rectangle (newlines always break).
//
//   auto* t = obj->add<plat::UIText>();
//   t->text = "Play";
//   t->fontSize = 40;                      // canvas units
//   t->bold = true;
//   t->setTint(plat::Color::white());
//   t->outline = true;                     // a dark rim for text over busy pictures
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Tintable.h"

namespace plat {

enum class TextAlign { Left, Center, Right };

class UIText : public Component, public Tintable {
public:
    PLAT_COMPONENT(UIText)
    UIText() : Component(DrawKind::Text) {}

    std::string text;
    /// Font size (line height) in canvas units.
    float fontSize = 24;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    /// Breaks lines that are wider than the rectangle at spaces.
    bool wrap = true;
    /// Keeps the text on one line, cut with an ellipsis where it is wider than the rectangle
    /// (names in a column); wins over `wrap`.
    bool ellipsis = false;
    /// A rim around the glyphs.
    bool outline = false;
    Color outlineColor{0.08f, 0.1f, 0.16f, 0.85f};
    /// Rim width in canvas units.
    float outlineWidth = 2;
    /// A copy behind the text, moved by `shadowOffset` canvas units.
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.35f};
    Vec2 shadowOffset{2, -3};

    /// The colour of the text (alpha included).
    Color tint() const override { return color_; }
    void setTint(Color c) override { color_ = c; }

private:
    Color color_ = Color::hex(0x323232);
};

}  // namespace plat
