/*
 * Draws the arena's images and the logo in code, each at a fixed pixel size. A Field collects the
 * shapes, a Canvas paints them, and the finished canvas is turned into an image. Paint order
 * matters throughout: shadows and glows go down first so that the crisp fills cover their middles.
 * The functions share only constants and the sparkle helpers, so they can be called in any order.
 */
#include "app/art/ArenaArt.h"

#include <cmath>

#include "app/art/Canvas.h"
#include "app/art/Field.h"
#include "app/art/Palette.h"
#include "app/art/SpinnerArt.h"

namespace art {

namespace {

using plat::Color;
using plat::Vec2;

const Color kEdge = withAlpha(palette::kNavy, 0.35f);
const Color kWhite = palette::kWhite;

// Every measure scales with r, so the star keeps its shape at any size: r = 30 gives radii of 30
// and 6.6.
Field sparkle(int width, int height, Vec2 c, float r) {
    Field f(width, height);
    f.polygon(starPolygon(c, r, r * 0.22f, 4, -plat::kPi / 2), r * 0.05f);
    return f;
}

void paintSparkle(Canvas& cv, Vec2 c, float r) {
    Field glow(cv.width(), cv.height());
    glow.circle(c, r * 0.35f);
    cv.softFill(glow, r * 0.5f, Paint::solid(withAlpha(kWhite, 0.6f)));
    cv.fill(sparkle(cv.width(), cv.height(), c, r), Paint::solid(kWhite));
}

}  // namespace

plat::Image drawHeadingRing() {
    Canvas cv(256, 256);
    const Vec2 c{128, 128};
    Field ring(256, 256);
    ring.ring(c, 110, 6);
    // The pointer's base at x = 228 lies inside the ring's radius (128 + 110 = 238), so the two
    // overlap and fill as one shape.
    ring.polygon({{228, 108}, {251, 128}, {228, 148}}, 2.5f);
    cv.softFill(ring, 3, Paint::solid(kEdge));
    cv.fill(ring, Paint::solid(kWhite));
    return cv.toImage();
}

plat::Image drawDirectionArrow() {
    Canvas cv(128, 128);
    Field dart(128, 128);
    // The last point, (44, 64), cuts a notch between the two tail corners, and the tip faces +x.
    dart.polygon({{22, 26}, {110, 64}, {22, 102}, {44, 64}}, 5);
    // The outline grows on a copy, so the dart itself keeps its size for the fill.
    Field edge = dart;
    edge.grow(2.5f);
    cv.softFill(edge, 3, Paint::solid(withAlpha(palette::kNavy, 0.45f)), {0, 1.5f});
    cv.fill(dart, Paint::linear({0, 30}, {0, 100}, kWhite, palette::kLightGrey));
    return cv.toImage();
}

plat::Image drawBlastParticle() {
    Canvas cv(64, 64);
    const Vec2 c{32, 32};
    // The fade reaches zero alpha at radius 31, just inside the half width of 32, so no square
    // border shows. Its outer colour is clear white, which keeps the fade from darkening.
    cv.fillAll(Paint::radial(c, 31, withAlpha(kWhite, 0.55f), withAlpha(kWhite, 0)));
    Field core(64, 64);
    core.circle(c, 9);
    cv.softFill(core, 9, Paint::solid(kWhite));
    return cv.toImage();
}

plat::Image drawBlastSpark() {
    Canvas cv(64, 64);
    const Vec2 c{32, 32};
    cv.fillAll(Paint::radial(c, 22, withAlpha(kWhite, 0.45f), withAlpha(kWhite, 0)));
    Field star = sparkle(64, 64, c, 30);
    cv.softFill(star, 1.5f, Paint::solid(kWhite));
    Field core(64, 64);
    core.circle(c, 5);
    cv.softFill(core, 3, Paint::solid(kWhite));
    return cv.toImage();
}

plat::Image drawFloorTile() {
    // Pointy-top hexagons: 7 across and 8 rows of 32 px fit 256 px exactly, so the tile wraps.
    constexpr float kSpanX = 256.0f / 7, kSpanY = 32, kCorner = kSpanY / 1.5f;
    Canvas cv(256, 256);
    cv.fillAll(Paint::solid(Color::hex(0xDDE3EC)));
    Field cells(256, 256, 4);
    // Starting at -1 and running one past the end draws the cells that cross an edge on both
    // sides. Row 8 at y = 256 repeats row 0, which works because the row count is even and the
    // half-cell shift matches.
    for (int row = -1; row <= 8; ++row) {
        for (int col = -1; col <= 7; ++col) {
            // In C++ -1 % 2 is -1, so the test is for non-zero; comparing with 1 would leave row
            // -1 unshifted and out of step with row 7.
            const Vec2 at{col * kSpanX + (row % 2 != 0 ? kSpanX * 0.5f : 0.0f), row * kSpanY};
            cells.polygon(regularPolygon(at, kCorner - 4.5f, 6, -plat::kPi / 2), 2.5f);
        }
    }
    cv.fill(cells, Paint::solid(Color::hex(0xFBFCFE)));
    cv.innerShade(cells, 7, Color::hex(0xC8D0DC, 0.35f));
    cv.stroke(cells, 1.5f, Paint::solid(withAlpha(kWhite, 0.9f)), 2.5f);
    return cv.toImage();
}

plat::Image drawWallTile() {
    Canvas cv(64, 64);
    cv.fillAll(Paint::solid(kWhite));
    Field stripes(64, 64);
    // Stripes 16 wide repeat every 32 and move 66 sideways over a height of 66, a 45 degree slant.
    // Since 64 is two whole periods, the tile wraps both ways. The stripe for k = 4 is needed to
    // reach the bottom right corner.
    for (int k = -1; k <= 4; ++k) {
        const float x = k * 32.0f;
        stripes.polygon({{x, -1}, {x + 16, -1}, {x + 16 - 66, 65}, {x - 66, 65}});
    }
    cv.fill(stripes, Paint::solid(Color::hex(0x7A8599)));
    return cv.toImage();
}

plat::Image drawLogo() {
    constexpr int kW = 512, kH = 256;
    Canvas cv(kW, kH);
    const Vec2 c{256, 128};
    Field glow(kW, kH, 48);
    glow.ellipse(c, {200, 92}, 0);
    cv.softFill(glow, 40, Paint::solid(withAlpha(palette::kSky, 0.35f)));
    Field swoosh(kW, kH);
    swoosh.ellipse(c, {236, 104}, -0.08f);
    // Cutting out a smaller, shifted ellipse leaves a crescent. Ignoring the tilt, it is 236 - 214
    // = 22 thick at the left and closes at the right, where the cut reaches 242.
    swoosh.ellipse({c.x + 14, c.y - 12}, {228, 96}, -0.08f, {Blend::Subtract});
    // The two boxes split the crescent at y = 128. One half is painted before the spinner and the
    // other after it, so the swoosh seems to pass around it.
    Field back = swoosh, front = swoosh;
    back.box({c.x, 64}, {256, 64}, 0, 0, {Blend::Intersect});
    front.box({c.x, 192}, {256, 64}, 0, 0, {Blend::Intersect});
    const Paint sweep = Paint::linear({20, 0}, {492, 0}, palette::kYellow, palette::kMagenta);
    cv.softFill(back, 3, Paint::solid(withAlpha(palette::kNavy, 0.3f)), {0, 2});
    cv.fill(back, sweep);
    paintSpinner(cv, 1, c, 100);
    paintSpinnerHead(cv, 1, c, kHeadSeatFraction * 100 / 0.95f);
    cv.softFill(front, 3, Paint::solid(withAlpha(palette::kNavy, 0.3f)), {0, 2});
    cv.fill(front, sweep);
    cv.stroke(front, 2, Paint::solid(withAlpha(kWhite, 0.6f)), 3);
    paintSparkle(cv, {70, 52}, 18);
    paintSparkle(cv, {448, 206}, 14);
    paintSparkle(cv, {420, 44}, 10);
    return cv.toImage();
}

}  // namespace art
