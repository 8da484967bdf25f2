/*
 * Runs the scale pulse frame by frame and compares the object's scale with the values expected at
 * chosen moments. The pulse moves from the configured factors towards the scale the object already
 * had, changing x and y and leaving z alone. Frames last a fixed 1/60 s, so frame counts translate
 * directly into seconds.
 */
#include "util/ScaleObj.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

using util::ScaleObj;

namespace {

class ScaleObjTest : public ::testing::Test {
protected:
    plat::Engine engine{{.headless = true, .fixedFrameTime = true}};
    // Declared after engine because its initializer uses it.
    plat::SceneObject* obj = engine.createObject("pulse");
};

TEST_F(ScaleObjTest, DefaultsBreatheBetweenNinetyAndHundredPercentOneSecondEachWay) {
    obj->add<ScaleObj>();
    // Both start outside the pulse's range, so the first frame replaces them.
    float lo = 10, hi = 0;
    for (int f = 1; f <= 240; ++f) {
        engine.runFrame();
        const plat::Vec3 s = obj->localScale();
        ASSERT_EQ(s.x, s.y);
        ASSERT_EQ(s.z, 1);  // depth keeps the object's own value
        lo = std::min(lo, s.x);
        hi = std::max(hi, s.x);
        if (f == 60) {
            EXPECT_NEAR(s.x, 1.0f, 1e-3);  // one leg: grown to full size
        } else if (f == 120) {
            EXPECT_NEAR(s.x, 0.9f, 1e-3);  // back again
        } else if (f == 150) {
            // Halfway through the third leg, midway between 0.9 and 1.
            EXPECT_NEAR(s.x, 0.95f, 1e-3);
        }
    }
    EXPECT_NEAR(lo, 0.9f, 2e-3);
    EXPECT_NEAR(hi, 1.0f, 2e-3);
    // The looser checks above show that both ends are reached; these show that neither is overshot
    // beyond rounding.
    EXPECT_GE(lo, 0.9f - 1e-5f);
    EXPECT_LE(hi, 1.0f + 1e-5f);
}

TEST_F(ScaleObjTest, SettingsShapeThePulseTowardsTheObjectsOwnScale) {
    obj->setLocalScale({2, 3, 1});
    auto* pulse = obj->add<ScaleObj>();
    pulse->_xx = 1;
    pulse->_yy = 1;
    pulse->_time = 0.5f;
    pulse->_delay = 0.5f;
    pulse->_looptype = plat::LoopType::None;
    for (int f = 0; f < 29; ++f) engine.runFrame();
    EXPECT_EQ(obj->localScale(), plat::Vec3(2, 3, 1));  // waits out its delay at its own scale
    // Frame 45 is 0.75 s, so 0.25 s of the 0.5 s leg has passed after the delay. Halfway, x from 1
    // to 2 gives 1.5 and y from 1 to 3 gives 2.
    for (int f = 0; f < 16; ++f) engine.runFrame();
    EXPECT_NEAR(obj->localScale().x, 1.5f, 1e-2);
    EXPECT_NEAR(obj->localScale().y, 2.0f, 2e-2);
    for (int f = 0; f < 60; ++f) engine.runFrame();
    EXPECT_EQ(obj->localScale(), plat::Vec3(2, 3, 1));  // one leg only, ends on its own scale
    EXPECT_FALSE(plat::Tween::isTweening(obj));
}

}  // namespace
