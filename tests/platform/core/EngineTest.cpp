// The engine's fixed order of life-cycle calls, delayed calls, routines, time and scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/internal/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace {

std::vector<std::string>* g_calls = nullptr;

class Recorder : public plat::Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { if (!quiet) note("fixedUpdate"); }
    void update() override { if (!quiet) note("update"); }
    void lateUpdate() override { if (!quiet) note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    bool quiet = false;

private:
    void note(const char* what) { if (g_calls) g_calls->push_back(name_ + "." + what); }
    std::string name_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    plat::Engine engine{plat::EngineConfig{}};
};

TEST_F(EngineTest, LifeCycleRunsInTheFixedOrder) {
    plat::SceneObject* a = engine.createObject("a");
    a->add<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    calls.clear();
    // The first frame of 1/60 s holds no physics step yet (0.0167 < 0.02).
    engine.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate"}));
    calls.clear();
    engine.runFrame();  // 0.0333 s: one step is due before the update
    EXPECT_EQ(calls, (std::vector<std::string>{"a.fixedUpdate", "a.update", "a.lateUpdate"}));
    calls.clear();
    engine.destroy(a);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.onDisable"}));
    engine.runFrame();
    EXPECT_EQ(calls.back(), "a.onDestroy");
    EXPECT_EQ(engine.find("a"), nullptr);
}

TEST_F(EngineTest, BuildDefersAwakeUntilTheLayoutIsComplete) {
    engine.beginBuild();
    plat::SceneObject* a = engine.createObject("a");
    a->add<Recorder>("a");
    plat::SceneObject* b = engine.createObject("b", a);
    b->add<Recorder>("b");
    EXPECT_TRUE(calls.empty());
    engine.endBuild();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "b.awake", "a.onEnable", "b.onEnable"}));
}

TEST_F(EngineTest, HiddenObjectsAwakeWhenFirstShownAndStartOnlyWhileActive) {
    plat::SceneObject* a = engine.createObject("a");
    a->setActive(false);
    auto* r = a->add<Recorder>("a");
    r->quiet = true;
    engine.runFrame();
    EXPECT_TRUE(calls.empty());
    a->setActive(true);
    engine.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.onEnable", "a.start"}));
    calls.clear();
    a->setActive(false);
    a->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.onDisable", "a.onEnable"}));
}

// A component whose update notes its name and then runs `act`, to change others mid-pass.
class Actor : public plat::Component {
public:
    explicit Actor(std::string name) : name_(std::move(name)) {}
    void update() override {
        if (g_calls) g_calls->push_back(name_);
        if (act) act();
    }
    std::function<void()> act;

private:
    std::string name_;
};

TEST_F(EngineTest, UpdatesFollowCreationOrderHoweverComponentsSleepAndWake) {
    std::vector<Actor*> actors;
    std::vector<plat::SceneObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        objects.push_back(engine.createObject(name));
        actors.push_back(objects.back()->add<Actor>(name));
    }
    auto frame = [&] {
        calls.clear();
        engine.runFrame();
        return calls;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(frame(), (Names{"a", "b", "c", "d", "e"}));

    actors[1]->setEnabled(false);
    objects[3]->setActive(false);
    EXPECT_EQ(frame(), (Names{"a", "c", "e"}));
    // They wake in the reverse order, and c sleeps and wakes between two passes: the order is
    // still the order of creation.
    objects[3]->setActive(true);
    actors[1]->setEnabled(true);
    actors[2]->setEnabled(false);
    actors[2]->setEnabled(true);
    EXPECT_EQ(frame(), (Names{"a", "b", "c", "d", "e"}));

    // During a pass: a puts d to sleep and it is not called; b sends c to sleep and back, and c
    // is still called; c wakes the sleeping e, which is called from the next pass on.
    actors[4]->setEnabled(false);
    EXPECT_EQ(frame(), (Names{"a", "b", "c", "d"}));
    actors[0]->act = [&] { actors[3]->setEnabled(false); };
    actors[1]->act = [&] {
        actors[2]->setEnabled(false);
        actors[2]->setEnabled(true);
    };
    actors[2]->act = [&] { actors[4]->setEnabled(true); };
    EXPECT_EQ(frame(), (Names{"a", "b", "c"}));
    for (Actor* a : actors) a->act = nullptr;
    EXPECT_EQ(frame(), (Names{"a", "b", "c", "e"}));

    // A destroyed component leaves for good, whether it was awake or asleep.
    engine.destroy(actors[1]);
    engine.destroy(objects[3]);
    EXPECT_EQ(frame(), (Names{"a", "c", "e"}));
    EXPECT_EQ(frame(), (Names{"a", "c", "e"}));
}

