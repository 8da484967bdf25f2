// The pages' own rules that a match rarely shows exactly: the challenge result lines, the
// continue countdown for every stretch of the ring, and the continue timer opening the result
// page exactly once (also when the player declines first).
#include <gtest/gtest.h>

#include <string>

#include "pages/ResultPage.h"
#include "pages/ResumePage.h"
#include "pages/TargetCompletePop.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

using pages::ResultPage;
using pages::ResumePage;
using pages::TargetCompletePop;

namespace {

// Calls the static resultText directly, so no engine or page is needed. Kind 1 reads only the
// seconds, 2 only the mass and 3 only the kills; any other kind, here 0 and 4, gives an empty
// line.
TEST(TargetCompletePop, ResultLineByChallengeKind) {
    struct Case {
        int kind;
        int mass;
        int kills;
        float seconds;
        const char* text;
    };
    // The time drops the fraction instead of rounding: 75.9 s counts as 75 = 1 × 60 + 15, so
    // 01:15, and 59.99 s stays 00:59. Minutes are padded to two digits but never roll over into
    // hours: 6000 s is 100:00.
    const Case cases[] = {
        {1, 0, 0, 75.9f, "Time : 01:15"},
        {1, 0, 0, 30.0f, "Time : 00:30"},
        {1, 0, 0, 59.99f, "Time : 00:59"},
        {1, 0, 0, 0.0f, "Time : 00:00"},
        {1, 0, 0, 600.5f, "Time : 10:00"},
        {1, 0, 0, 6000.0f, "Time : 100:00"},
        {2, 57, 3, 12.0f, "Size : 57"},
        {3, 57, 3, 12.0f, "Kills : 3"},
        {0, 57, 3, 12.0f, ""},
        {4, 57, 3, 12.0f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetCompletePop::resultText(c.kind, c.mass, c.kills, c.seconds), c.text)
            << "kind " << c.kind << " at " << c.seconds << " s";
}

// A continue page and a result page on a canvas, as the match lays them out (no kit).
struct PagesRig {
    // The engine owns the scene objects; the pointers below only borrow them and are valid as long
    // as the rig lives.
    plat::Engine engine;
    ResumePage* resume = nullptr;
    ResultPage* result = nullptr;
    plat::SceneObject* timeCount = nullptr;
    plat::SceneObject* ring = nullptr;

    PagesRig() {
        // The pages get their text, ring and panel before endBuild, so these are in place when the
        // first frame runs. That frame belongs to the setup: the tests expect both pages hidden
        // after it.
        engine.beginBuild();
        plat::SceneObject* canvas = build::canvas(engine, "Canvas", 0);
        plat::SceneObject* r = build::panel(engine, "ResumePage", canvas, {}, {1280, 720});
        resume = r->add<ResumePage>();
        timeCount = build::text(engine, "timeCount", r, {}, {100, 100}, "", 40, plat::Color::white());
        ring = build::image(engine, "timerRing", r, {}, {100, 100}, "ui/ring");
        resume->timeCount = timeCount;
        resume->timerRing = ring;
        result = build::panel(engine, "ResultPage", canvas, {}, {1280, 720})->add<ResultPage>();
        result->popUp = build::panel(engine, "popUp", &result->object(), {}, {720, 540});
        engine.endBuild();
        engine.runFrame();
    }
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product just
    // under a whole number does not lose one; 1.95 s is 117 frames.
    void runSeconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.runFrame();
    }
    std::string countdown() const { return timeCount->get<plat::UIText>()->text; }
};

// Drives FillBar by hand, without opening the page or running the timer. The expected texts fit 5
// less the whole part of value × 5: 0.19 gives 0.95, still "5", while 0.2 reaches 1 and shows "4".
// Only a full ring shows "0".
TEST(ResumePage, CountdownFollowsTheRing) {
    struct Case {
        float value;
        const char* shown;
    };
    const Case cases[] = {{0.0f, "5"}, {0.19f, "5"}, {0.2f, "4"}, {0.5f, "3"}, {0.79f, "2"},
                          {0.8f, "1"}, {0.999f, "1"}, {1.0f, "0"}};
    PagesRig rig;
    for (const Case& c : cases) {
        rig.resume->FillBar(c.value);
        EXPECT_EQ(rig.countdown(), c.shown) << c.value;
        EXPECT_FLOAT_EQ(rig.ring->get<plat::UIImage>()->fillAmount, c.value);
    }
}

TEST(ResumePage, BothPagesStartHiddenAndTheTimerEndsOnceAfterItsDelayAndFiveSeconds) {
    PagesRig rig;
    EXPECT_FALSE(rig.resume->object().activeSelf());
    EXPECT_FALSE(rig.result->object().activeSelf());
    ASSERT_EQ(ResultPage::mee, rig.result);
    // Taken before Open, so that lines logged earlier, by other tests too, are not counted.
    const auto seq = plat::log::nextSeq();
    rig.resume->Open();
    EXPECT_TRUE(rig.resume->object().activeSelf());
    rig.runSeconds(1.95);
    EXPECT_EQ(rig.countdown(), "5") << "5 for two seconds";
    // Now 6.15 s after Open: past the one-second delay and the five seconds of the ring, with a
    // small margin.
    rig.runSeconds(4.2);
    EXPECT_EQ(rig.countdown(), "0");
    EXPECT_FALSE(rig.resume->timerRunning());
    int gameOver = 0;
    for (const auto& line : plat::log::since(seq)) gameOver += line.text == "---Open GameOverpage";
    EXPECT_EQ(gameOver, 1);
}

TEST(ResumePage, NoThanksStopsTheTimerSoTheResultPageOpensOnce) {
    PagesRig rig;
    const auto seq = plat::log::nextSeq();
    rig.resume->Open();
    rig.runSeconds(2.5);
    rig.resume->NoThanksClick();
    EXPECT_TRUE(rig.result->object().activeSelf());
    EXPECT_FALSE(rig.resume->timerRunning());
    const std::string frozen = rig.countdown();
    // Once in, the page stands still: a second opening would slide its panel in again.
    rig.runSeconds(1);
    const plat::Vec3 panel = rig.result->popUp->localPosition();
    // Twenty steps of 0.2 s after the second above reach 7.5 s from Open, beyond the 6 s at which
    // a timer still running would have ended.
    for (int i = 0; i < 20; ++i) {
        rig.runSeconds(0.2);
        ASSERT_EQ(rig.result->popUp->localPosition(), panel) << "the stopped timer opened the page again";
    }
    EXPECT_EQ(rig.countdown(), frozen);
    int gameOver = 0;
    for (const auto& line : plat::log::since(seq)) gameOver += line.text == "---Open GameOverpage";
    // This line is logged when the timer runs out, not when the player declines, so zero here goes
    // with an open result page.
    EXPECT_EQ(gameOver, 0);
}

TEST(ResumePage, AfterTheContinueOpenKeepsThePageHidden) {
    PagesRig rig;
    rig.resume->Open();
    // Grants the continue directly, in the same frame as Open. The page must remember it, as the
    // second Open has to leave the page hidden.
    rig.resume->Reward(true);
    EXPECT_FALSE(rig.resume->object().activeSelf());
    EXPECT_FALSE(rig.resume->timerRunning());
    rig.resume->Open();
    EXPECT_FALSE(rig.resume->object().activeSelf());
}

}  // namespace
