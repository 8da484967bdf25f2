// Food scattered by a destroyed spinner: where it glides, and its first 0.2 s uneatable.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "arena/ArenaTestScene.h"
#include "arena/foodPickUpType2.h"
#include "platform/physics/PhysicsWorld.h"

using arena::foodPickUpType2;

namespace {

using arenatest::ArenaScene;

class Scattered : public ::testing::Test {
protected:
    Scattered() {
        item = scene.pickup("foodType2", arena::FoodLayer, plat::BodyKind::Kinematic);
        food = item->add<foodPickUpType2>();
        shape = item->get<plat::CircleCollider>();
        loser = scene.engine.createObject("loser");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.engine.runFrame();
    }
    /// Whether a query of the food layer finds the item (that is: a spinner could eat it).
    bool eatable() {
        std::vector<void*> found;
        const plat::Vec2 p = item->position().xy();
        scene.engine.physics().overlapBox(p, {0.1f, 0.1f}, arena::foodMask(), found);
        return !found.empty();
    }

    ArenaScene scene;
    plat::SceneObject* item = nullptr;
    foodPickUpType2* food = nullptr;
    plat::CircleCollider* shape = nullptr;
    plat::SceneObject* loser = nullptr;
};

struct EdgeCase {
    const char* name;
    plat::Vec3 from;
    // The expected clamped target coordinate when set (NaN: only the ±5 reach is checked).
    float x, y;
};

class ScatteredEdge : public Scattered, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ScatteredEdge, TargetStopsAtTheArenasLimits) {
    const EdgeCase& k = GetParam();
    for (int i = 0; i < 40; ++i) {
        loser->setLocalPosition(k.from);
        food->setPosition(*loser);
        const plat::Vec3 t = food->targetPos;
        EXPECT_EQ(item->position(), k.from);
        EXPECT_GE(t.x, -27.5f);
        EXPECT_LE(t.x, 27.5f);
        EXPECT_GE(t.y, -28.0f);
        EXPECT_LE(t.y, 28.0f);
        EXPECT_FLOAT_EQ(t.z, k.from.z + 0.1f);
        if (!std::isnan(k.x)) {
            EXPECT_EQ(t.x, k.x);
        }
        if (!std::isnan(k.y)) {
            EXPECT_EQ(t.y, k.y);
        }
        const float dx = t.x - k.from.x, dy = t.y - k.from.y;
        if (std::isnan(k.x) && std::isnan(k.y)) {
            EXPECT_LE(std::sqrt(dx * dx + dy * dy), 5.0f + 1e-4f);
        }
        const float s = item->localScale().x;
        EXPECT_GE(s, 0.5f);
        EXPECT_LE(s, 0.9f);
    }
}

constexpr float kFree = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Positions, ScatteredEdge,
    ::testing::Values(EdgeCase{"middle", {0, 0, 0}, kFree, kFree},
                      EdgeCase{"farRight", {100, 0, 0}, 27.5f, kFree},
                      EdgeCase{"farLeftBottom", {-100, -100, 0}, -27.5f, -28.0f},
                      EdgeCase{"farTop", {3, 90, 2}, kFree, 28.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scattered, CannotBeEatenForItsFirstFifthOfASecond) {
    frames(1);
    ASSERT_TRUE(eatable());
    food->setPosition(*loser);
    EXPECT_FALSE(shape->shapeEnabled());
    frames(11);  // 0.183 s
    EXPECT_FALSE(eatable());
    frames(2);   // 0.217 s
    EXPECT_TRUE(shape->shapeEnabled());
    EXPECT_TRUE(eatable());
}

// An item eaten and taken again from the pool while its enable is still pending starts a fresh
// 0.2 s: the first enable must not switch the reused item on early.
TEST_F(Scattered, ReuseWhileEnablePendingGetsAFreshWait) {
    frames(1);
    food->setPosition(*loser);
    frames(8);                // 0.133 s
    item->setActive(false);   // eaten: back to the pool
    item->setActive(true);    // taken again
    food->setPosition(*loser);
    frames(8);                // 0.267 s after the first, 0.133 s after the second
    EXPECT_FALSE(shape->shapeEnabled());
    EXPECT_FALSE(eatable());
    frames(5);                // 0.217 s after the second
    EXPECT_TRUE(shape->shapeEnabled());
}

TEST_F(Scattered, GlidesATwoDeltaShareOfTheWayEachStep) {
    loser->setLocalPosition({1, 2, 0});
    food->setPosition(*loser);
    const plat::Vec3 start = item->position();
    const plat::Vec3 target = food->targetPos;
    const std::int64_t steps0 = scene.engine.clock().stepCount;
    frames(30);
    const auto steps = static_cast<int>(scene.engine.clock().stepCount - steps0);
    ASSERT_GT(steps, 20);
    const float keep = std::pow(1 - 2 * 0.02f, static_cast<float>(steps));
    const plat::Vec3 expected = target + (start - target) * keep;
    const plat::Vec3 p = item->position();
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_NEAR(p.z, expected.z, 1e-3f);
    // While it glides the sensor trails the item by no more than a small tolerance; once it
    // has arrived the sensor sits exactly on the target.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_LE((shape->bodyPosition() - item->position().xy()).length(), foodPickUpType2::kGlideSyncTolerance + 1e-5f);
    }
    frames(600);
    EXPECT_EQ(item->position(), target);
    EXPECT_EQ(shape->bodyPosition(), target.xy());
}

}  // namespace
