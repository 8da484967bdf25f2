/*
 * Checks the distances a Field stores for circles, polygons, arcs and blended shapes, negative
 * inside and positive outside. Shapes are added one after another to the same Field, and the blend
 * given with a shape decides how it joins what is already there, so the order of calls matters.
 * at() reads a stored pixel, while sample() takes a position in picture coordinates.
 */
#include "app/art/Field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

using plat::Vec2;

float exactCircle(Vec2 p, Vec2 c, float r) { return (p - c).length() - r; }

// Distances near the edge must be exact, even where the field takes shortcuts far from it.
TEST(FieldTest, CircleDistancesAreExactWithinReachAndDepth) {
    const Vec2 c{100, 90};
    const float r = 70;
    Field f(200, 200);
    f.circle(c, r);
    for (int y = 0; y < 200; y += 3) {
        for (int x = 0; x < 200; x += 3) {
            const float want = exactCircle({x + 0.5f, y + 0.5f}, c, r);
            // Exactness is demanded only between -kExactDepth and kDefaultReach. Further out or
            // in, the value need only stay beyond the limit, and the 12 px next to each limit are
            // left unchecked.
            if (want < Field::kDefaultReach && want > -Field::kExactDepth) {
                ASSERT_NEAR(f.at(x, y), want, 1e-3f) << x << "," << y;
            } else if (want > Field::kDefaultReach + 12) {
                ASSERT_GT(f.at(x, y), Field::kDefaultReach) << x << "," << y;
            } else if (want < -Field::kExactDepth - 12) {
                ASSERT_LT(f.at(x, y), -Field::kExactDepth) << x << "," << y;
            }
        }
    }
}

struct PolygonCase {
    const char* what;
    Vec2 point;
    float distance;
};

// An L shape (concave), given clockwise on screen; the notch at the upper right is outside.
TEST(FieldTest, PolygonSignsAndDistancesMatchTheShape) {
    const std::vector<Vec2> ell = {{10, 10}, {30, 10}, {30, 40}, {50, 40}, {50, 60}, {10, 60}};
    // The expected distances go to the nearest edge or corner: from (53.5, 64.5) to the corner
    // (50, 60) it is the root of 3.5² + 4.5², about 5.7009.
    const PolygonCase cases[] = {
        {"inside the stem", {20.5f, 30.5f}, -9.5f},
        {"inside the foot", {40.5f, 50.5f}, -9.5f},
        {"in the notch", {40.5f, 30.5f}, 9.5f},
        {"left of the shape", {4.5f, 30.5f}, 5.5f},
        {"past a corner", {53.5f, 64.5f}, 5.7009f},
    };
    // The sign must not depend on the winding, so the same corners are tried in both directions.
    for (bool reversed : {false, true}) {
        std::vector<Vec2> pts = ell;
        if (reversed) std::reverse(pts.begin(), pts.end());
        Field f(64, 72);
        f.polygon(pts);
        for (const PolygonCase& c : cases) {
            // Dropping the .5 turns the point into the pixel whose centre it is.
            const int x = static_cast<int>(c.point.x), y = static_cast<int>(c.point.y);
            EXPECT_NEAR(f.at(x, y), c.distance, 1e-3f) << c.what << (reversed ? " (reversed)" : "");
        }
    }
}

TEST(FieldTest, BlendsCombineShapes) {
    const Vec2 left{30, 32}, right{70, 32}, middle{50, 32};
    // With radius 18 the circles end at x = 48 and start at x = 52, which leaves a gap of 4 px
    // around the middle.
    Field hard(100, 64), smooth(100, 64);
    for (Field* f : {&hard, &smooth}) f->circle(left, 18);
    hard.circle(right, 18);
    smooth.circle(right, 18, {Blend::SmoothUnion, 12});
    EXPECT_GT(hard.sample(middle.x, middle.y), 0) << "two apart circles leave a gap";
    EXPECT_LT(smooth.sample(middle.x, middle.y), 0) << "the fillet bridges the gap";
    EXPECT_NEAR(smooth.sample(left.x - 18, left.y), 0, 0.05f) << "far side of the circle is untouched";

    Field holed(100, 64);
    holed.circle(left, 18).circle(left, 8, {Blend::Subtract});
    Field ring(100, 64);
    // A ring of radius 13 and width 10 spans 8 to 18, the same as the disc of 18 with the disc of
    // 8 cut out.
    ring.ring(left, 13, 10);
    for (float dx : {0.0f, 4.0f, 10.0f, 16.0f, 22.0f})
        EXPECT_NEAR(holed.sample(left.x + dx, left.y), ring.sample(left.x + dx, left.y), 1e-3f) << dx;

    Field lens(100, 64);
    lens.circle(left, 25).circle(right, 25, {Blend::Intersect});
    EXPECT_LT(lens.sample(middle.x, middle.y), 0);
    EXPECT_GT(lens.sample(left.x, left.y), 0) << "only the overlap stays";
    EXPECT_GT(lens.sample(5, 60), 0) << "intersecting clears pixels far from the new shape too";
}

TEST(FieldTest, RegionCoversTheShapeAndFollowsMirroring) {
    Field f(100, 50);
    EXPECT_TRUE(f.region().empty());
    f.circle({20, 25}, 5);
    const Field::Region r = f.region();
    EXPECT_LE(r.x0, 0);
    EXPECT_GE(r.x1, 20 + 5 + static_cast<int>(Field::kDefaultReach));
    EXPECT_LT(r.x1, 60);
    f.circle({20, 25}, 3, {Blend::Subtract});
    EXPECT_EQ(f.region().x1, r.x1) << "cutting never widens the region";
    const float before = f.at(20, 25);
    f.mirrorX();
    // In a field 100 wide, column x moves to 99 - x, so 20 becomes 79.
    EXPECT_EQ(f.at(79, 25), before);
    EXPECT_GE(f.region().x0, 40);
    EXPECT_EQ(f.region().x1, 100);
}

TEST(FieldTest, ArcCoversOnlyItsSweep) {
    const Vec2 c{50, 50};
    Field f(100, 100);
    f.arc(c, 30, 6, 0, plat::kPi / 2);  // from +x turning toward +y (down on screen)
    const Vec2 inSweep = polar(c, 30, plat::kPi / 4), outside = polar(c, 30, plat::kPi);
    EXPECT_LT(f.sample(inSweep.x, inSweep.y), 0);
    EXPECT_GT(f.sample(outside.x, outside.y), 20);
    // The point is 3 px from the arc's start at (80, 50), half of the width 6, so it lies on the
    // cap's edge.
    EXPECT_NEAR(f.sample(c.x + 30, c.y - 3), 0, 0.1f) << "round end cap reaches 3 px past the start";
}

}  // namespace
}  // namespace art
