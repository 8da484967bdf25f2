// The punch of a button's scale when it is pressed.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "util/ButtonAnimation.h"

using util::ButtonAnimation;

namespace {

// Sets up a button whose rest scale is 2, 2, 1, so a punch that wrongly settles to 1, 1, 1 is
// noticed. The click counter is assigned before the animation is added, because one onClick call
// must both count and punch; assigning it later would replace the whole handler.
class Punch : public ::testing::Test {
protected:
    Punch() {
        button = engine.createObject("playBtn");
        button->setLocalScale({2, 2, 1});
        ui = button->add<plat::UIButton>();
        ui->onClick = [this] { ++clicks; };
        anim = button->add<ButtonAnimation>();
        anim->valueX = 0.4f;
        anim->valueY = 0.2f;
        anim->timeValue = 0.5f;
        engine.runFrame();
    }
    /// Largest distance of the scale from (2, 2, 1) over `frames` frames.
    float largestSwing(int frames) {
        float swing = 0;
        for (int i = 0; i < frames; ++i) {
            engine.runFrame();
            swing = std::max(swing, (button->localScale() - plat::Vec3{2, 2, 1}).length());
        }
        return swing;
    }

    plat::Engine engine{plat::EngineConfig{.headless = true}};
    plat::SceneObject* button = nullptr;
    plat::UIButton* ui = nullptr;
    ButtonAnimation* anim = nullptr;
    int clicks = 0;
};

TEST_F(Punch, AClickPunchesAndSettlesBackWhileTheGameIsPaused) {
    plat::Time::setTimeScale(0);
    ui->onClick();
    EXPECT_EQ(clicks, 1);
    // The punch lasts 0.5 s, or 30 frames. The first 20 frames lie inside it and must show
    // movement; the next 20 run past its end.
    EXPECT_GT(largestSwing(20), 0.05f);
    largestSwing(20);
    EXPECT_EQ(button->localScale(), (plat::Vec3{2, 2, 1}));
}

// Presses come after 7 and 5 frames, well inside the 30-frame punch. Taking the momentary scale as
// the new rest scale would leave the button off its exact starting size.
TEST_F(Punch, ARepeatedPressRestartsFromTheRestScale) {
    ui->onClick();
    largestSwing(7);
    ui->onClick();
    largestSwing(5);
    ui->onClick();
    largestSwing(40);
    EXPECT_EQ(button->localScale(), (plat::Vec3{2, 2, 1}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(Punch, ADisabledAnimationLeavesTheScaleAlone) {
    anim->setEnabled(false);
    ui->onClick();
    EXPECT_EQ(largestSwing(20), 0.0f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
