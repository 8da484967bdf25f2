// Free spin: presses speed the spinner up, letting go slows it down a step each frame, every
// fifth press pays 5 coins, and above 30 degrees per frame the button locks (and the count
// starts again) until it has slowed down. The scene is driven with a finger on the spinner.
#include "match/FreeModeLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneConfig.h"
#include "app/scenes/FreeModeScene.h"
#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiSystem.h"
#include "settings/StoreManager.h"

using app::SceneConfig;
using match::FreeModeLoop;
using match::GameManager;
using settings::StoreManager;

namespace {

struct FreeSpin {
    explicit FreeSpin(float startSpeed = 10, float reduceSpeed = 0.1f, int chosen = 0) {
        GameManager::resetStatics();
        GameManager::selectedFidgetIndex = chosen;
        SceneConfig::setOverride("FreeMode", {{"speed", startSpeed}, {"reduceSpeed", reduceSpeed}});
        engine.registerScene("FreeMode", 3, scenes::buildFreeMode);
        engine.registerScene("Menu", 1, [](plat::Engine&) {});
        engine.loadScene("FreeMode");
        engine.applyPendingLoad();
        engine.runFrame();
        loop = FreeModeLoop::mee;
    }
    ~FreeSpin() {
        SceneConfig::setOverride("FreeMode", nullptr);
        GameManager::resetStatics();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    plat::Vec2 centre() { return plat::canvasCentre(*engine.find("Fidget")); }
    void down() { engine.ui().handlePointer({plat::PointerPhase::Down, 0, centre()}); }
    void up() { engine.ui().handlePointer({plat::PointerPhase::Up, 0, centre()}); }
    /// A tap between two frames, then one frame.
    void tap() {
        down();
        up();
        frames(1);
    }
    /// `fingers` fingers tap the spinner together between two frames, then one frame.
    void tapTogether(int fingers) {
        for (int f = 0; f < fingers; ++f) engine.ui().handlePointer({plat::PointerPhase::Down, f, centre()});
        for (int f = 0; f < fingers; ++f) engine.ui().handlePointer({plat::PointerPhase::Up, f, centre()});
        frames(1);
    }
    bool locked() { return !engine.find("Fidget")->get<plat::UIButton>()->interactable; }

    plat::Engine engine{plat::EngineConfig{.headless = true, .seed = 5}};
    FreeModeLoop* loop = nullptr;
};

TEST(FreeModeLoop, EveryFifthPressPaysFiveCoins) {
    FreeSpin spin(10, 0);
    for (int i = 1; i <= 4; ++i) spin.tap();
    EXPECT_EQ(StoreManager::GetCoins(), 0) << "four presses earn nothing";
    EXPECT_EQ(spin.loop->tapCount, 4);
    spin.tap();
    EXPECT_EQ(StoreManager::GetCoins(), 5);
    EXPECT_EQ(spin.loop->tapCount, 0);
    for (int i = 0; i < 10; ++i) spin.tap();
    EXPECT_EQ(StoreManager::GetCoins(), 15);
    EXPECT_FLOAT_EQ(spin.loop->speed, 10 + 15 * 0.5f);
}

// Several fingers in one frame carry the count past five: the payout takes five and keeps the
// rest, so every fifth press pays however the presses arrive.
TEST(FreeModeLoop, PressesThatArriveTogetherStillPayEveryFifth) {
    struct Case {
        std::vector<int> fingersPerFrame;
        int coins;
        int tapCount;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 2}, 5, 1},
        {{1, 1, 1, 1, 2, 1, 1, 1}, 5, 4},
        {{1, 1, 1, 1, 2, 1, 1, 1, 1}, 10, 0},
        {{1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 15, 1},  // ten more presses after the pair
        {{2, 2, 1}, 5, 0},
        {{2, 2, 2}, 5, 1},
        {{5}, 5, 0},
        {{6, 4}, 10, 0},
        {{10}, 10, 0},
        {{3, 3, 3, 2}, 10, 1},
    };
    for (const Case& c : cases) {
        std::string frames;
        for (int n : c.fingersPerFrame) frames += std::to_string(n) + " ";
        SCOPED_TRACE("fingers per frame: " + frames);
        FreeSpin spin(10, 0);
        for (int n : c.fingersPerFrame) spin.tapTogether(n);
        EXPECT_EQ(StoreManager::GetCoins(), c.coins);
        EXPECT_EQ(spin.loop->tapCount, c.tapCount);
        EXPECT_FALSE(spin.locked());
    }
}

TEST(FreeModeLoop, AHeldSpinnerKeepsItsSpeedAndTurnsTwiceAFrame) {
    FreeSpin spin(10, 0.25f);
    spin.down();
    EXPECT_TRUE(spin.loop->check);
    const float speed = spin.loop->speed;
    const float before = spin.engine.find("Fidget")->localEuler().z;
    spin.frames(1);
    EXPECT_FLOAT_EQ(spin.loop->speed, speed);
    EXPECT_NEAR(spin.engine.find("Fidget")->localEuler().z, before - 2 * speed, 1e-3);
    spin.frames(30);
    EXPECT_FLOAT_EQ(spin.loop->speed, speed);
    // Letting go takes one step at the release and one every frame after.
    spin.up();
    EXPECT_FALSE(spin.loop->check);
    EXPECT_FLOAT_EQ(spin.loop->speed, speed - 0.25f);
    spin.frames(4);
    EXPECT_FLOAT_EQ(spin.loop->speed, speed - 5 * 0.25f);
    spin.frames(600);
    EXPECT_EQ(spin.loop->speed, 0) << "never below 0";
}

TEST(FreeModeLoop, AboveThirtyTheButtonLocksAndTheCountStartsAgain) {
    FreeSpin spin(28.6f, 0);
    spin.tap();
    spin.tap();  // 29.6, two presses counted
    EXPECT_FALSE(spin.locked());
    EXPECT_EQ(spin.loop->tapCount, 2);
    spin.tap();  // 30.1: locks, and the two earlier presses no longer count
    EXPECT_TRUE(spin.locked());
    EXPECT_EQ(spin.loop->tapCount, 0);
    EXPECT_EQ(spin.loop->previousSpeed, 0);
    spin.tap();
    EXPECT_NEAR(spin.loop->speed, 30.1f, 1e-4) << "a press while locked does nothing";
    EXPECT_EQ(spin.loop->tapCount, 0);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
}

TEST(FreeModeLoop, AFifthPressThatCrossesThirtyPaysNothing) {
    FreeSpin spin(27.9f, 0);
    for (int i = 0; i < 4; ++i) spin.tap();  // 29.9
    EXPECT_EQ(spin.loop->tapCount, 4);
    spin.tap();  // 30.4: the lock clears the count before the payout
    EXPECT_TRUE(spin.locked());
    EXPECT_EQ(StoreManager::GetCoins(), 0);
}

TEST(FreeModeLoop, AReleaseWhileLockedStillLetsItSlowDownAndUnlock) {
    FreeSpin spin(29.8f, 0.1f);
    spin.down();
    spin.frames(1);  // 30.3 held: locks under the finger
    EXPECT_TRUE(spin.locked());
    spin.up();
    EXPECT_FALSE(spin.loop->check);
    spin.frames(10);
    EXPECT_FALSE(spin.locked());
}

TEST(FreeModeLoop, ShowsTheChosenSpinnerAndTheBalanceAndItsBackControlGoesToTheMenu) {
    struct Case { int chosen; const char* picture; };
    for (const Case& c : {Case{3, "spinner/4"}, Case{0, "spinner/1"}, Case{99, "spinner/1"}}) {
        SCOPED_TRACE(c.chosen);
        FreeSpin spin(10, 0.1f, c.chosen);
        EXPECT_EQ(spin.engine.find("Fidget")->get<plat::UIImage>()->sprite.name, c.picture);
        EXPECT_EQ(spin.loop->coinsText->get<plat::UIText>()->text, "0");
        spin.engine.find("pause")->get<plat::UIButton>()->onClick();
        spin.frames(1);
        EXPECT_EQ(spin.engine.activeScene(), "Menu");
    }
}

}  // namespace
