/*
 * Paints food dots, coins and boosters as stacks of layers: shadow, body gradient, inner shade,
 * details, gloss and a dark outline. Shapes are built in Fields as large as the canvas they are
 * painted on. drawFood and drawBooster choose a base colour and derive their lights and darks from
 * it, while paintCoin works at any place and size so that other pictures can reuse it. paintGloss
 * serves all three.
 */
#include "app/art/PickupArt.h"

#include <array>
#include <cassert>

#include "app/art/Field.h"
#include "app/art/Palette.h"

namespace art {

namespace {

using plat::Color;
using plat::Vec2;

// The position here is the colour number callers pass, so 3 is green; reordering changes existing
// pictures. Raising the count without adding entries still compiles and leaves default colours at
// the end.
constexpr std::array<Color, kFoodColorCount> kFoodColors = {
    palette::kRed,  palette::kOrange, palette::kYellow, palette::kGreen,
    palette::kCyan, palette::kBlue,   palette::kPurple, palette::kPink,
};

// A white highlight in the upper left of a round shape, kept inside it.
void paintGloss(Canvas& cv, const Field& disc, Vec2 c, float r, float strength) {
    Field gloss(cv.width(), cv.height());
    gloss.ellipse({c.x - r * 0.22f, c.y - r * 0.45f}, {r * 0.55f, r * 0.3f}, -0.3f);
    Field inside = disc;
    inside.grow(-r * 0.12f);
    // Keeps the shine within a shrunken copy of the shape, 12% of r inside the edge, so it cannot
    // spill over the outline.
    gloss.combine(inside, {Blend::Intersect});
    cv.softFill(gloss, r * 0.08f, Paint::linear({c.x, c.y - r}, {c.x, c.y}, withAlpha(palette::kWhite, strength),
                                              withAlpha(palette::kWhite, 0)));
}

// Chevrons pointing up, stacked from the middle of the badge.
Field chevrons(int width, int height, Vec2 c, int count, float scale) {
    Field f(width, height);
    const float w = 17 * scale, h = 12 * scale, t = 4.5f * scale, gap = 13 * scale;
    // Centres the whole stack, which is (count - 1) * gap + h tall, on c. For two chevrons at
    // scale 1 around y 48, the tips are at 35.5 and 48.5 and the lowest ends at 60.5, so 12.5 lies
    // on either side.
    const float top = c.y - (count - 1) * gap * 0.5f - h * 0.5f;
    for (int i = 0; i < count; ++i) {
        const Vec2 tip{c.x, top + i * gap};
        f.capsule({c.x - w, tip.y + h}, tip, t);
        f.capsule(tip, {c.x + w, tip.y + h}, t);
    }
    return f;
}

Color boosterColor(int level) {
    switch (level) {
        case 1: return palette::kGreen;
        case 2: return palette::kSky;
        default: return palette::kViolet;
    }
}

}  // namespace

plat::Image drawFood(int colour) {
    // The number goes straight into the table, so callers must keep it in 0 to 7; the assert
    // disappears in builds with NDEBUG.
    assert(colour >= 0 && colour < kFoodColorCount);
    const Color base = kFoodColors[static_cast<size_t>(colour)];
    Canvas cv(48, 48);
    const Vec2 c{24, 23};
    const float r = 19;
    Field disc(48, 48);
    disc.circle(c, r);
    cv.softFill(disc, 3, Paint::solid(withAlpha(palette::kNavy, 0.3f)), {0, 2});
    cv.fill(disc, Paint::radial({c.x - 5, c.y - 6}, r * 1.4f, lighten(base, 0.45f), darken(base, 0.12f)));
    cv.innerShade(disc, 6, withAlpha(darken(base, 0.45f), 0.45f));
    paintGloss(cv, disc, c, r, 0.85f);
    Field spot(48, 48);
    spot.circle({c.x - 7, c.y - 8}, 2.6f);
    cv.softFill(spot, 1.2f, Paint::solid(palette::kWhite));
    cv.stroke(disc, 1.5f, Paint::solid(darken(base, 0.4f)), 0.75f);
    return cv.toImage();
}

void paintCoin(Canvas& cv, Vec2 c, float r) {
    const int w = cv.width(), h = cv.height();
    // All line widths and softness are multiples of u, which is 1 at the radius of 44 used by
    // drawCoin. The icon's radius of 56 gives about 1.27, so the look stays in proportion.
    const float u = r / 44.0f;
    Field disc(w, h);
    disc.circle(c, r);
    cv.softFill(disc, 3 * u, Paint::solid(withAlpha(palette::kNavy, 0.35f)), {0, 2.5f * u});
    cv.fill(disc, Paint::linear({c.x, c.y - r}, {c.x, c.y + r}, lighten(palette::kGold, 0.35f), palette::kGoldDark));
    Field ticks(w, h);
    // Forty ticks stand 9 degrees apart. At r = 44 they cover radii 37.2 to 42, between the face
    // at 33.4 and the coin's edge.
    for (int i = 0; i < 40; ++i) {
        const float a = 2 * plat::kPi * i / 40;
        ticks.box(polar(c, r * 0.9f, a), {2.4f * u, 0.9f * u}, a, 0.5f * u);
    }
    cv.fill(ticks, Paint::solid(withAlpha(darken(palette::kGoldDark, 0.2f), 0.45f)));
    Field face(w, h);
    face.circle(c, r * 0.76f);
    cv.stroke(face, 3 * u, Paint::solid(withAlpha(palette::kWhite, 0.55f)), -2 * u);
    // This gradient runs dark to light, the reverse of the rim's, which makes the face look
    // sunken.
    cv.fill(face, Paint::linear({c.x, c.y - r}, {c.x, c.y + r}, palette::kGoldDark, lighten(palette::kGold, 0.2f)));
    cv.innerShade(face, 6 * u, withAlpha(darken(palette::kGoldDark, 0.3f), 0.5f));
    Field star(w, h);
    star.polygon(starPolygon(c, r * 0.5f, r * 0.22f, 5, -plat::kPi / 2), 1.5f * u);
    // A light copy shifted up and a dark one shifted down peek out from behind the star and make
    // it look raised, so both must precede its fill.
    cv.softFill(star, 1.0f * u, Paint::solid(withAlpha(palette::kWhite, 0.7f)), {0, -1.5f * u});
    cv.softFill(star, 1.5f * u, Paint::solid(withAlpha(darken(palette::kGoldDark, 0.4f), 0.6f)), {0, 1.5f * u});
    cv.fill(star, Paint::linear({c.x, c.y - r * 0.5f}, {c.x, c.y + r * 0.5f}, lighten(palette::kGold, 0.55f),
                                palette::kGold));
    cv.stroke(star, 1.2f * u, Paint::solid(darken(palette::kGoldDark, 0.15f)), 0.6f * u);
    paintGloss(cv, disc, c, r, 0.45f);
    cv.stroke(disc, 2 * u, Paint::solid(darken(palette::kGoldDark, 0.35f)), 1 * u);
}

plat::Image drawCoin() {
    Canvas cv(96, 96);
    paintCoin(cv, {48, 47}, 44);
    return cv.toImage();
}

plat::Image drawBooster(int level) {
    assert(level >= 1 && level <= 3);
    const Color base = boosterColor(level);
    Canvas cv(96, 96);
    const Vec2 c{48, 48};
    Field badge(96, 96);
    if (level == 3) {
        badge.polygon(starPolygon(c, 42, 36, 14, -plat::kPi / 2), 3);
    } else {
        badge.circle(c, level == 1 ? 36.0f : 39.0f);
    }
    // Softness grows 7, 10, 13 and opacity 0.4, 0.55, 0.7 over the levels.
    cv.softFill(badge, 4.0f + 3.0f * level, Paint::solid(withAlpha(lighten(base, 0.2f), 0.25f + 0.15f * level)));
    if (level == 3) {
        Field halo(96, 96);
        halo.circle(c, 46);
        // The red is clear at the centre and strongest at radius 46. The badge is painted over it,
        // so it shows mainly around the rim.
        cv.fill(halo, Paint::radial(c, 46, withAlpha(palette::kRed, 0.0f), withAlpha(palette::kRed, 0.35f)));
    }
    cv.fill(badge, Paint::radial({c.x, c.y - 14}, 56, lighten(base, 0.4f), darken(base, 0.2f)));
    cv.innerShade(badge, 9, withAlpha(darken(base, 0.5f), 0.45f));
    if (level >= 2) cv.stroke(badge, 2.5f, Paint::solid(withAlpha(palette::kWhite, 0.85f)), 6);
    // Three chevrons are scaled to 0.82 so that the taller stack still fits the badge.
    Field marks = chevrons(96, 96, c, level, level == 3 ? 0.82f : 1.0f);
    cv.softFill(marks, 2.5f, Paint::solid(withAlpha(darken(base, 0.6f), 0.5f)), {0, 2});
    cv.fill(marks, Paint::linear({c.x, c.y - 20}, {c.x, c.y + 20}, palette::kWhite, lighten(base, 0.75f)));
    paintGloss(cv, badge, c, 38, 0.35f);
    cv.stroke(badge, 2, Paint::solid(darken(base, 0.5f)), 1);
    return cv.toImage();
}

}  // namespace art
