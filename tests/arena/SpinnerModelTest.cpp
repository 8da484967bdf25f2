// The numbers every spinner shares: size curve bands, speed steps, boosts and scattered food.
#include <gtest/gtest.h>

#include "arena/ArenaSettings.h"
#include "arena/BoosterKinds.h"
#include "arena/SpinnerModel.h"

namespace {

constexpr float kInc = 0.01f;
constexpr float kMin = 0.3f;
constexpr float kMax = 2.5f;

// Each edge compares the last mass of one band with the first of the next. At 50 that step is
// still a full kInc, so the bound is a hair above kInc to absorb float rounding.
TEST(SizeCurve, HasNoJumpAtBandEdges) {
    for (int edge : {50, 100, 200, 300}) {
        const float below = arena::sizeCurve(edge - 1, kInc, kMin, kMax);
        const float at = arena::sizeCurve(edge, kInc, kMin, kMax);
        EXPECT_GT(at, below) << edge;
        EXPECT_LT(at - below, kInc * 1.0001f) << "a jump at mass " << edge;
    }
}

// Each mass lies well inside its band, so mass and mass + 1 share one slope. The maximum of 100
// keeps the cap out of the difference.
TEST(SizeCurve, SlopeShrinksBandByBand) {
    struct Case { int mass; float slope; };
    const Case cases[] = {{10, kInc}, {60, kInc / 3}, {150, kInc / 5}, {250, kInc / 7}, {350, kInc / 9}};
    for (const Case& c : cases) {
        const float d = arena::sizeCurve(c.mass + 1, kInc, kMin, 100) - arena::sizeCurve(c.mass, kInc, kMin, 100);
        EXPECT_NEAR(d, c.slope, 1e-6) << c.mass;
    }
}

TEST(SizeCurve, MatchesTheClosedFormAtMass300AndCapsAtTheMaximum) {
    // The bands up to 300 add 50, 50/3, 100/5 and 100/7 increments, about 100.95 in all, so the
    // size is about 1.31.
    const float expected = kMin + kInc * (50.0f + 50.0f / 3.0f + 20.0f + 100.0f / 7.0f);
    EXPECT_NEAR(arena::sizeCurve(300, kInc, kMin, kMax), expected, 1e-6);
    EXPECT_FLOAT_EQ(arena::sizeCurve(0, kInc, kMin, kMax), kMin);
    EXPECT_FLOAT_EQ(arena::sizeCurve(100000, kInc, kMin, kMax), kMax);
    // The uncapped size of about 1.31 exceeds this lower maximum, so the maximum itself comes
    // back.
    EXPECT_FLOAT_EQ(arena::sizeCurve(300, kInc, kMin, 0.5f), 0.5f);
}

// Each full 200 mass takes off 0.02. At 800 that would leave nothing, so the floor of 0.01 holds
// from there on.
TEST(PlayerSpeed, FallsInStepsOf200Mass) {
    struct Case { int mass; float speed; };
    const Case cases[] = {{0, 0.08f}, {199, 0.08f}, {200, 0.06f}, {399, 0.06f}, {400, 0.04f},
                          {600, 0.02f}, {799, 0.02f}, {800, 0.01f}, {5000, 0.01f}};
    for (const Case& c : cases) EXPECT_NEAR(arena::playerSpeedFor(c.mass), c.speed, 1e-7) << c.mass;
}

TEST(EnemySpeed, IsSixMinusThreeScaleWithinLimits) {
    // At the shipped limits of the arena's opponents.
    const arena::SpinnerLimits limits = arena::ArenaSettings{}.opponents;
    auto speedAt = [&](float scale) { return arena::enemySpeedFor(scale, limits.minSpeed, limits.maxSpeed); };
    // Scale 5/3 is where 6 - 3 * scale meets the lower limit: 2.5 would give -1.5 and is raised to
    // 1, while -1 would give 9 and is cut to 6.
    EXPECT_FLOAT_EQ(speedAt(0.15f), 6.0f - 0.45f);
    EXPECT_FLOAT_EQ(speedAt(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(speedAt(5.0f / 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(speedAt(2.5f), 1.0f);
    EXPECT_FLOAT_EQ(speedAt(-1.0f), 6.0f);
}

// The tag must match in case too; an unknown tag adds nothing.
TEST(Boosters, AddBySpeedTagOnly) {
    EXPECT_EQ(arena::boosterSpinBonus("SpeedBooster1"), 300);
    EXPECT_EQ(arena::boosterSpinBonus("SpeedBooster2"), 400);
    EXPECT_EQ(arena::boosterSpinBonus("SpeedBooster3"), 500);
    EXPECT_EQ(arena::boosterSpinBonus("speedbooster3"), 0);
    EXPECT_EQ(arena::boosterSpinBonus("coin"), 0);
}

TEST(ScatteredFood, GrowsWithDrawnScaleUpToTheMaximum) {
    // The count is 100 per unit of scale: 0.1 gives 10, 2.5 would give 250 but stops at 20, and
    // 0.005 is half an item, which gives none.
    EXPECT_EQ(arena::foodToScatter(0.1f, 20), 10);
    EXPECT_EQ(arena::foodToScatter(0.2f, 20), 20);
    EXPECT_EQ(arena::foodToScatter(2.5f, 20), 20);
    EXPECT_EQ(arena::foodToScatter(0.0f, 20), 0);
    EXPECT_EQ(arena::foodToScatter(0.005f, 20), 0);
}

}  // namespace