TEST_F(EngineTest, PhysicsStepsFollowScaledTime) {
    plat::SceneObject* a = engine.createObject("a");
    a->add<Recorder>("a");
    for (int i = 0; i < 60; ++i) engine.runFrame();
    const auto steps = std::count(calls.begin(), calls.end(), "a.fixedUpdate");
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
    calls.clear();
    plat::Time::setTimeScale(0);
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.fixedUpdate"), 0);
    EXPECT_NEAR(engine.clock().unscaledTime, 1.5, 1e-9);
    EXPECT_NEAR(engine.clock().time, 1.0, 1e-9);
}

class Caller : public plat::Component {
public:
    int fired = 0;
    int repeats = 0;
};

// Holds stop game time whatever the time scale says, and leave the time scale to the game: a
// game that paused itself meanwhile stays paused when the last hold goes.
TEST_F(EngineTest, TimeHoldsStopGameTimeAndLeaveTheTimeScaleToTheGame) {
    plat::SceneObject* a = engine.createObject("a");
    a->add<Recorder>("a");
    auto steps = [&](int frames) {
        calls.clear();
        for (int i = 0; i < frames; ++i) engine.runFrame();
        return std::count(calls.begin(), calls.end(), "a.fixedUpdate");
    };
    EXPECT_EQ(steps(60), 50);

    engine.holdTime("advert");
    engine.holdTime("advert");  // the same reason once
    const double time = engine.clock().time;
    EXPECT_EQ(steps(60), 0);
    EXPECT_EQ(engine.clock().time, time);
    EXPECT_EQ(plat::Time::deltaTime(), 0.0f);
    EXPECT_EQ(plat::Time::timeScale(), 1.0f) << "the game's own scale reads as it was";
    EXPECT_GT(plat::Time::unscaledDeltaTime(), 0.0f);

    engine.holdTime("other");
    engine.releaseTime("advert");
    EXPECT_EQ(steps(30), 0) << "another reason still holds";
    EXPECT_EQ(engine.timeHolds(), (std::set<std::string>{"other"}));

    plat::Time::setTimeScale(0);  // the game pauses itself behind the hold
    engine.releaseTime("other");
    engine.releaseTime("other");  // not held: nothing happens
    EXPECT_FALSE(engine.timeHeld());
    EXPECT_EQ(steps(30), 0) << "the game's own pause outlasts the hold";
    plat::Time::setTimeScale(1);
    EXPECT_EQ(steps(60), 50);
    EXPECT_NEAR(engine.clock().time - time, 1.0, 1e-9);
}

// A delayed call and a routine on game time wait out a hold; one on unscaled time does not.
TEST_F(EngineTest, TimeHoldsStopDelayedCallsAndScaledTweensOnly) {
    plat::SceneObject* o = engine.createObject("o");
    auto* c = o->add<Caller>();
    c->invoke("ring", 0.5f, [c] { c->fired++; });
    plat::Tween::moveLocalX(o, 10, 1.0f);
    plat::SceneObject* u = engine.createObject("u");
    plat::Tween::moveLocalX(u, 10, 1.0f).unscaled();
    engine.holdTime("advert");
    for (int i = 0; i < 120; ++i) engine.runFrame();
    EXPECT_EQ(c->fired, 0);
    EXPECT_EQ(o->position().x, 0.0f);
    EXPECT_EQ(u->position().x, 10.0f);
    engine.releaseTime("advert");
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_EQ(c->fired, 1);
    EXPECT_NEAR(o->position().x, 5.0f, 0.2f);
}

TEST_F(EngineTest, DelayedCallsRunOnceOnTimeAndCancelByName) {
    auto* c = engine.createObject("c")->add<Caller>();
    c->invoke("ring", 0.5f, [c] { c->fired++; });
    c->invoke("other", 0.5f, [c] { c->fired += 100; });
    EXPECT_TRUE(c->isInvoking("ring"));
    c->cancelInvoke("other");
    EXPECT_FALSE(c->isInvoking("other"));
    for (int i = 0; i < 29; ++i) engine.runFrame();  // 0.483 s
    EXPECT_EQ(c->fired, 0);
    engine.runFrame();  // 0.5 s
    EXPECT_EQ(c->fired, 1);
    EXPECT_FALSE(c->isInvoking("ring"));
    for (int i = 0; i < 60; ++i) engine.runFrame();
    EXPECT_EQ(c->fired, 1);
}

