// The arena's size is its rectangle Min…Max; the walls and every limit follow from it.
#include <gtest/gtest.h>

#include "arena/ArenaSettings.h"

namespace {

TEST(ArenaSettings, EveryLimitFollowsFromTheRectangle) {
    struct Case {
        const char* name;
        plat::Vec2 min, max;
        plat::Vec2 wall, camera, flight, scatter;  // half-extents around the centre
    };
    const Case cases[] = {
        // The shipped arena: walls at ±30, the camera within ±24 / ±26.5, split flights within
        // ±25 / ±26, scattered food within ±27.5 / ±28.
        {"shipped", {-25, -25}, {25, 25}, {30, 30}, {24, 26.5f}, {25, 26}, {27.5f, 28}},
        {"twice as wide", {-50, -25}, {50, 25}, {55, 30}, {49, 26.5f}, {50, 26}, {52.5f, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena::ArenaSettings s;
        s.Min = c.min;
        s.Max = c.max;
        EXPECT_EQ(s.wallLimit(), c.wall);
        EXPECT_EQ(s.cameraLimit(), c.camera);
        EXPECT_EQ(s.flightLimit(), c.flight);
        EXPECT_EQ(s.scatterLimit(), c.scatter);
    }
}

TEST(ArenaSettings, PointsAreKeptAroundTheRectanglesCentre) {
    arena::ArenaSettings s;
    s.Min = {0, 10};
    s.Max = {50, 60};  // centre (25, 35), camera limit (24, 26.5)
    EXPECT_EQ(s.centre(), (plat::Vec2{25, 35}));
    EXPECT_EQ(s.within({100, -100}, s.cameraLimit()), (plat::Vec2{49, 8.5f}));
    EXPECT_EQ(s.within({-100, 100}, s.cameraLimit()), (plat::Vec2{1, 61.5f}));
    EXPECT_EQ(s.within({30, 40}, s.cameraLimit()), (plat::Vec2{30, 40}));
}

}  // namespace
