// The spawn rectangle and the free-spot search of food, coins and boosters.
#include <gtest/gtest.h>

#include <vector>

#include "arena/ArenaTestScene.h"
#include "arena/SpawnArea.h"
#include "arena/coinController.h"

using arena::coinController;

namespace {

using arenatest::ArenaScene;

TEST(SpawnArea, WithoutMatchDriverTheRectangleIsPlusMinus25) {
    ArenaScene scene;
    const arena::SpawnArea area = arena::SpawnArea::current();
    // Both start at 0, inside the rectangle, so they can reach the outer strips only through drawn
    // points. Each strip beyond ±20 is a tenth of the width, so 400 even draws practically cannot
    // miss it.
    float lo = 0, hi = 0;
    for (int i = 0; i < 400; ++i) {
        const plat::Vec2 p = area.randomPoint();
        ASSERT_TRUE(arenatest::inside(p, {-25, -25}, {25, 25})) << p.x << "," << p.y;
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    EXPECT_LT(lo, -20);
    EXPECT_GT(hi, 20);
}

TEST(SpawnArea, FollowsTheMatchDriversRectangle) {
    ArenaScene scene;
    // The rectangle lies off the origin with different x and y ranges, so swapped axes or the ±25
    // fallback would soon give a point outside it.
    scene.matchDriver({2, -8}, {6, -4});
    // The area is read after the host has published itself; one read earlier would describe the
    // fallback.
    const arena::SpawnArea area = arena::SpawnArea::current();
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(arenatest::inside(area.randomPoint(), {2, -8}, {6, -4}));
}

// The flag tells which outcome to demand: no overlap at all, or at least one.
struct MaskCase {
    const char* name;
    plat::LayerMask mask;
    bool mustStayClear;
};

class FreeSpot : public ::testing::TestWithParam<MaskCase> {};

// Two spinners cover much of a small rectangle: with the spinner mask every placement keeps its
// 3 × 3 box off both bodies; without a mask some placements land on them (so the check bites).
TEST_P(FreeSpot, KeepsTheBoxOffMaskedSpinnersInsideTheRectangle) {
    ArenaScene scene;
    const plat::Vec2 min{-10, -10}, max{10, 10};
    scene.matchDriver(min, max);
    // The box reaches 1.5 from its centre, so along the x axis an item needs 7.5 to clear this
    // body: at 7 the box begins at 5.5, inside the radius of 6.
    scene.spinner({0, 0}, 6, arena::PlayerLayer);
    scene.spinner({-8, 8}, 2, arena::EnemyLayer);
    plat::SceneObject* coin = scene.pickup("coin", arena::PickupLayer);
    auto* c = coin->add<coinController>();
    c->ristrictMask = GetParam().mask;

    int onSpinner = 0;
    for (int i = 0; i < 200; ++i) {
        // Calls the search directly, with no frame run, so each pass is exactly one placement.
        c->generatePos();
        const plat::Vec2 p = coin->localPosition().xy();
        ASSERT_TRUE(arenatest::inside(p, min, max));
        EXPECT_EQ(coin->localPosition().z, 0.0f);
        const bool clear = arenatest::boxClearOfCircle(p, {0, 0}, 6) && arenatest::boxClearOfCircle(p, {-8, 8}, 2);
        if (!clear) ++onSpinner;
    }
    if (GetParam().mustStayClear) {
        EXPECT_EQ(onSpinner, 0);
    } else {
        EXPECT_GT(onSpinner, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, FreeSpot,
                         ::testing::Values(MaskCase{"spinners", arena::spinnerMask(), true},
                                           MaskCase{"none", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreeSpot, FullArenaKeepsTheLastDrawAndWarnsOncePerItem) {
    ArenaScene scene;
    scene.matchDriver({-2, -2}, {2, 2});
    // Even the corners, about 2.83 from the centre, lie deep under the radius of 10, so every draw
    // fails the check.
    scene.spinner({0, 0}, 10);
    auto* a = scene.pickup("coin", arena::PickupLayer)->add<coinController>();
    auto* b = scene.pickup("coin", arena::PickupLayer)->add<coinController>();
    a->ristrictMask = b->ristrictMask = arena::spinnerMask();

    const std::uint64_t seq = plat::log::nextSeq();
    a->generatePos();
    // The second failed search must stay silent, because this item has already warned.
    a->generatePos();
    EXPECT_TRUE(arenatest::inside(a->object().localPosition().xy(), {-2, -2}, {2, 2}));
    EXPECT_EQ(arenatest::countLog(seq, "no free spot"), 1);
    b->generatePos();
    // Still counted from the same seq: the total rises to 2 only if each item remembers its own
    // warning instead of sharing one flag.
    EXPECT_EQ(arenatest::countLog(seq, "no free spot"), 2);
}

}  // namespace