// Frames with nothing due skip the calls; whatever is scheduled or cancelled in between, each
// call still runs in the frame of its due time, in due order.
TEST_F(EngineTest, DelayedCallsRunOnTimeWhateverIsScheduledOrCancelledBetween) {
    auto* c = engine.createObject("c")->add<Caller>();
    std::vector<std::string> ran;
    auto at = [&](const std::string& what) { return [&ran, what] { ran.push_back(what); }; };
    c->invoke("late", 1.0f, at("late"));
    c->invoke("first", 0.2f, at("first"));
    for (int i = 0; i < 6; ++i) engine.runFrame();  // 0.1 s
    c->cancelInvoke("first");                       // the earliest goes: the later still runs
    c->invoke("sooner", 0.3f, at("sooner"));        // due at 0.4 s, before "late"
    c->invoke("chained", 0.4f, [&, c] { ran.push_back("chained"); c->invoke("next", 0.1f, at("next")); });
    struct Check { int frames; std::vector<std::string> expected; };
    const Check checks[] = {
        {17, {}},                                   // 0.383 s
        {1, {"sooner"}},                            // 0.4 s
        {6, {"sooner", "chained"}},                 // 0.5 s
        {6, {"sooner", "chained", "next"}},         // 0.6 s
        {23, {"sooner", "chained", "next"}},        // 0.983 s
        {1, {"sooner", "chained", "next", "late"}}, // 1.0 s
    };
    for (const Check& k : checks) {
        for (int i = 0; i < k.frames; ++i) engine.runFrame();
        EXPECT_EQ(ran, k.expected) << "at frame " << engine.clock().frameCount;
    }
}

// Opponents re-arm a timeout each time they choose a target: many components cancelling and
// scheduling again, frame after frame. Only each one's last arming runs, on time.
TEST_F(EngineTest, ReArmedTimeoutsRunOnlyTheirLastArming) {
    constexpr int kCallers = 40;
    std::vector<Caller*> callers;
    for (int i = 0; i < kCallers; ++i) callers.push_back(engine.createObject("c")->add<Caller>());
    std::vector<double> firedAt(kCallers, -1);
    std::vector<int> fired(kCallers, 0);
    std::vector<double> armedAt(kCallers, 0);
    for (int frame = 0; frame < 90; ++frame) {
        for (int i = 0; i < kCallers; ++i) {
            if (frame > 30 + i) continue;  // each stops re-arming at another frame
            Caller* c = callers[static_cast<std::size_t>(i)];
            c->cancelInvoke("timeout");
            armedAt[static_cast<std::size_t>(i)] = engine.clock().time;
            c->invoke("timeout", 0.25f, [&, i] {
                fired[static_cast<std::size_t>(i)]++;
                firedAt[static_cast<std::size_t>(i)] = engine.clock().time;
            });
        }
        engine.runFrame();
    }
    for (int i = 0; i < kCallers; ++i) {
        EXPECT_EQ(fired[static_cast<std::size_t>(i)], 1) << "caller " << i;
        EXPECT_NEAR(firedAt[static_cast<std::size_t>(i)], armedAt[static_cast<std::size_t>(i)] + 0.25, 1.0 / 60 + 1e-9)
            << "caller " << i;
    }
    EXPECT_EQ(engine.scheduler().callCount(), 0u);
}

TEST_F(EngineTest, RepeatingCallsKeepTheirRateAndDieWithTheComponent) {
    plat::SceneObject* o = engine.createObject("c");
    auto* c = o->add<Caller>();
    int repeats = 0;
    c->invokeRepeating("tick", 1.0f, 1.0f, [&repeats] { repeats++; });
    for (int i = 0; i < 60 * 3 + 1; ++i) engine.runFrame();
    EXPECT_EQ(repeats, 3);
    // Disabling keeps delayed calls; destroying ends them.
    c->setEnabled(false);
    for (int i = 0; i < 60; ++i) engine.runFrame();
    EXPECT_EQ(repeats, 4);
    engine.destroy(o);
    for (int i = 0; i < 120; ++i) engine.runFrame();
    EXPECT_EQ(repeats, 4);
}

plat::Routine countSeconds(std::vector<double>& stamps) {
    stamps.push_back(plat::Time::time());
    co_await plat::nextFrame();
    stamps.push_back(plat::Time::time());
    co_await plat::seconds(1.0f);
    stamps.push_back(plat::Time::time());
    co_await plat::seconds(1.0f);
    stamps.push_back(plat::Time::time());
}

TEST_F(EngineTest, RoutinesWaitOnScaledTimeAndStopWithTheirComponent) {
    plat::SceneObject* o = engine.createObject("r");
    auto* c = o->add<Caller>();
    std::vector<double> stamps;
    c->startRoutine(countSeconds(stamps));
    ASSERT_EQ(stamps.size(), 1u);  // ran at once up to the first wait
    engine.runFrame();
    ASSERT_EQ(stamps.size(), 2u);
    for (int i = 0; i < 60; ++i) engine.runFrame();
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_GE(stamps[2] - stamps[1], 1.0 - 1e-9);
    c->setEnabled(false);  // stops the routine for good
    c->setEnabled(true);
    for (int i = 0; i < 120; ++i) engine.runFrame();
    EXPECT_EQ(stamps.size(), 3u);
}

