// Named object pools: spawning, returning by hiding, growing, and the end of a scene.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/ObjectPool.h"

namespace {

// Counts the calls of makeDot, which lets a test tell a copy that is reused from one that is newly
// built.
int g_built = 0;

// Builds one copy for the pool under the parent it is given. The tag is set here, so reading it
// back from a spawned object shows that the object came through this builder.
plat::SceneObject* makeDot(plat::Engine& e, plat::SceneObject* parent) {
    ++g_built;
    plat::SceneObject* o = e.createObject("dot", parent);
    o->setTag("foodType2");
    return o;
}

class Pool : public ::testing::Test {
protected:
    // The counter is a global and outlives each test's fixture, so it has to be zeroed here or the
    // expected counts would depend on which tests ran before.
    Pool() { g_built = 0; }
    plat::Engine engine{plat::EngineConfig{.headless = true}};
};

TEST_F(Pool, SpawnShowsAHiddenCopyAndHidingReturnsIt) {
    plat::ObjectPool::registerPool("food_Die", makeDot, 3);
    // Registering builds the copies at once: all three exist before the first spawn.
    EXPECT_EQ(g_built, 3);
    EXPECT_EQ(plat::ObjectPool::available("food_Die"), 3);
    plat::SceneObject* a = plat::ObjectPool::spawn("food_Die");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->tag(), "foodType2");
    EXPECT_EQ(plat::ObjectPool::available("food_Die"), 2);
    // Hiding is the whole return step. The count goes from 2 back to 3 straight away, with no
    // frame run in between.
    a->setActive(false);
    EXPECT_EQ(plat::ObjectPool::available("food_Die"), 3);
    // All three copies, the returned one among them, serve again before anything new is built.
    std::set<plat::SceneObject*> again;
    // The set drops duplicates, so a size of 3 proves that three different copies were handed out.
    for (int i = 0; i < 3; ++i) again.insert(plat::ObjectPool::spawn("food_Die"));
    EXPECT_EQ(again.size(), 3u);
    EXPECT_TRUE(again.count(a));
    EXPECT_EQ(g_built, 3);
}

TEST_F(Pool, GrowsWhenEveryCopyIsInUse) {
    plat::ObjectPool::registerPool("food_Die", makeDot, 2);
    std::set<plat::SceneObject*> seen;
    // The first two spawns use the prebuilt copies and the other three each build one, so g_built
    // reaches 2 + 3 = 5. The pool's size counts copies in use as well as waiting ones.
    for (int i = 0; i < 5; ++i) seen.insert(plat::ObjectPool::spawn("food_Die"));
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(plat::ObjectPool::size("food_Die"), 5);
    EXPECT_EQ(g_built, 5);
}

TEST_F(Pool, UnknownPoolGivesNothing) {
    EXPECT_EQ(plat::ObjectPool::spawn("nothing"), nullptr);
    plat::ObjectPool::registerPool("food_Die", makeDot, 1);
    // Pool names are matched with regard to case, so this lower-case spelling finds no pool even
    // though "food_Die" exists.
    EXPECT_EQ(plat::ObjectPool::spawn("food_die"), nullptr);
    EXPECT_FALSE(plat::ObjectPool::hasPool("nothing"));
}

TEST_F(Pool, PoolsBelongToTheirScene) {
    // The pool is registered by the scene's own set-up function, so loading A a second time makes
    // it afresh.
    engine.registerScene("A", 0, [](plat::Engine&) { plat::ObjectPool::registerPool("food_Die", makeDot, 2); });
    engine.registerScene("B", 1, [](plat::Engine&) {});
    engine.loadScene("A");
    engine.runFrame();
    ASSERT_TRUE(plat::ObjectPool::hasPool("food_Die"));
    plat::SceneObject* fromA = plat::ObjectPool::spawn("food_Die");
    ASSERT_NE(fromA, nullptr);
    EXPECT_EQ(fromA->sceneName(), "A");

    engine.loadScene("B");
    engine.runFrame();
    EXPECT_FALSE(plat::ObjectPool::hasPool("food_Die"));
    EXPECT_EQ(plat::ObjectPool::spawn("food_Die"), nullptr);

    engine.loadScene("A");
    engine.runFrame();
    // The copy spawned on the first visit was never hidden, yet both copies are available: this is
    // a new, full pool and not the old one with 1 left.
    EXPECT_EQ(plat::ObjectPool::available("food_Die"), 2);
}

TEST(PoolAcrossEngines, ANewEngineStartsWithoutPools) {
    {
        // The pool calls are static and name no engine. The inner block ends the first engine
        // before the second is made, so pools that outlived their engine would show up below.
        plat::Engine first{plat::EngineConfig{.headless = true}};
        plat::ObjectPool::registerPool("food_Die", makeDot, 1);
        ASSERT_TRUE(plat::ObjectPool::hasPool("food_Die"));
    }
    plat::Engine second{plat::EngineConfig{.headless = true}};
    EXPECT_FALSE(plat::ObjectPool::hasPool("food_Die"));
}

}  // namespace

// Copies come back by being hidden, however game code treats them meanwhile: a copy shown
// again by other code, hidden twice or destroyed is never handed out twice or dead.
TEST_F(Pool, HandsOutOnlyHiddenLiveCopiesWhateverHappenedToThem) {
    plat::ObjectPool::registerPool("food_Die", makeDot, 4);
    engine.runFrame();
    std::vector<plat::SceneObject*> out;
    for (int i = 0; i < 4; ++i) out.push_back(plat::ObjectPool::spawn("food_Die"));
    engine.runFrame();
    out[0]->setActive(false);
    out[0]->setActive(true);  // shown again by other code: still in use
    out[1]->setActive(false);
    out[1]->setActive(true);
    out[1]->setActive(false);  // hidden twice: comes back once
    out[2]->setActive(false);
    engine.destroy(out[2]);  // hidden, then destroyed
    engine.runFrame();
    // Of the four copies, out[0] is showing, out[2] is destroyed and out[3] was never hidden,
    // which leaves out[1] as the one copy that can be served.
    plat::SceneObject* again = plat::ObjectPool::spawn("food_Die");
    EXPECT_EQ(again, out[1]);
    plat::SceneObject* fresh = plat::ObjectPool::spawn("food_Die");
    EXPECT_NE(fresh, out[0]);
    EXPECT_NE(fresh, out[1]);
    EXPECT_EQ(g_built, 5) << "nothing hidden was left, so one copy was built";
}

TEST_F(Pool, ACopyHiddenWhileThePoolWasHiddenStillComesBack) {
    plat::ObjectPool::registerPool("food_Die", makeDot, 2);
    engine.runFrame();
    plat::SceneObject* a = plat::ObjectPool::spawn("food_Die");
    plat::SceneObject* b = plat::ObjectPool::spawn("food_Die");
    engine.runFrame();
    // The pool's object is found by its name, so this test depends on the pool calling it
    // "ObjectPool".
    plat::SceneObject* pools = engine.find("ObjectPool");
    ASSERT_NE(pools, nullptr);
    pools->setActive(false);
    a->setActive(false);  // hidden while nothing of the pool shows
    pools->setActive(true);
    engine.runFrame();
    EXPECT_EQ(plat::ObjectPool::spawn("food_Die"), a);
    // b is still in use and a has just been taken, so this spawn has to build a third copy: 2 + 1
    // = 3.
    EXPECT_NE(plat::ObjectPool::spawn("food_Die"), b);
    EXPECT_EQ(g_built, 3);
}
