// Food, coins and boosters are never used up: a taken item is shown again at once elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "arena/ArenaTestScene.h"
#include "arena/SpeedBooster.h"
#include "arena/coinController.h"
#include "arena/foodPickUp.h"

using arena::coinController;
using arena::foodPickUp;
using arena::SpeedBooster;

namespace {

using arenatest::ArenaScene;

// One way of taking an item. The attach function hides the component's type, so a single test body
// can drive food, coins and boosters although their classes and calls differ.
struct RespawnCase {
    const char* name;
    const char* tag;
    int layer;
    // Set where every return also draws a new size from 0.6 to 1.1; otherwise the scale must stay
    // at 1.
    bool rescales;
    // Adds the component and returns the call that brings the taken item back.
    std::function<std::function<void()>(plat::SceneObject*)> attach;
};

class PickupRespawn : public ::testing::TestWithParam<RespawnCase> {};

TEST_P(PickupRespawn, TakenItemIsShownAgainAtOnceOnAFreeSpot) {
    const RespawnCase& k = GetParam();
    ArenaScene scene;
    const plat::Vec2 min{-6, -6}, max{6, 6};
    scene.matchDriver(min, max);
    // The body leaves only a border of free spots. Along the x axis a point at 5 is clear, as its
    // box begins at 3.5, while at 4 the box begins at 2.5 and overlaps the radius of 3.
    scene.spinner({0, 0}, 3);
    plat::SceneObject* item = scene.pickup(k.tag, k.layer);
    const std::function<void()> bringBack = k.attach(item);
    // Lets the component make its starting placement first, so the loop measures only later
    // returns.
    scene.engine.runFrame();

    std::set<float> scales;
    for (int i = 0; i < 60; ++i) {
        const plat::Vec3 before = item->localPosition();
        item->setActive(false);  // the taker hides it first
        bringBack();
        // No frame runs between the call and this check, so the item must be active again by the
        // time the call returns.
        ASSERT_TRUE(item->activeSelf());
        const plat::Vec3 p = item->localPosition();
        EXPECT_NE(p, before);
        EXPECT_TRUE(arenatest::inside(p.xy(), min, max));
        EXPECT_TRUE(arenatest::boxClearOfCircle(p.xy(), {0, 0}, 3));
        const plat::Vec3 s = item->localScale();
        if (k.rescales) {
            EXPECT_EQ(s.x, s.y);
            EXPECT_EQ(s.x, s.z);
            EXPECT_GE(s.x, 0.6f);
            EXPECT_LE(s.x, 1.1f);
            scales.insert(s.x);
        } else {
            EXPECT_EQ(s, (plat::Vec3{1, 1, 1}));
        }
    }
    if (k.rescales) {
        // More than ten different sizes in 60 returns rules out a fixed scale or a choice among a
        // few.
        EXPECT_GT(scales.size(), 10u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupRespawn,
    ::testing::Values(
        RespawnCase{"food", "food", arena::FoodLayer, true,
                    [](plat::SceneObject* o) -> std::function<void()> {
                        auto* c = o->add<foodPickUp>();
                        // The mask names the layers whose bodies block a spot, so it has to be set
                        // before the first return is asked for.
                        c->ristrictMask = arena::spinnerMask();
                        // The call keeps a plain pointer to the component, so it may be used only
                        // while the scene's object exists.
                        return [c] { c->pickedUp(); };
                    }},
        RespawnCase{"coinTakenByPlayer", "coin", arena::PickupLayer, false,
                    [](plat::SceneObject* o) -> std::function<void()> {
                        auto* c = o->add<coinController>();
                        c->ristrictMask = arena::spinnerMask();
                        return [c] { c->pickedUp(); };
                    }},
        RespawnCase{"coinTakenByComputer", "coin", arena::PickupLayer, false,
                    [](plat::SceneObject* o) -> std::function<void()> {
                        auto* c = o->add<coinController>();
                        c->ristrictMask = arena::spinnerMask();
                        // A computer spinner's coin comes back through regenerateCoin instead of
                        // pickedUp, and must obey the same placement rules.
                        return [c] { c->regenerateCoin(); };
                    }},
        RespawnCase{"booster", "SpeedBooster2", arena::PickupLayer, false,
                    [](plat::SceneObject* o) -> std::function<void()> {
                        auto* c = o->add<SpeedBooster>();
                        c->ristrictMask = arena::spinnerMask();
                        return [c] { c->pickedUp(); };
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// At the start coins and boosters take any spot of the rectangle, with no overlap check: even a
// rectangle fully under a spinner gives them a place and no crowded-arena warning.
TEST(PickupStart, CoinsAndBoostersTakeARandomSpotWithoutTheCheck) {
    ArenaScene scene;
    scene.matchDriver({3, 3}, {5, 5});
    // The corners of the rectangle are about 1.41 from the spinner's centre and its radius is 10,
    // so a checked search could find no spot and would warn.
    scene.spinner({4, 4}, 10);
    plat::SceneObject* coin = scene.pickup("coin", arena::PickupLayer);
    coin->add<coinController>()->ristrictMask = arena::spinnerMask();
    plat::SceneObject* booster = scene.pickup("SpeedBooster1", arena::PickupLayer);
    booster->add<SpeedBooster>()->ristrictMask = arena::spinnerMask();

    // Taken before the frame that places the items, so any warning from their start falls inside
    // the counted range.
    const std::uint64_t seq = plat::log::nextSeq();
    scene.engine.runFrame();
    for (plat::SceneObject* o : {coin, booster}) {
        EXPECT_TRUE(arenatest::inside(o->localPosition().xy(), {3, 3}, {5, 5}));
        EXPECT_EQ(o->localPosition().z, 0.0f);
    }
    // Each item must make its own draw instead of sharing one point.
    EXPECT_NE(coin->localPosition(), booster->localPosition());
    EXPECT_EQ(arenatest::countLog(seq, "no free spot"), 0);
}

}  // namespace