TEST_F(EngineTest, SceneLoadReplacesObjectsButKeepsKeptOnes) {
    int builds = 0;
    engine.registerScene("One", 0, [&](plat::Engine& e) { e.createObject("fromOne"); builds++; });
    engine.registerScene("Two", 1, [&](plat::Engine& e) { e.createObject("fromTwo"); builds++; });
    std::vector<std::string> notices;
    engine.onSceneLoaded([&](const std::string& s) { notices.push_back(s); });
    ASSERT_TRUE(engine.loadScene("One"));
    engine.runFrame();
    plat::SceneObject* keeper = engine.createObject("keeper");
    keeper->keepAcrossLoads();
    engine.loadScene(1);
    EXPECT_NE(engine.find("fromOne"), nullptr);  // the load takes effect at the end of the frame
    engine.runFrame();
    EXPECT_EQ(engine.find("fromOne"), nullptr);
    EXPECT_NE(engine.find("fromTwo"), nullptr);
    EXPECT_NE(engine.find("keeper"), nullptr);
    EXPECT_EQ(engine.activeScene(), "Two");
    EXPECT_EQ(engine.loadedScenes(), (std::vector<std::string>{"Two", "DontDestroyOnLoad"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"One", "Two"}));
    EXPECT_FALSE(engine.loadScene("Nowhere"));
}

TEST_F(EngineTest, RefTurnsNullWhenItsTargetIsDestroyed) {
    plat::SceneObject* o = engine.createObject("o");
    plat::Ref<plat::SceneObject> ref(o);
    EXPECT_TRUE(ref);
    engine.destroy(o);
    EXPECT_FALSE(ref);
    engine.runFrame();
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, TransformsComposeThroughParents) {
    plat::SceneObject* parent = engine.createObject("p");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalEuler({0, 0, 90});
    parent->setLocalScale(2);
    plat::SceneObject* child = engine.createObject("c", parent);
    child->setLocalPosition({1, 0, 0});
    const plat::Vec3 w = child->position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    child->setPosition({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-5);
    EXPECT_NEAR(child->position().y, 0, 1e-5);
    child->setParent(nullptr);  // keeps the world position
    EXPECT_NEAR(child->localPosition().x, 0, 1e-5);
}

// An object's sibling index is its place among its parent's children (a root's among the
// roots, the scene's before the kept ones) after every change to either list.
TEST_F(EngineTest, SiblingIndicesFollowEveryChangeOfTheirLists) {
    plat::SceneObject* parent = engine.createObject("parent");
    std::vector<plat::SceneObject*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(engine.createObject("kid", parent));
    plat::SceneObject* other = engine.createObject("other");
    auto expectPlaces = [&](const char* after) {
        SCOPED_TRACE(after);
        for (std::size_t i = 0; i < parent->children().size(); ++i)
            EXPECT_EQ(parent->children()[i]->siblingIndex(), i);
        const std::vector<plat::SceneObject*> roots = engine.roots();
        for (std::size_t i = 0; i < roots.size(); ++i) EXPECT_EQ(roots[i]->siblingIndex(), i);
    };
    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    const Step steps[] = {
        {"creation", [] {}},
        {"the last moved first", [&] { kids[3]->setSiblingIndex(0); }},
        {"one taken to another parent", [&] { kids[1]->setParent(other); }},
        {"one brought back, last", [&] { kids[1]->setParent(parent); }},
        {"one destroyed", [&] { engine.destroy(kids[0]); engine.runFrame(); }},
        {"a root kept across loads, after the scene's", [&] { parent->keepAcrossLoads(); }},
        {"a new root", [&] { engine.createObject("late"); }},
    };
    for (const Step& s : steps) {
        s.apply();
        expectPlaces(s.change);
    }
}

}  // namespace

namespace {

// A scene load right after a build, before any frame ran, frees components that never
// started; nothing may still try to start them.
TEST(EngineLoads, ALoadBeforeTheFirstFrameForgetsComponentsThatNeverStarted) {
    plat::Engine engine{plat::EngineConfig{}};
    int starts = 0;
    struct Starter : plat::Component {
        int* count = nullptr;
        void start() override { ++*count; }
    };
    engine.registerScene("A", 0, [&](plat::Engine& e) { e.createObject("a")->add<Starter>()->count = &starts; });
    engine.registerScene("B", 1, [&](plat::Engine& e) { e.createObject("b")->add<Starter>()->count = &starts; });
    engine.loadScene("A");
    engine.applyPendingLoad();
    engine.loadScene("B");
    engine.applyPendingLoad();  // frees the first scene's component before its start
    engine.runFrame();
    EXPECT_EQ(starts, 1);
    EXPECT_NE(engine.find("b"), nullptr);
}

}  // namespace
