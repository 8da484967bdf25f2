// The food ghosts that fly into the spinner that ate the item.
#include <gtest/gtest.h>

#include <cmath>

#include "arena/ArenaTestScene.h"
#include "arena/dummyPlayer.h"

using arena::dummyPlayer;

namespace {

using arenatest::ArenaScene;

class Ghost : public ::testing::Test {
protected:
    Ghost() {
        plat::SceneObject* o = scene.engine.createObject("dummyPlayer0");
        ghost = o->add<dummyPlayer>();
        target = scene.spinner({6, -3}, 1);
    }
    /// Sends the ghost from `from` to `to` as the eating piece does.
    void send(plat::Vec3 from, plat::SceneObject* to) {
        ghost->object().setActive(true);
        ghost->object().setLocalPosition(from);
        ghost->isMoveToPlayer = true;
        ghost->targetPlayer = to;
        ghost->invoke("deActive", 0.2f, [g = ghost] { g->deActive(); });
    }
    int stepsDuring(int frames) {
        const std::int64_t s0 = scene.engine.clock().stepCount;
        for (int i = 0; i < frames; ++i) scene.engine.runFrame();
        return static_cast<int>(scene.engine.clock().stepCount - s0);
    }

    ArenaScene scene;
    dummyPlayer* ghost = nullptr;
    plat::SceneObject* target = nullptr;
};

TEST_F(Ghost, FliesAFifteenDeltaShareTowardsTheBodyEachStep) {
    send({0, 0, 0}, target);
    const int steps = stepsDuring(6);
    ASSERT_GT(steps, 2);
    const plat::Vec3 b{6, -3, 0.1f};
    const float keep = std::pow(1 - 15 * 0.02f, static_cast<float>(steps));
    const plat::Vec3 expected = b + (plat::Vec3{0, 0, 0} - b) * keep;
    const plat::Vec3 p = ghost->object().position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

TEST_F(Ghost, HidesAfterAFifthOfASecondAndKeepsItsFlag) {
    send({0, 0, 0}, target);
    stepsDuring(11);
    EXPECT_TRUE(ghost->object().activeSelf());
    stepsDuring(2);
    EXPECT_FALSE(ghost->object().activeSelf());
    EXPECT_TRUE(ghost->isMoveToPlayer);
}

// A ghost of the ring is reused for the next eaten item: it starts again from the new item and
// flies to the new eater.
TEST_F(Ghost, ReusedGhostFliesFromTheNewItemToTheNewEater) {
    send({0, 0, 0}, target);
    stepsDuring(15);
    ASSERT_FALSE(ghost->object().activeSelf());
    plat::SceneObject* other = scene.spinner({-4, 4}, 1);
    send({-10, -10, 0}, other);
    stepsDuring(9);
    const plat::Vec3 p = ghost->object().position();
    EXPECT_LT((p.xy() - plat::Vec2{-4, 4}).length(), (plat::Vec2{-10, -10} - plat::Vec2{-4, 4}).length() * 0.2f);
}

TEST_F(Ghost, StandsStillWhenItsTargetIsGone) {
    send({1, 1, 0}, target);
    scene.engine.destroy(target);
    stepsDuring(3);
    EXPECT_EQ(ghost->object().position(), (plat::Vec3{1, 1, 0}));
}

}  // namespace
