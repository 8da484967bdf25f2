/*
 * Draws the icons from simple shapes in a 128-pixel square and lists them as named makers. Most
 * are functions that only add primitives to a Field, which whiteIcon then paints; the heart and
 * the coin are painted in their own colours. The order of primitives matters: a Subtract cuts only
 * what is already in the field, and a shape added later can fill the hole again.
 */
#include "app/art/IconArt.h"

#include <functional>
#include <utility>

#include "app/art/Canvas.h"
#include "app/art/Field.h"
#include "app/art/Palette.h"
#include "app/art/PickupArt.h"

namespace art {

namespace {

using plat::Color;
using plat::Vec2;

// The shapes below use coordinates written for this size, so changing it alone would crop or
// misplace them instead of scaling them.
constexpr int kSize = 128;
constexpr Vec2 kMid{64, 64};
constexpr float kPi = plat::kPi;

using Shape = std::function<void(Field&)>;

// A white icon: the shape over a faint shadow.
plat::Image whiteIcon(const Shape& shape) {
    Field f(kSize, kSize);
    shape(f);
    Canvas cv(kSize, kSize);
    // The shadow is painted first and 2 pixels lower, so the white shape covers all but its soft
    // rim.
    cv.softFill(f, 2.5f, Paint::solid(withAlpha(palette::kNavy, 0.22f)), {0, 2});
    cv.fill(f, Paint::solid(palette::kWhite));
    return cv.toImage();
}

void pause(Field& f) {
    f.box({44, 64}, {13, 38}, 0, 7);
    f.box({84, 64}, {13, 38}, 0, 7);
}

void play(Field& f) { f.polygon({{42, 30}, {100, 64}, {42, 98}}, 8); }

void split(Field& f) {
    f.circle({44, 72}, 28);
    f.circle({96, 40}, 18);
    f.circle({78, 58}, 5);
    f.circle({106, 74}, 6);
}

void home(Field& f) {
    f.polygon({{64, 20}, {110, 60}, {18, 60}}, 5);
    f.box({64, 82}, {34, 28}, 0, 5);
    // The doorway spans y 80 to 112 and the wall ends at 110, so the cut is open at the bottom.
    f.box({64, 96}, {10, 16}, 0, 4, {Blend::Subtract});
}

void video(Field& f) {
    f.box({52, 64}, {38, 28}, 0, 10);
    f.polygon({{90, 64}, {114, 44}, {114, 84}}, 4);
    f.polygon({{42, 50}, {66, 64}, {42, 78}}, 2, {Blend::Subtract});
}

// Starting at -pi/2 puts the first tip at the top, since y runs down. A five-pointed star reaches
// further above its centre than below, so the centre sits at 68 rather than 64.
void star(Field& f) { f.polygon(starPolygon({64, 68}, 54, 24, 5, -kPi / 2), 5); }

void share(Field& f) {
    const Vec2 a{88, 32}, b{38, 64}, c{88, 96};
    f.capsule(a, b, 5);
    f.capsule(b, c, 5);
    for (Vec2 p : {a, b, c}) f.circle(p, 16);
}

void settings(Field& f) {
    f.polygon(gearPolygon(kMid, 40, 56, 8, 0), 4);
    f.circle(kMid, 18, {Blend::Subtract});
}

void speaker(Field& f) {
    f.box({30, 64}, {12, 16}, 0, 3);
    f.polygon({{30, 48}, {62, 24}, {62, 104}, {30, 80}}, 3);
}

void soundOn(Field& f) {
    speaker(f);
    // Each wave starts at minus half its sweep, here -0.8 to 0.8, so it is symmetric about the
    // speaker's axis.
    f.arc({62, 64}, 22, 9, -0.8f, 1.6f);
    f.arc({62, 64}, 42, 9, -0.85f, 1.7f);
}

void soundOff(Field& f) {
    speaker(f);
    f.capsule({80, 48}, {110, 80}, 6);
    f.capsule({80, 80}, {110, 48}, 6);
}

void heartShape(Field& f) {
    // A square standing on its corner, with a disc on each upper side. The middle of the upper
    // left side is 28 * cos(45°) = 19.8 from the centre both ways, at (44.2, 48.2), and the disc's
    // radius equals half the side, so the outlines join smoothly.
    f.box({64, 68}, {28, 28}, kPi / 4, 5);
    f.circle({44.2f, 48.2f}, 28);
    f.circle({83.8f, 48.2f}, 28);
}

void lock(Field& f) {
    // Half a turn from the left over the top to the right. It ends at x = 64 - 24 = 40 and 64 + 24
    // = 88, where the two straight legs carry on with half its thickness as their radius.
    f.arc({64, 50}, 24, 11, kPi, kPi);
    f.capsule({40, 50}, {40, 62}, 5.5f);
    f.capsule({88, 50}, {88, 62}, 5.5f);
    f.box({64, 84}, {38, 28}, 0, 8);
    f.circle({64, 80}, 8, {Blend::Subtract});
    f.box({64, 92}, {4, 10}, 0, 2, {Blend::Subtract});
}

void trophy(Field& f) {
    f.polygon({{32, 20}, {96, 20}, {92, 50}, {64, 78}, {36, 50}}, 4);
    // Angles turn clockwise on screen, so from pi/2 half a turn passes through the left; the other
    // handle starts at -pi/2 and passes through the right.
    f.arc({34, 40}, 15, 7, kPi / 2, kPi);
    f.arc({94, 40}, 15, 7, -kPi / 2, kPi);
    f.box({64, 86}, {7, 12}, 0, 1);
    f.box({64, 104}, {26, 8}, 0, 4);
}

void closeCross(Field& f) {
    f.capsule({32, 32}, {96, 96}, 12);
    f.capsule({96, 32}, {32, 96}, 12);
}

void gift(Field& f) {
    f.box({64, 86}, {40, 28}, 0, 5);
    f.box({64, 52}, {48, 11}, 0, 4);
    f.ring({48, 30}, 11, 7);
    f.ring({80, 30}, 11, 7);
    // The two ribbon lines and the gap under the lid are cut last, because they run across parts
    // added above.
    f.box({54, 74}, {1.5f, 44}, 0, 0, {Blend::Subtract});
    f.box({74, 74}, {1.5f, 44}, 0, 0, {Blend::Subtract});
    f.box({64, 66}, {50, 2}, 0, 0, {Blend::Subtract});
}

void more(Field& f) {
    for (float y : {40.0f, 88.0f})
        for (float x : {40.0f, 88.0f}) f.box({x, y}, {20, 20}, 0, 7);
}

void check(Field& f) {
    f.capsule({26, 66}, {52, 92}, 11);
    f.capsule({52, 92}, {104, 36}, 11);
}

// A raised left hand seen from the palm: four fingers and the thumb on the right.
void hand(Field& f, Vec2 at, float s) {
    // Scales a point about (64, 64) and moves that centre to `at`. With at = (64, 72) and s = 0.8,
    // the thumb tip (104, 62) lands on (96, 70.4). Radii and half-sizes are not covered by this
    // and need their own factor s.
    auto p = [&](float x, float y) { return Vec2{at.x + (x - 64) * s, at.y + (y - 64) * s}; };
    f.box(p(60, 84), {27 * s, 24 * s}, 0, 12 * s);
    const float tops[] = {40, 26, 24, 32};
    // Fingers stand 14 apart and are 12.4 wide, which leaves a gap of 1.6 pixels at full scale.
    for (int i = 0; i < 4; ++i) f.capsule(p(39 + 14.0f * i, 70), p(39 + 14.0f * i, tops[i]), 6.2f * s);
    f.capsule(p(82, 90), p(104, 62), 8 * s, {Blend::SmoothUnion, 3 * s});
}

void handLeft(Field& f) { hand(f, {64, 62}, 1); }

void handFloat(Field& f) {
    hand(f, {64, 72}, 0.8f);
    // The four arcs form mirrored pairs: two lie 0.3 to 1.0 radians either side of straight up,
    // and two lie 0.1 to 0.6 above the horizontal.
    f.arc({64, 70}, 52, 6, -kPi / 2 - 1.0f, 0.7f);
    f.arc({64, 70}, 52, 6, -kPi / 2 + 0.3f, 0.7f);
    f.arc({64, 70}, 52, 6, kPi + 0.1f, 0.5f);
    f.arc({64, 70}, 52, 6, -0.6f, 0.5f);
}

void leaderboard(Field& f) {
    // Centre plus half-height is 110 for each of the three bars, so they share a base line; keep
    // that sum when changing a height.
    f.box({30, 86}, {16, 24}, 0, 3);
    f.box({64, 72}, {16, 38}, 0, 3);
    f.box({98, 94}, {16, 16}, 0, 3);
    f.polygon(starPolygon({64, 18}, 12, 5, 5, -kPi / 2), 1);
}

void skull(Field& f) {
    f.circle({64, 56}, 40);
    f.box({64, 92}, {24, 18}, 0, 6);
    f.circle({48, 60}, 12, {Blend::Subtract});
    f.circle({80, 60}, 12, {Blend::Subtract});
    f.polygon({{64, 72}, {70, 84}, {58, 84}}, 1, {Blend::Subtract});
    f.box({56, 104}, {2, 8}, 0, 1, {Blend::Subtract});
    f.box({72, 104}, {2, 8}, 0, 1, {Blend::Subtract});
}

void clock(Field& f) {
    f.ring(kMid, 46, 11);
    f.capsule(kMid, {64, 34}, 5);
    f.capsule(kMid, {86, 74}, 5);
    f.circle(kMid, 8);
}

void size(Field& f) {
    for (int i = 0; i < 4; ++i) {
        // Picks the quadrant: i = 0 is upper left, 1 upper right, 2 lower left and 3 lower right.
        // Mirroring reverses the winding of the arrowhead in some of them, which polygon()
        // accepts.
        const float sx = (i % 2 == 0) ? -1.0f : 1.0f, sy = (i < 2) ? -1.0f : 1.0f;
        auto p = [&](float x, float y) { return Vec2{64 + sx * x, 64 + sy * y}; };
        f.capsule(p(12, 12), p(34, 34), 6);
        f.polygon({p(48, 48), p(18, 46), p(46, 18)}, 3);
    }
}

void rate(Field& f) {
    f.polygon(starPolygon({64, 56}, 34, 15, 5, -kPi / 2), 3);
    f.polygon(starPolygon({22, 86}, 20, 9, 5, -kPi / 2), 2);
    f.polygon(starPolygon({106, 86}, 20, 9, 5, -kPi / 2), 2);
}

void wifiOff(Field& f) {
    const Vec2 base{64, 98};
    for (float r : {24.0f, 46.0f, 68.0f}) f.arc(base, r, 11, -kPi / 2 - 0.78f, 1.56f);
    f.circle(base, 9);
    // The wide cut comes before the thinner stroke, leaving a clear gap of 6 pixels on either side
    // of the slash.
    f.capsule({22, 22}, {106, 106}, 12, {Blend::Subtract});
    f.capsule({24, 24}, {104, 104}, 6);
}

void shield(Field& f) {
    f.polygon({{64, 16}, {104, 32}, {100, 70}, {64, 112}, {28, 70}, {24, 32}}, 6);
    f.capsule({46, 64}, {60, 78}, 6, {Blend::Subtract});
    f.capsule({60, 78}, {84, 50}, 6, {Blend::Subtract});
}

// A ticket with notched ends and a dotted tear line.
void ticket(Field& f) {
    f.box({64, 64}, {50, 30}, -0.25f, 6);
    // The notches sit on the middles of the tilted short ends: 50 * cos(0.25) = 48.4 across and 50
    // * sin(0.25) = 12.4 down from the centre, near (16, 76), and the mirror point for the other.
    f.circle({16, 76}, 12, {Blend::Subtract});
    f.circle({112, 52}, 12, {Blend::Subtract});
    for (int i = 0; i < 4; ++i) f.circle({76 - 4.0f * i, 40 + 16.0f * i}, 3.2f, {Blend::Subtract});
}

plat::Image heartIcon() {
    Field f(kSize, kSize);
    heartShape(f);
    Canvas cv(kSize, kSize);
    const Color red = palette::kRed;
    cv.softFill(f, 3, Paint::solid(withAlpha(palette::kNavy, 0.3f)), {0, 2.5f});
    cv.fill(f, Paint::radial({52, 44}, 80, lighten(red, 0.35f), darken(red, 0.15f)));
    cv.innerShade(f, 12, withAlpha(darken(red, 0.5f), 0.45f));
    Field gloss(kSize, kSize);
    gloss.ellipse({44, 42}, {14, 8}, -0.7f);
    cv.softFill(gloss, 3, Paint::solid(withAlpha(palette::kWhite, 0.8f)));
    // An inset of half the width keeps the outline wholly inside the edge. It is painted last so
    // that neither the shading nor the gloss covers it.
    cv.stroke(f, 2.5f, Paint::solid(darken(red, 0.45f)), 1.25f);
    return cv.toImage();
}

plat::Image coinIcon() {
    Canvas cv(kSize, kSize);
    paintCoin(cv, {64, 62}, 56);
    return cv.toImage();
}

}  // namespace

std::vector<PictureMaker> iconMakers() {
    // The right hand is the left one mirrored. mirrorX flips the whole field, so it has to follow
    // the drawing.
    const std::pair<const char*, Shape> kWhiteIcons[] = {
        {"pause", pause},
        {"play", play},
        {"split", split},
        {"home", home},
        {"video", video},
        {"star", star},
        {"share", share},
        {"settings", settings},
        {"sound_on", soundOn},
        {"sound_off", soundOff},
        {"lock", lock},
        {"trophy", trophy},
        {"close", closeCross},
        {"gift", gift},
        {"more", more},
        {"check", check},
        {"hand_left", handLeft},
        {"hand_right", [](Field& f) { handLeft(f); f.mirrorX(); }},
        {"hand_float", handFloat},
        {"leaderboard", leaderboard},
        {"kills", skull},
        {"clock", clock},
        {"size", size},
        {"rate", rate},
        {"wifi_off", wifiOff},
        {"shield", shield},
        {"ticket", ticket},
    };
    std::vector<PictureMaker> icons;
    icons.push_back({"icon/coin", coinIcon});
    icons.push_back({"icon/heart", heartIcon});
    // The shape is copied into each maker, because this table is local and gone by the time the
    // maker runs.
    for (const auto& [name, shape] : kWhiteIcons)
        icons.push_back({std::string("icon/") + name, [shape = shape] { return whiteIcon(shape); }});
    return icons;
}

}  // namespace art
