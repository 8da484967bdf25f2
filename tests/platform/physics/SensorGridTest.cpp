/*
 * Checks the grid's box search against brute force: random inserts, moves and removals are
 * mirrored in a std::map, and after each round both must give the same ids for one box. A second
 * test uses fixed circles, an inverted box, and NaN and infinite values. Both search through one
 * helper, which also compares each reported circle with what the grid holds for that id.
 */
#include "platform/physics/internal/SensorGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

using plat::SensorGrid;
using plat::Vec2;

namespace {

struct Circle {
    Vec2 centre;
    float radius;
};

// Tests the circle's bounding box, not its disc, and touching edges count. A circle at (0, 0) with
// radius 1 overlaps a box starting at (0.9, 0.9), though that corner is about 1.27 away.
bool boxesOverlap(const Circle& c, Vec2 lo, Vec2 hi) {
    return c.centre.x + c.radius >= lo.x && c.centre.x - c.radius <= hi.x && c.centre.y + c.radius >= lo.y &&
           c.centre.y - c.radius <= hi.y;
}

// Ids stay in the order visited and repeats are kept, so a circle reported twice makes the
// caller's comparison fail.
std::vector<std::uint32_t> found(const SensorGrid& grid, Vec2 lo, Vec2 hi) {
    std::vector<std::uint32_t> ids;
    grid.forEachIn(lo, hi, [&](std::uint32_t id, Vec2 centre, float radius) {
        // The copy a search reads is the circle as it stands (NaN stays NaN).
        auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        EXPECT_TRUE(same(centre.x, grid.centre(id).x) && same(centre.y, grid.centre(id).y) && same(radius, grid.radius(id)));
        ids.push_back(id);
    });
    return ids;
}

}  // namespace

// Against a plain list of every circle, through inserts, glides, jumps, growth and removals,
// with some circles far outside any arena so the grid regrows and, past its largest size,
// files them in its edge cells.
TEST(SensorGrid, FindsEveryCircleWhoseBoxOverlapsTheQueryExactlyOnce) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-40, 40), far(-5000, 5000), size(0.05f, 3.0f), unit(0, 1);
    std::uniform_int_distribution<std::uint32_t> pick(0, 199);
    SensorGrid grid(2.5f);
    std::map<std::uint32_t, Circle> truth;
    for (int round = 0; round < 3000; ++round) {
        const std::uint32_t id = pick(rng);
        const float what = unit(rng);
        if (what < 0.5f) {
            Circle c{{coord(rng), coord(rng)}, size(rng)};
            if (unit(rng) < 0.03f) c.centre = {far(rng), far(rng)};
            // The count check comes first because truth[id] would otherwise add a default circle
            // for an absent id.
            if (truth.count(id) && unit(rng) < 0.5f) c.centre = truth[id].centre + Vec2{0.01f, -0.02f};  // a glide
            grid.insert(id, c.centre, c.radius);
            truth[id] = c;
        } else if (what < 0.65f) {
            grid.remove(id);
            truth.erase(id);
        }
        ASSERT_EQ(grid.contains(id), truth.count(id) == 1);

        const Vec2 at{coord(rng), coord(rng)};
        const Vec2 half{size(rng) * 4, size(rng) * 4};
        // The corners are widened independently, so some boxes are huge on one side only.
        const Vec2 lo = unit(rng) < 0.02f ? Vec2{-1e6f, -1e6f} : at - half;
        const Vec2 hi = unit(rng) < 0.02f ? Vec2{1e6f, 1e6f} : at + half;
        std::vector<std::uint32_t> expected;
        for (const auto& [key, c] : truth)
            if (boxesOverlap(c, lo, hi)) expected.push_back(key);
        std::vector<std::uint32_t> got = found(grid, lo, hi);
        // The map yields its keys in ascending order, so only the grid's answer needs sorting.
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "round " << round;
    }
}

TEST(SensorGrid, ReportsOnlyNearbyCirclesAndSurvivesBadNumbers) {
    SensorGrid grid(2.5f);
    EXPECT_TRUE(found(grid, {-10, -10}, {10, 10}).empty()) << "an empty grid";
    grid.insert(1, {0, 0}, 0.3f);
    grid.insert(2, {20, 0}, 0.3f);
    EXPECT_EQ(found(grid, {-1, -1}, {1, 1}), std::vector<std::uint32_t>({1}));
    EXPECT_TRUE(found(grid, {5, 5}, {4, 4}).empty()) << "an inverted box";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    grid.insert(3, {nan, 0}, 0.3f);
    grid.insert(4, {inf, -inf}, nan);
    EXPECT_TRUE(grid.contains(3));
    // The ids are ignored here; the searches need only finish, with the helper's checks still
    // applied.
    found(grid, {nan, nan}, {nan, nan});
    found(grid, {-inf, -inf}, {inf, inf});
    grid.remove(3);
    grid.remove(4);
    // Removing an id already gone must leave circle 1 findable.
    grid.remove(4);
    EXPECT_EQ(found(grid, {-1, -1}, {1, 1}), std::vector<std::uint32_t>({1}));
}
