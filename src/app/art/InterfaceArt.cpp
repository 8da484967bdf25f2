/*
 * Draws the joystick, buttons, panels and light effects of the user interface, each from scratch
 * on its own canvas. The functions share no changing state and can be called in any order. Within
 * each, layers are painted from back to front, with shadows first and highlights or symbols late.
 * The knob and the step button both get their shine from paintDiscGloss.
 */
#include "app/art/InterfaceArt.h"

#include "app/art/Canvas.h"
#include "app/art/Field.h"
#include "app/art/Palette.h"

namespace art {

namespace {

using plat::Color;
using plat::Vec2;

const Color kWhite = palette::kWhite;

// Gloss over the upper part of a disc, kept inside it.
void paintDiscGloss(Canvas& cv, const Field& disc, Vec2 c, float r) {
    Field gloss(cv.width(), cv.height());
    gloss.ellipse({c.x, c.y - r * 0.42f}, {r * 0.7f, r * 0.42f}, 0);
    // Works on a copy, because growing by a negative amount changes the field and the knob still
    // strokes its disc afterwards. For r = 56 the gloss stays about 4.5 px inside the edge.
    Field inside = disc;
    inside.grow(-r * 0.08f);
    gloss.combine(inside, {Blend::Intersect});
    cv.fill(gloss, Paint::linear({c.x, c.y - r}, {c.x, c.y}, withAlpha(kWhite, 0.9f), withAlpha(kWhite, 0.1f)));
}

}  // namespace

plat::Image drawJoystickBase() {
    Canvas cv(256, 256);
    const Vec2 c{128, 128};
    Field disc(256, 256);
    disc.circle(c, 112);
    cv.fill(disc, Paint::radial(c, 112, withAlpha(kWhite, 0.1f), withAlpha(kWhite, 0.28f)));
    Field ring(256, 256);
    // Radius 117 and thickness 10 cover 112 to 122, so the ring starts exactly where the inner
    // disc ends.
    ring.ring(c, 117, 10);
    cv.softFill(ring, 3, Paint::solid(withAlpha(palette::kNavy, 0.18f)));
    cv.fill(ring, Paint::solid(withAlpha(kWhite, 0.75f)));
    Field marks(256, 256);
    for (int i = 0; i < 4; ++i) {
        const float a = plat::kPi / 2 * i;
        // Each mark is a triangle pointing outward, its tip at radius 100 and its base at 86. For
        // i = 1 the angle is a quarter turn, which puts the tip at (128, 228), straight down.
        marks.polygon({polar(c, 100, a), polar(c, 86, a - 0.13f), polar(c, 86, a + 0.13f)}, 2);
    }
    cv.fill(marks, Paint::solid(withAlpha(kWhite, 0.6f)));
    return cv.toImage();
}

plat::Image drawJoystickKnob() {
    Canvas cv(128, 128);
    const Vec2 c{64, 62};
    const float r = 56;
    Field disc(128, 128);
    disc.circle(c, r);
    cv.softFill(disc, 4, Paint::solid(withAlpha(palette::kNavy, 0.35f)), {0, 3});
    // The gradient's centre is 16 px above the disc's, so the bottom edge, 72 px away, is nearly
    // full grey while the top edge, 40 px away, stays lighter.
    cv.fill(disc, Paint::radial({c.x, c.y - 16}, 76, kWhite, Color::hex(0xD3DAE4)));
    cv.innerShade(disc, 10, Color::hex(0xAAB4C3, 0.5f));
    paintDiscGloss(cv, disc, c, r);
    cv.stroke(disc, 2, Paint::solid(Color::hex(0xB9C2CF)), 1);
    return cv.toImage();
}

plat::Image drawPanel() {
    Canvas cv(128, 128);
    Field box(128, 128);
    // The box spans 1 to 127, and its corners of radius 20 end at 21, within the 24 px kept for
    // nine slices.
    box.box({64, 64}, {63, 63}, 0, 20);
    cv.fill(box, Paint::linear({0, 0}, {0, 128}, kWhite, Color::hex(0xF2F5F9)));
    cv.stroke(box, 3, Paint::solid(Color::hex(0xD3DAE4)), 1.5f);
    cv.stroke(box, 1.5f, Paint::solid(withAlpha(kWhite, 0.9f)), 3.75f);
    return cv.toImage();
}

plat::Image drawButton() {
    Canvas cv(128, 64);
    Field lip(128, 64);
    lip.box({64, 32}, {63, 31}, 0, 30);
    Field face(128, 64);
    // The face ends at y 57 and the lip at 63, so 6 px of lip show below. The lip must be filled
    // first.
    face.box({64, 29}, {63, 28}, 0, 27);
    cv.fill(lip, Paint::solid(Color::hex(0xBAC3D0)));
    cv.fill(face, Paint::linear({0, 2}, {0, 56}, kWhite, Color::hex(0xEEF1F5)));
    cv.stroke(face, 2, Paint::solid(withAlpha(kWhite, 0.9f)), 3);
    return cv.toImage();
}

plat::Image drawCircle() {
    Canvas cv(128, 128);
    Field disc(128, 128);
    disc.circle({64, 64}, 63);
    cv.fill(disc, Paint::solid(kWhite));
    return cv.toImage();
}

plat::Image drawStepButton() {
    Canvas cv(128, 128);
    const Vec2 c{64, 62};
    const float r = 58;
    Field disc(128, 128);
    disc.circle(c, r);
    const Color orange = palette::kButtonOrange;
    cv.softFill(disc, 3, Paint::solid(withAlpha(palette::kNavy, 0.3f)), {0, 3});
    cv.fill(disc, Paint::radial({c.x, c.y - 14}, 80, lighten(orange, 0.25f), darken(orange, 0.12f)));
    paintDiscGloss(cv, disc, c, r);
    Field chevron(128, 128);
    // Both strokes meet at (80, 62), level with the disc's centre.
    chevron.capsule({52, 34}, {80, 62}, 9);
    chevron.capsule({80, 62}, {52, 90}, 9);
    cv.softFill(chevron, 2, Paint::solid(withAlpha(darken(orange, 0.5f), 0.4f)), {0, 2});
    cv.fill(chevron, Paint::solid(kWhite));
    return cv.toImage();
}

plat::Image drawRing() {
    Canvas cv(256, 256);
    Field ring(256, 256);
    ring.ring({128, 128}, 114, 24);
    cv.fill(ring, Paint::solid(kWhite));
    return cv.toImage();
}

plat::Image drawShade() {
    Canvas cv(8, 8);
    cv.fillAll(Paint::solid(kWhite));
    return cv.toImage();
}

plat::Image drawGlow() {
    Canvas cv(256, 256);
    const Vec2 c{128, 128};
    cv.fillAll(Paint::radial(c, 127, withAlpha(kWhite, 0.55f), withAlpha(kWhite, 0)));
    // A second glow, ending at radius 72, brightens the middle and leaves the outer fade alone.
    cv.fillAll(Paint::radial(c, 72, withAlpha(kWhite, 0.45f), withAlpha(kWhite, 0)));
    return cv.toImage();
}

}  // namespace art
