// A collider's body follows whatever places its object: its own transform, an ancestor's, a new
// parent, its layer and radius; only moved colliders are synced, so each of these must reach
// the physics by the next step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using plat::BodyKind;
using plat::CircleCollider;
using plat::SceneObject;
using plat::Vec2;
using plat::Vec3;

class ColliderSync : public ::testing::Test {
protected:
    ColliderSync() {
        arena = engine.createObject("arena");
        holder = engine.createObject("holder");
        holder->setParent(arena);
        item = engine.createObject("item");
        item->setParent(holder);
        item->setLocalPosition({1, 0, 0});
        body = item->add<CircleCollider>(0.5f, BodyKind::Static, true);
        step();
    }

    /// Runs frames until one more physics step has been taken.
    void step() {
        const auto before = engine.clock().stepCount;
        while (engine.clock().stepCount == before) engine.runFrame();
    }

    /// Whether a query of `mask` around `at` finds the item.
    bool foundAt(Vec2 at, float half = 0.05f, plat::LayerMask mask = plat::PhysicsLayers::kAllLayers) {
        std::vector<void*> found;
        engine.physics().overlapBox(at, {half, half}, mask, found);
        return std::find(found.begin(), found.end(), body) != found.end();
    }

    plat::Engine engine{plat::EngineConfig{}};
    SceneObject* arena = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* item = nullptr;
    CircleCollider* body = nullptr;
};

TEST_F(ColliderSync, BodyFollowsEveryChangeThatPlacesItsObject) {
    SceneObject* other = engine.createObject("other");
    other->setLocalPosition({-10, 0, 0});
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 expected;
    };
    const Case cases[] = {
        {"own position", [&] { item->setLocalPosition({2, 0, 0}); }, {2, 0}},
        {"parent moved", [&] { holder->setLocalPosition({0, 3, 0}); }, {2, 3}},
        {"grandparent moved", [&] { arena->setLocalPosition({1, 1, 0}); }, {3, 4}},
        {"grandparent turned", [&] { arena->setLocalEuler({0, 0, 90}); }, {-2, 3}},
        {"moved to another parent, keeping its place", [&] { item->setParent(other); }, {-2, 3}},
        {"new parent moved", [&] { other->setLocalPosition({-9, 0, 0}); }, {-1, 3}},
        {"old parent moved: no longer follows", [&] { holder->setLocalPosition({5, 5, 0}); }, {-1, 3}},
    };
    for (const Case& c : cases) {
        c.change();
        step();
        const Vec2 p = body->bodyPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.what;
        EXPECT_TRUE(foundAt(c.expected)) << c.what;
    }
}

TEST_F(ColliderSync, RadiusFollowsTheScaleUpTheChainAndTheColliderRadius) {
    const Vec2 at = item->position().xy();
    const Vec2 edge = at + Vec2{0.9f, 0};  // outside radius 0.5, inside radius 1.0
    EXPECT_FALSE(foundAt(edge));
    holder->setLocalScale(2.0f);  // the item's place scales with its parent too
    step();
    EXPECT_TRUE(foundAt(item->position().xy() + Vec2{0.9f, 0}));
    holder->setLocalScale(1.0f);
    step();
    EXPECT_FALSE(foundAt(edge));
    body->setRadius(1.0f);
    step();
    EXPECT_TRUE(foundAt(edge));
}

TEST_F(ColliderSync, LayerChangeReachesQueriesByTheNextStep) {
    plat::PhysicsLayers& layers = engine.physics().layers();
    const int food = layers.define("Food");
    const Vec2 at = item->position().xy();
    EXPECT_FALSE(foundAt(at, 0.05f, plat::PhysicsLayers::bit(food)));
    item->setLayer(food);
    step();
    EXPECT_TRUE(foundAt(at, 0.05f, plat::PhysicsLayers::bit(food)));
    EXPECT_FALSE(foundAt(at, 0.05f, plat::PhysicsLayers::bit(0)));
}

