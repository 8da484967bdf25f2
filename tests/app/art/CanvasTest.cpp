/*
 * Draws small shapes through Field, Canvas and Paint and checks single pixels against values
 * worked out by hand. A Field holds the shape's edge, a Canvas fills, strokes or soft-fills it
 * with a Paint, and toImage() gives the bytes to read. Pixel (x, y) has its centre at (x + 0.5, y
 * + 0.5), and the expected numbers depend on that.
 */
#include "app/art/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace art {
namespace {

using plat::Color;
using plat::Vec2;

int alphaAt(const plat::Image& img, int x, int y) { return img.pixel(x, y)[3]; }

TEST(CanvasTest, CircleCoverageIsAntiAliasedAtTheEdge) {
    // Centre on a pixel centre, so pixel (42, 32) has its centre exactly on the circle.
    const Vec2 c{32.5f, 32.5f};
    const float r = 10;
    Field f(64, 64);
    f.circle(c, r);
    Canvas cv(64, 64);
    cv.fill(f, Paint::solid(Color::white()));
    const plat::Image img = cv.toImage();
    EXPECT_EQ(alphaAt(img, 32, 32), 255) << "centre";
    EXPECT_EQ(alphaAt(img, 41, 32), 255) << "one pixel inside the edge";
    EXPECT_NEAR(alphaAt(img, 42, 32), 128, 1) << "on the edge";
    // This pixel's centre is 43.5, so it lies 11 from the circle's centre.
    EXPECT_EQ(alphaAt(img, 43, 32), 0) << "one pixel outside the edge";
    EXPECT_EQ(alphaAt(img, 0, 0), 0) << "far outside";
    double area = 0;
    // Summing partial coverage shows an edge that is biased outwards or inwards, which the single
    // pixels above could miss.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) area += alphaAt(img, x, y) / 255.0;
    EXPECT_NEAR(area, plat::kPi * r * r, plat::kPi * r * r * 0.01) << "total coverage is the disc's area";
}

TEST(CanvasTest, BlendingKeepsStraightColours) {
    Field all(4, 4);
    // The second argument is the half size, so the box runs from -2 to 6 and its edge stays clear
    // of the 4 by 4 canvas.
    all.box({2, 2}, {4, 4}, 0, 0);
    Canvas cv(4, 4);
    cv.fill(all, Paint::solid(Color::red()), 0, 0.5f);
    const plat::Image half = cv.toImage();
    EXPECT_EQ(half.pixel(1, 1)[0], 255) << "half-covered red is still full red, not darkened";
    EXPECT_NEAR(half.pixel(1, 1)[3], 128, 1);

    cv.fill(all, Paint::solid(Color::black()));
    cv.fill(all, Paint::solid(Color{1, 1, 1, 0.5f}));
    const plat::Image grey = cv.toImage();
    EXPECT_NEAR(grey.pixel(2, 2)[0], 128, 1) << "half white over black";
    EXPECT_EQ(grey.pixel(2, 2)[3], 255);
}

TEST(CanvasTest, StrokeAndSoftFillFollowTheEdge) {
    Field f(64, 16);
    f.box({32, 8}, {20, 20}, 0, 0);  // left edge at x = 12
    Canvas band(64, 16);
    band.stroke(f, 4, Paint::solid(Color::white()), 2);  // the 4 px just inside the edge
    const plat::Image b = band.toImage();
    EXPECT_EQ(alphaAt(b, 11, 8), 0);
    EXPECT_EQ(alphaAt(b, 12, 8), 255);
    EXPECT_EQ(alphaAt(b, 15, 8), 255);
    EXPECT_EQ(alphaAt(b, 16, 8), 0);

    Canvas soft(64, 16);
    soft.softFill(f, 4, Paint::solid(Color::white()), {2, 0});  // edge moved to x = 14
    // The centres 13.5 and 14.5 lie half a pixel either side of the moved edge, so their alphas
    // must add up to 1.
    const float outsideEdge = soft.pixel(13, 8).a, insideEdge = soft.pixel(14, 8).a;
    EXPECT_NEAR(outsideEdge + insideEdge, 1.0f, 1e-4f) << "the blur is symmetric about the moved edge";
    EXPECT_GT(insideEdge, outsideEdge);
    EXPECT_GT(outsideEdge, 0.3f);
    // The centre 8.5 is 5.5 px outside the edge at 14, more than the softness of 4.
    EXPECT_NEAR(soft.pixel(8, 8).a, 0.0f, 1e-6f) << "beyond the softness";
    EXPECT_NEAR(soft.pixel(22, 8).a, 1.0f, 1e-6f) << "well inside";
}

TEST(PaintTest, GradientsReachTheirEndColours) {
    const Color a = Color::red(), b = Color::hex(0x0000FF);
    const Paint lin = Paint::linear({10, 0}, {30, 0}, a, b);
    EXPECT_EQ(lin.at({0, 5}), a) << "before the start";
    EXPECT_EQ(lin.at({40, -5}), b) << "past the end";
    EXPECT_NEAR(lin.at({20, 99}).r, 0.5f, 1e-5f) << "half way, anywhere across";
    const Paint rad = Paint::radial({0, 0}, 10, a, b);
    EXPECT_EQ(rad.at({0, 0}), a);
    // The point (3, 4) is 5 from the centre, half of the radius 10.
    EXPECT_NEAR(rad.at({3, 4}).b, 0.5f, 1e-5f);
    EXPECT_EQ(rad.at({50, 0}), b);
}

}  // namespace
}  // namespace art
