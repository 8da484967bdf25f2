/*
 * Drives tweens by running engine frames and compares the values they write at known frames. The
 * fixture's engine uses a fixed frame time and the checks count 60 frames to a second, so a
 * one-second linear tween is halfway after 30 frames and done after 60. Tweens are made through
 * static calls that are not given an engine, and their options are chained on the returned handle
 * before the next frame runs. Later groups cover loops, the time scale, stopping, destroyed
 * objects, colours and calls made while no engine exists.
 */
#include "platform/core/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Tintable.h"
#include "platform/core/Time.h"

namespace {

using plat::Color;
using plat::Ease;
using plat::LoopType;
using plat::SceneObject;
using plat::Tween;
using plat::TweenHandle;
using plat::Vec3;

// A colour-bearing component, as sprites and texts are.
class Swatch : public plat::Component, public plat::Tintable {
public:
    Color colour;
    Color tint() const override { return colour; }
    void setTint(Color c) override { colour = c; }
};

// A component without a colour, which colour tweens must leave alone.
class Plain : public plat::Component {};

class TweenTest : public ::testing::Test {
protected:
    // The fixed frame time makes a frame count stand for an exact span of time, however fast the
    // machine is. The engine is declared before obj because members are initialised in order and
    // obj is created by it.
    plat::Engine engine{{.headless = true, .fixedFrameTime = true}};
    SceneObject* obj = engine.createObject("thing");

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
};

// --- one-shot tweens of each kind -----------------------------------------------------------

struct DriveCase {
    // Serves both as the trace text of a failure and as the name of the object made for the case.
    const char* name;
    std::function<void(SceneObject*)> setUp;
    std::function<TweenHandle(SceneObject*)> make;  // 1 s, linear
    std::function<Vec3(SceneObject*)> read;
    // Compared within 1e-3, since the halfway value comes out of float arithmetic.
    Vec3 half;  // value after 0.5 s
    Vec3 end;   // value after 1 s, exactly
};

TEST_F(TweenTest, EachKindMovesHalfwayInHalfTheTimeAndLandsExactlyOnItsTarget) {
    // Each half value is the middle of start and target: the first case goes from 0.3 to 1.7 and
    // from 0.1 to -0.9, which gives 1.0 and -0.4. In the scale case the single number 0.9 sets all
    // three axes, so z runs from 0.9 to 1 and passes 0.95.
    const std::vector<DriveCase> cases = {
        {"move", [](SceneObject* o) { o->setLocalPosition({0.3f, 0.1f, 2}); },
         [](SceneObject* o) { return Tween::move(o, {1.7f, -0.9f, 2}, 1); },
         [](SceneObject* o) { return o->localPosition(); }, {1.0f, -0.4f, 2}, {1.7f, -0.9f, 2}},
        {"moveLocalX keeps y", [](SceneObject* o) { o->setLocalPosition({0.3f, 5, 0}); },
         [](SceneObject* o) { return Tween::moveLocalX(o, 1.7f, 1); },
         [](SceneObject* o) { return o->localPosition(); }, {1.0f, 5, 0}, {1.7f, 5, 0}},
        {"moveLocalY keeps x", [](SceneObject* o) { o->setLocalPosition({5, 0.3f, 0}); },
         [](SceneObject* o) { return Tween::moveLocalY(o, -0.7f, 1); },
         [](SceneObject* o) { return o->localPosition(); }, {5, -0.2f, 0}, {5, -0.7f, 0}},
        {"scale", [](SceneObject* o) { o->setLocalScale(0.9f); },
         [](SceneObject* o) { return Tween::scale(o, {1.3f, 1.1f, 1}, 1); },
         [](SceneObject* o) { return o->localScale(); }, {1.1f, 1.0f, 0.95f}, {1.3f, 1.1f, 1}},
        {"rotateZ", [](SceneObject* o) { o->setLocalEuler({0, 0, 10}); },
         [](SceneObject* o) { return Tween::rotateZ(o, 100, 1); },
         [](SceneObject* o) { return o->localEuler(); }, {0, 0, 55}, {0, 0, 100}},
    };
    for (const DriveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = engine.createObject(c.name);
        c.setUp(o);
        int completions = 0;
        // The callback holds a reference to a counter local to this loop pass. That works because
        // the tween finishes within the 70 frames run before the counter goes out of scope.
        TweenHandle h = c.make(o).onComplete([&] { ++completions; });
        frames(30);
        const Vec3 half = c.read(o);
        EXPECT_NEAR(half.x, c.half.x, 1e-3);
        EXPECT_NEAR(half.y, c.half.y, 1e-3);
        EXPECT_NEAR(half.z, c.half.z, 1e-3);
        EXPECT_TRUE(h.running());
        frames(30);
        // Exact equality: the last step has to land on the target itself, not on a sum of small
        // steps that comes close to it.
        EXPECT_EQ(c.read(o), c.end);
        EXPECT_FALSE(h.running());
        // Further frames show that a finished tween neither writes to the object nor calls
        // onComplete again.
        frames(10);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(c.read(o), c.end);
    }
}

TEST_F(TweenTest, MoveIsLocalByDefaultAndWorldOnRequest) {
    SceneObject* parent = engine.createObject("parent");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalScale(2);
    SceneObject* local = engine.createObject("local", parent);
    SceneObject* world = engine.createObject("world", parent);
    // With the parent at x = 10 and scale 2, a local x of 4 would be 18 in the world. The world
    // tween to 14 must therefore end at local (14 - 10) / 2 = 2.
    Tween::move(local, {4, 0, 0}, 0.5f);
    Tween::move(world, {14, 0, 0}, 0.5f).world();
    frames(30);
    EXPECT_EQ(local->localPosition(), Vec3(4, 0, 0));
    EXPECT_NEAR(world->position().x, 14, 1e-4);
    EXPECT_NEAR(world->localPosition().x, 2, 1e-4);
}

// --- from(), explicit starts and delays -----------------------------------------------------

TEST_F(TweenTest, FromJumpsToTheGivenValueWhenTheDelayEndsAndComesBack) {
    obj->setLocalPosition({5, 0, 0});
    // With from(), -10 becomes the start, and the end is the object's own y, here 0. Only y is
    // driven, so x keeps its 5 throughout.
    Tween::moveLocalY(obj, -10, 1).from().delay(0.5f);
    frames(29);
    EXPECT_EQ(obj->localPosition(), Vec3(5, 0, 0));  // untouched while waiting
    // The 30th frame ends the half-second delay and writes the start value. Another 30 frames
    // bring y halfway back, to -5.
    frames(1);
    EXPECT_NEAR(obj->localPosition().y, -10, 1e-3);
    frames(30);
    EXPECT_NEAR(obj->localPosition().y, -5, 1e-3);
    frames(30);
    EXPECT_EQ(obj->localPosition(), Vec3(5, 0, 0));
}

TEST_F(TweenTest, FromReadsTheEndWhenTheTweenStartsNotWhenItIsMade) {
    obj->setLocalPosition({1, 0, 0});
    Tween::move(obj, {0, 0, 0}, 1).from().delay(0.5f);
    frames(10);
    obj->setLocalPosition({3, 0, 0});  // moved during the delay: that is where it comes back to
    // 20 frames finish the delay of 30, and 60 more run the whole tween.
    frames(20 + 60);
    EXPECT_EQ(obj->localPosition(), Vec3(3, 0, 0));
}

TEST_F(TweenTest, ExplicitStartVectorIsUsedInsteadOfTheCurrentValue) {
    obj->setLocalScale(0.5f);
    // Given a vector, from() sets only the start and leaves {1, 1, 1} as the target. A quarter of
    // the way from 0 is 0.25, whereas starting at the current 0.5 would give 0.625.
    Tween::scale(obj, {1, 1, 1}, 1).from({0, 0, 0});
    frames(15);
    EXPECT_NEAR(obj->localScale().x, 0.25f, 1e-3);
    frames(45);
    EXPECT_EQ(obj->localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, ValueTweenDrivesItsNumberAndFromSwapsTheEnds) {
    std::vector<float> seen, swapped;
    Tween::value(2, 4, 1).onUpdate([&](float v) { seen.push_back(v); });
    Tween::value(2, 4, 1).from().onUpdate([&](float v) { swapped.push_back(v); });
    frames(60);
    // There is one update a frame and none for the starting moment, so index 29 holds the value
    // after 30 frames, the midpoint 3.
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_NEAR(seen[29], 3, 1e-3);
    EXPECT_EQ(seen.back(), 4);
    EXPECT_EQ(swapped.back(), 2);
    // The first update already comes one frame in, at about 4 - 2/60 = 3.97, hence the wide
    // tolerance.
    EXPECT_NEAR(swapped.front(), 4, 0.05);
}

TEST_F(TweenTest, ObjectTweensReportEasedProgressToOnUpdate) {
    std::vector<float> progress;
    // The callback of an object tween receives the eased share of the way, not the position: at
    // half time it gets 0.5 * 0.5 = 0.25 while x is at 25.
    Tween::moveLocalX(obj, 100, 1).ease(Ease::EaseInQuad).onUpdate([&](float p) { progress.push_back(p); });
    frames(60);
    ASSERT_EQ(progress.size(), 60u);
    EXPECT_NEAR(progress[29], 0.25f, 1e-3);
    EXPECT_EQ(progress.back(), 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndPushesTheEndBack) {
    int completions = 0;
    obj->setLocalPosition({0, 0, 0});
    Tween::moveLocalX(obj, 10, 1).delay(1).onComplete([&] { ++completions; });
    frames(59);
    EXPECT_EQ(obj->localPosition().x, 0);
    // Frame 90 is 60 frames of delay plus 30 of movement, so x is halfway. Completion is due at
    // frame 120, which the 29 + 1 split below pins to the exact frame.
    frames(31);
    EXPECT_NEAR(obj->localPosition().x, 5, 1e-2);
    frames(29);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(obj->localPosition().x, 10);
}

TEST_F(TweenTest, SpringOvershootsOnTheWayAndEndsOnTheTarget) {
    float highest = 0;
    Tween::moveLocalX(obj, 1, 1).ease(Ease::Spring).onUpdate([&](float) {
        highest = std::max(highest, obj->localPosition().x);
    });
    frames(60);
    // The margin of 0.05 keeps rounding just above 1 from passing as an overshoot.
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(obj->localPosition().x, 1);
}

// --- loops ----------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    LoopType type;
    // A leg is one run between the ends, so a ping-pong there and back counts as two.
    int legs;            // < 0 forever
    int checkFrame;
    float expected;      // value at checkFrame
    // Counted from the engine's first frame, at 60 frames a leg.
    int completeFrame;   // frame of the single onComplete call; 0: never
};

TEST(TweenLoops, LoopsRestartOrComeBackForTheirLegCount) {
    // In the first case frame 75 is 15 frames into the second leg, so the value is 15/60 = 0.25,
    // and three legs end at frame 180. The endless ping-pong at frame 630 has ten full legs behind
    // it and is halfway up the eleventh, at 0.5. With LoopType::None the leg count of 5 has no
    // effect, and the tween completes at frame 60.
    const std::vector<LoopCase> cases = {
        {"loop restarts", LoopType::Loop, 3, 75, 0.25f, 180},
        {"loop ends on the target", LoopType::Loop, 2, 120, 1, 120},
        {"ping-pong comes back", LoopType::PingPong, 2, 90, 0.5f, 120},
        {"ping-pong back leg", LoopType::PingPong, 2, 120, 0, 120},
        {"ping-pong odd legs end at the target", LoopType::PingPong, 3, 180, 1, 180},
        {"ping-pong forever", LoopType::PingPong, -1, 630, 0.5f, 0},
        {"loop forever", LoopType::Loop, -1, 615, 0.25f, 0},
        {"none is one leg", LoopType::None, 5, 60, 1, 60},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so its frame count can be compared with completeFrame
        // directly.
        plat::Engine local{{.headless = true, .fixedFrameTime = true}};
        // Lies outside the tween's range of 0 to 1, so a tween that never updates fails the check.
        float value = -1;
        int completions = 0, completedAt = 0;
        Tween::value(0, 1, 1).loop(c.type, c.legs).onUpdate([&](float v) { value = v; }).onComplete([&] {
            ++completions;
            completedAt = static_cast<int>(plat::Time::frameCount());
        });
        for (int f = 0; f < c.checkFrame; ++f) local.runFrame();
        EXPECT_NEAR(value, c.expected, 1e-3);
        // The longest finite case ends at frame 180, so these extra frames take every finite case
        // past its end and would reveal a second completion.
        for (int f = 0; f < 240; ++f) local.runFrame();
        if (c.completeFrame == 0) {
            EXPECT_EQ(completions, 0);
        } else {
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(completedAt, c.completeFrame);
        }
    }
}

TEST_F(TweenTest, EndlessPingPongStaysBetweenItsEnds) {
    obj->setLocalScale(1);
    // loop() without a leg count runs without end. A leg lasts 15 frames, so the 600 frames below
    // cover 40 legs and touch both ends many times.
    Tween::scale(obj, {2, 2, 2}, 0.25f).loop(LoopType::PingPong).ease(Ease::EaseInOutSine);
    float lo = 10, hi = 0;
    for (int f = 0; f < 600; ++f) {
        engine.runFrame();
        lo = std::min(lo, obj->localScale().x);
        hi = std::max(hi, obj->localScale().x);
    }
    EXPECT_NEAR(lo, 1, 1e-2);
    EXPECT_NEAR(hi, 2, 1e-2);
    EXPECT_TRUE(Tween::isTweening(obj));
}

// --- time base ------------------------------------------------------------------------------

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroWhileUnscaledOnesFinish) {
    SceneObject* other = engine.createObject("other");
    int scaledDone = 0, unscaledDone = 0;
    TweenHandle scaled = Tween::moveLocalX(obj, 10, 1).onComplete([&] { ++scaledDone; });
    TweenHandle unscaled = Tween::moveLocalX(other, 10, 1).unscaled().onComplete([&] { ++unscaledDone; });
    // Time stops only after both tweens are made, and the 90 frames that follow are more than the
    // unscaled one needs.
    plat::Time::setTimeScale(0);
    frames(90);
    EXPECT_EQ(obj->localPosition().x, 0);
    EXPECT_TRUE(scaled.running());
    EXPECT_EQ(other->localPosition().x, 10);
    EXPECT_EQ(unscaledDone, 1);
    plat::Time::setTimeScale(1);
    // The scaled tween made no progress during the pause, so it still needs its full 60 frames.
    frames(60);
    EXPECT_EQ(scaledDone, 1);
    EXPECT_FALSE(unscaled.running());
}

TEST_F(TweenTest, ScaledDelayWaitsOutAPause) {
    plat::Time::setTimeScale(0);
    Tween::moveLocalX(obj, 10, 0.5f).delay(0.5f);
    frames(120);
    EXPECT_EQ(obj->localPosition().x, 0);
    plat::Time::setTimeScale(2);
    // At double speed 30 frames carry one second of scaled time: half a second of delay and half a
    // second of movement. The 120 paused frames counted towards neither.
    frames(30);
    EXPECT_EQ(obj->localPosition().x, 10);
}

// --- stopping and destroying ----------------------------------------------------------------

TEST_F(TweenTest, StopAllStopsEveryTweenOfTheObjectWithoutCompleting) {
    SceneObject* other = engine.createObject("other");
    int completions = 0, otherDone = 0;
    Tween::moveLocalX(obj, 10, 1).onComplete([&] { ++completions; });
    // Still in its delay when stopAll runs at frame 30, so this covers tweens that are waiting as
    // well as those already moving.
    Tween::scale(obj, {3, 3, 3}, 1).delay(1).onComplete([&] { ++completions; });
    Tween::moveLocalX(other, 10, 1).onComplete([&] { ++otherDone; });
    frames(30);
    const float stoppedAt = obj->localPosition().x;
    Tween::stopAll(obj);
    EXPECT_FALSE(Tween::isTweening(obj));
    EXPECT_TRUE(Tween::isTweening(other));
    frames(90);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(obj->localPosition().x, stoppedAt);
    EXPECT_EQ(obj->localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(otherDone, 1);
}

TEST_F(TweenTest, StoppingOneHandleLeavesTheOthers) {
    int done = 0;
    TweenHandle a = Tween::moveLocalX(obj, 10, 1).onComplete([&] { ++done; });
    Tween::moveLocalY(obj, 10, 1).onComplete([&] { ++done; });
    // Stopped before any frame has run, so x never leaves 0 while the y tween carries on to 10.
    a.stop();
    a.stop();  // a second stop is harmless
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(obj->localPosition(), Vec3(0, 10, 0));
}

TEST_F(TweenTest, DestroyedObjectsTweensVanishWithoutCompleting) {
    SceneObject* child = engine.createObject("child", obj);
    int completions = 0;
    TweenHandle own = Tween::moveLocalX(obj, 10, 1).onComplete([&] { ++completions; });
    // The delay lasts 12 frames, so the child's tween is still waiting when its parent is
    // destroyed at frame 10.
    TweenHandle childs = Tween::alpha(child, 0, 1).delay(0.2f).onComplete([&] { ++completions; });
    frames(10);
    engine.destroy(obj);
    EXPECT_FALSE(own.running());  // gone as soon as the object is marked
    frames(1);
    EXPECT_FALSE(childs.running());
    // The tweens must leave the engine's own list, not merely report that they no longer run.
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
    frames(60);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ObjectDestroyedFromItsOwnTweenCallbackIsSafe) {
    int updates = 0;
    Tween::moveLocalX(obj, 10, 1).onUpdate([&](float) {
        // The fifth update destroys the object while its tween is being processed. The count has
        // to stay at 5, although the tween had 55 frames to go.
        if (++updates == 5) engine.destroy(obj);
    });
    frames(60);
    EXPECT_EQ(updates, 5);
}

TEST_F(TweenTest, CallbacksMayStartAndStopTweens) {
    // Many tweens made inside a completion call must not disturb the pass that is running.
    int chained = 0;
    Tween::value(0, 1, 0.1f).onComplete([&] {
        for (int i = 0; i < 100; ++i) Tween::value(0, 1, 0.1f).onComplete([&] { ++chained; });
        Tween::stopAll(obj);
    });
    Tween::moveLocalX(obj, 1, 1);
    // The outer tween ends after about 6 frames and the chained ones about 6 later, well within
    // 30. The one-second tween of obj would still be running by then, so the last check shows that
    // stopAll worked from inside a callback.
    frames(30);
    EXPECT_EQ(chained, 100);
    EXPECT_FALSE(Tween::isTweening(obj));
}

// --- colour tweens --------------------------------------------------------------------------

TEST_F(TweenTest, AlphaFadesEveryTintedComponentAndKeepsTheirColours) {
    auto* a = obj->add<Swatch>();
    auto* b = obj->add<Swatch>();
    obj->add<Plain>();
    a->colour = {1, 0, 0, 1};
    b->colour = {0, 0.5f, 1, 0.5f};
    Tween::alpha(obj, 0, 1);
    frames(30);
    EXPECT_NEAR(a->colour.a, 0.5f, 1e-3);
    // Each component fades from its own alpha: this one started at 0.5, so it is at 0.25 when the
    // other is at 0.5.
    EXPECT_NEAR(b->colour.a, 0.25f, 1e-3);
    frames(30);
    EXPECT_EQ(a->colour, (Color{1, 0, 0, 0}));
    EXPECT_EQ(b->colour, (Color{0, 0.5f, 1, 0}));
}

TEST_F(TweenTest, ColourTweensToTheTargetAndFromComesBack) {
    auto* s = obj->add<Swatch>();
    s->colour = Color::white();
    Tween::color(obj, {0, 0, 0, 1}, 0.5f);
    frames(30);
    EXPECT_EQ(s->colour, Color::black());
    // The 0 is now the start, and the way back leads to the present alpha of 1. After one of 30
    // frames alpha is 1/30.
    Tween::alpha(obj, 0, 0.5f).from();
    frames(1);
    EXPECT_NEAR(s->colour.a, 1.0f / 30, 1e-3);
    frames(29);
    EXPECT_EQ(s->colour, Color::black());
}

// --- no engine ------------------------------------------------------------------------------

TEST(TweenWithoutEngine, EverythingIsANoOp) {
    // Holds only if every engine of the tests before this one has cleared itself as the current
    // engine when destroyed.
    ASSERT_EQ(plat::Engine::current(), nullptr);
    // Every option must accept an invalid handle, so that game code can chain calls without
    // checking. An id of 0 marks such a handle.
    TweenHandle h = Tween::value(0, 1, 1).delay(1).ease(Ease::Spring).loop(LoopType::Loop).onComplete([] {});
    EXPECT_EQ(h.id(), 0u);
    EXPECT_FALSE(h.running());
    h.stop();
    Tween::stopAll(nullptr);
    EXPECT_FALSE(Tween::isTweening(nullptr));
}

TEST_F(TweenTest, NullObjectGivesAnInvalidHandle) {
    // The callback fails the test if it is ever called, and the 70 frames below outlast the
    // one-second duration.
    TweenHandle h = Tween::move(nullptr, {1, 1, 1}, 1).onComplete([] { FAIL(); });
    EXPECT_EQ(h.id(), 0u);
    frames(70);
}

}  // namespace