TEST_F(ColliderSync, MovedWhileHiddenIsFoundWhereItIsWhenShown) {
    item->setActive(false);
    item->setLocalPosition({7, 0, 0});
    step();
    EXPECT_FALSE(foundAt({7, 0}));
    holder->setLocalPosition({0, 1, 0});
    item->setActive(true);
    step();
    EXPECT_TRUE(foundAt({7, 1}));
    EXPECT_FALSE(foundAt({1, 0}));
}

TEST_F(ColliderSync, DestroyedAfterAMoveInTheSameFrameLeavesNothingBehind) {
    item->setLocalPosition({4, 0, 0});
    engine.destroy(item);
    step();
    step();
    EXPECT_FALSE(foundAt({4, 0}));
    EXPECT_FALSE(foundAt({1, 0}));
    // A parent moved after its child's collider is gone must not reach the freed collider.
    holder->setLocalPosition({2, 2, 0});
    step();
}

// A sensor with a sync tolerance follows small moves lazily, yet its contacts still count; the
// body catches up on a larger move and sits exactly on its object once the tolerance is gone.
TEST_F(ColliderSync, ToleranceLetsTheBodyTrailSmallMovesWithoutLosingContacts) {
    struct Toucher : plat::Component {
        int touches = 0;
        void onTriggerStay(SceneObject&) override { ++touches; }
        void onTriggerEnter(SceneObject&) override { ++touches; }
    };
    SceneObject* spinner = engine.createObject("spinner");
    spinner->setLocalPosition({1, 0, 0});
    spinner->add<CircleCollider>(0.5f, BodyKind::Dynamic, false);
    auto* toucher = item->add<Toucher>();
    body->setSyncTolerance(0.1f);
    step();
    const Vec2 start = body->bodyPosition();
    struct Case { float moveX; bool bodyFollows; };
    const Case cases[] = {{0.05f, false}, {0.04f, false}, {0.05f, true}, {0.02f, false}};
    float x = 1;
    for (const Case& c : cases) {
        x += c.moveX;
        item->setLocalPosition({x, 0, 0});
        const int before = toucher->touches;
        step();
        if (c.bodyFollows) {
            EXPECT_NEAR(body->bodyPosition().x, x, 1e-5f) << "moved to " << x;
        } else {
            EXPECT_LE(std::fabs(body->bodyPosition().x - x), 0.1f + 1e-5f) << "moved to " << x;
            EXPECT_NE(body->bodyPosition().x, x) << "moved to " << x;
        }
        EXPECT_GT(toucher->touches, before) << "contact lost after a move to " << x;
    }
    EXPECT_NE(body->bodyPosition(), start);
    body->setSyncTolerance(0);
    step();
    EXPECT_EQ(body->bodyPosition(), item->position().xy());
}

TEST_F(ColliderSync, DrivenBodyWritesItsPlaceBackAndStaysSyncedWithoutGameMoves) {
    SceneObject* spinner = engine.createObject("spinner");
    spinner->setParent(arena);
    auto* solid = spinner->add<CircleCollider>(0.5f, BodyKind::Dynamic, false);
    step();
    solid->movePosition({0, -1.5f});
    step();
    EXPECT_NEAR(spinner->position().y, -1.5f, 1e-3f);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_NEAR(solid->bodyPosition().y, -1.5f, 1e-3f);
    EXPECT_NEAR(spinner->position().y, -1.5f, 1e-3f);
}

}  // namespace

// An object may hold more than one collider: each follows the object, and taking one away
// leaves the others following.
TEST_F(ColliderSync, EveryColliderOfAnObjectFollowsIt) {
    auto* second = item->add<CircleCollider>(0.25f, BodyKind::Static, true);
    auto* third = item->add<CircleCollider>(0.25f, BodyKind::Static, true);
    step();
    auto bodyAt = [&](const CircleCollider* c) { return c->bodyPosition(); };
    item->setLocalPosition({4, 0, 0});
    step();
    for (const CircleCollider* c : {body, second, third}) EXPECT_EQ(bodyAt(c), (Vec2{4, 0}));
    engine.destroy(body);  // the first one goes
    step();
    item->setLocalPosition({6, 1, 0});
    step();
    for (const CircleCollider* c : {second, third}) EXPECT_EQ(bodyAt(c), (Vec2{6, 1}));
}
