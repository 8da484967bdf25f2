// The part of an image drawn for each fill method and amount.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/UIImage.h"

namespace {

using plat::FillMethod;
using plat::Vec2;

// Adds up half the cross product of two edges of each triangle. The absolute value makes the
// winding irrelevant, and triangles that overlap are counted twice, so an overlap shows up as too
// large a sum.
float area(const std::vector<plat::UvTriangle>& tris) {
    float sum = 0;
    for (const auto& t : tris)
        sum += std::abs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
    return sum;
}

// A point is inside when it lies on the same side of all three edges. Both signs are accepted
// because the winding is not fixed, and a point on an edge counts as covered.
bool covers(const std::vector<plat::UvTriangle>& tris, Vec2 p) {
    auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    for (const auto& t : tris) {
        const float d0 = side(t[0], t[1], p), d1 = side(t[1], t[2], p), d2 = side(t[2], t[0], p);
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
    }
    return false;
}

TEST(FillTriangles, CoverTheAmountOfTheSquare) {
    struct Case {
        FillMethod method;
        float amount;
        float area;
    };
    const Case cases[] = {
        {FillMethod::None, 0.3f, 1.0f},        // None ignores the amount
        {FillMethod::Horizontal, 0.3f, 0.3f},
        {FillMethod::Vertical, 0.6f, 0.6f},
        {FillMethod::Horizontal, -1.0f, 0.0f},  // clamped
        {FillMethod::Vertical, 2.0f, 1.0f},
        {FillMethod::Radial360, 0.0f, 0.0f},
        {FillMethod::Radial360, 0.125f, 0.125f},  // at the corners a sweep covers exactly its share
        {FillMethod::Radial360, 0.25f, 0.25f},
        {FillMethod::Radial360, 0.625f, 0.625f},
        {FillMethod::Radial360, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
        // For Radial360 at 0.125 the sweep runs from the top centre to the top right corner: the
        // triangle (0.5, 0.5), (0.5, 1), (1, 1) has area 0.25 / 2 = 0.125.
        EXPECT_NEAR(area(plat::fillTriangles(c.method, c.amount)), c.area, 1e-4);
    }
}

TEST(FillTriangles, StartWhereEachMethodBegins) {
    struct Case {
        FillMethod method;
        float amount;
        // Both points keep clear of the fill's border, as covers() would accept a point lying on
        // it.
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0.25f, {0.1f, 0.9f}, {0.4f, 0.1f}},    // from the left
        {FillMethod::Vertical, 0.25f, {0.9f, 0.1f}, {0.1f, 0.4f}},      // from the bottom
        {FillMethod::Radial360, 0.25f, {0.7f, 0.9f}, {0.3f, 0.9f}},     // clockwise from the top
        {FillMethod::Radial360, 0.25f, {0.9f, 0.6f}, {0.9f, 0.4f}},
        {FillMethod::Radial360, 0.75f, {0.1f, 0.4f}, {0.1f, 0.6f}},     // three quarters: all but top left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
        const auto tris = plat::fillTriangles(c.method, c.amount);
        // The area alone would not notice a fill that starts at the wrong side, so a point on each
        // side of the border is tried.
        EXPECT_TRUE(covers(tris, c.inside));
        EXPECT_FALSE(covers(tris, c.outside));
    }
}

}  // namespace
