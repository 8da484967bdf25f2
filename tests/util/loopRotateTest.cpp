/*
 * Runs the loopRotate component frame by frame in a headless engine and compares the object's
 * local Euler angles with hand-computed ones. Fixed frame time makes the frame count stand for
 * elapsed time, 60 frames to a second, so results don't depend on the machine's speed.
 */
#include "util/loopRotate.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

using util::loopRotate;

namespace {

// Expected angles follow speed * timeScale * frames / 60, negated for z and multiplied by
// directionY for y: 180 °/s over 30 frames gives z -90 and y 90.
struct SpinCase {
    const char* name;
    float speed;
    int directionY;
    int frames;
    float timeScale;
    float y, z;  // expected local rotation afterwards, degrees
};

TEST(loopRotateTest, SpinsClockwiseAtItsSpeedAndAboutYOnlyWhenAsked) {
    const std::vector<SpinCase> cases = {
        {"screen plane only", 90, 0, 60, 1, 0, -90},
        {"with y turn", 180, 1, 30, 1, 90, -90},
        {"reverse y turn", 45, -1, 60, 1, -45, -45},
        {"follows the time scale", 90, 1, 60, 0.5f, 45, -45},
        {"paused", 90, 1, 60, 0, 0, 0},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::Engine engine{{.headless = true, .fixedFrameTime = true}};
        plat::SceneObject* obj = engine.createObject("spinner");
        // The nonzero x shows that spinning preserves a tilt already on the object; starting from
        // 0 would hide a reset.
        obj->setLocalEuler({5, 0, 0});
        auto* spin = obj->add<loopRotate>();
        spin->speed = c.speed;
        spin->directionY = c.directionY;
        plat::Time::setTimeScale(c.timeScale);
        for (int f = 0; f < c.frames; ++f) engine.runFrame();
        EXPECT_EQ(obj->localEuler().x, 5);
        EXPECT_NEAR(obj->localEuler().y, c.y, 1e-2);
        EXPECT_NEAR(obj->localEuler().z, c.z, 1e-2);
    }
}

TEST(loopRotateTest, LongSpinsKeepTheAngleWithinOneTurn) {
    plat::Engine engine{{.headless = true, .fixedFrameTime = true}};
    plat::SceneObject* obj = engine.createObject("spinner");
    auto* spin = obj->add<loopRotate>();
    spin->speed = 400;
    spin->directionY = 1;
    for (int f = 0; f < 60 * 120; ++f) engine.runFrame();  // two minutes
    // One bound per axis is enough, since z only falls and y only rises here.
    EXPECT_GT(obj->localEuler().z, -360);
    EXPECT_LT(obj->localEuler().y, 360);
    // 400 °/s for 120 s is 133⅓ turns: a third of a turn past whole ones.
    EXPECT_NEAR(obj->localEuler().z, -120, 0.5);
    EXPECT_NEAR(obj->localEuler().y, 120, 0.5);
}

}  // namespace
