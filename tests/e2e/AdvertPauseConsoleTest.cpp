// Full-screen adverts hold the game behind them, driven through the automation console: an
// interstitial at match start freezes the arena, the continue page's countdown waits out a
// rewarded video, the menu music pauses under an advert, and the game's own pause (its dialog,
// a lost focus) outlasts the advert's. Every session starts from the first scene so the
// advertising kit is there.
#include <gtest/gtest.h>

#include <string>

#include "ConsoleSession.h"
#include "ConsoleSteps.h"
#include "MatchMoves.h"

namespace {

using e2e::hasPage;
using e2e::textOf;
using e2e::heaviestOpponent;
using nlohmann::json;

constexpr double kSteerable = 1.5;  // the player's spinner is placed and steerable by then
constexpr int kFramesUnderAdvert = 100;  // the "show" answer's card closes itself after 2 s

// Boots the game, waits for the menu without an advert in the way, and loads a match against
// the computer; from then on full-screen adverts show when asked for.
void startMatch(ConsoleSession& game) {
    game.send({{"cmd", "network"}, {"online", true}});
    game.send({{"cmd", "ads"}, {"interstitial", "unavailable"}});
    game.wait(3.0);
    ASSERT_EQ(game.state()["scene"], "Menu");
    ASSERT_TRUE(game.send({{"cmd", "load"}, {"scene", "InGame"}})["ok"].get<bool>());
    game.wait(kSteerable);
    ASSERT_EQ(game.state()["scene"], "InGame");
    game.send({{"cmd", "ads"}, {"interstitial", "show"}});
}

// Puts the player's spinner, at half the mass, on the heaviest opponent until it is eaten.
void loseTheSpinner(ConsoleSession& game) { ASSERT_GE(e2e::loseToHeaviestOpponent(game), 0); }

json showAdvert(ConsoleSession& game, const std::string& kind) {
    return game.send({{"cmd", "ads"}, {"show", kind}});
}

// The player's spinner, much lighter, sits on the heaviest opponent when the interstitial comes:
// nothing moves and nothing is eaten while the card is up; right after it closes, the opponent
// eats the spinner, so the freeze was all that kept it alive.
TEST(AdvertPauseConsole, AnInterstitialAtMatchStartFreezesTheArena) {
    ConsoleSession game;
    startMatch(game);
    const json prey = heaviestOpponent(game);
    ASSERT_FALSE(prey.is_null());
    ASSERT_GE(prey["mass"].get<int>(), 2);
    game.send({{"cmd", "setmass"}, {"mass", 1}});
    game.send({{"cmd", "move"}, {"x", prey["position"][0]}, {"y", prey["position"][1]}});
    ASSERT_TRUE(showAdvert(game, "interstitial")["ok"].get<bool>());

    const json before = game.state();
    EXPECT_EQ(before["pausedBy"], json::array({"advert"}));
    game.step(kFramesUnderAdvert);
    const json under = game.state();
    EXPECT_EQ(under["pausedBy"], json::array({"advert"}));
    EXPECT_EQ(under["time"], before["time"]);
    EXPECT_EQ(under["timeScale"], 1.0) << "the match's own time scale is left alone";
    EXPECT_GT(under["unscaledTime"].get<double>(), before["unscaledTime"].get<double>());
    EXPECT_FALSE(under["match"]["isPlayerBlasted"].get<bool>());
    EXPECT_EQ(under["match"]["players"], before["match"]["players"]);
    for (std::size_t i = 0; i < before["match"]["enemies"].size(); ++i) {
        SCOPED_TRACE(before["match"]["enemies"][i]["name"].get<std::string>());
        EXPECT_EQ(under["match"]["enemies"][i]["position"], before["match"]["enemies"][i]["position"]);
        EXPECT_EQ(under["match"]["enemies"][i]["mass"], before["match"]["enemies"][i]["mass"]);
    }

    game.wait(0.5);  // the card has closed by itself
    const json after = game.state();
    EXPECT_EQ(after["pausedBy"], json::array());
    EXPECT_GT(after["time"].get<double>(), under["time"].get<double>());
    EXPECT_TRUE(after["match"]["isPlayerBlasted"].get<bool>()) << "the heavier opponent was right there";
}

// The continue page's countdown runs on game time: it stands still while the rewarded video
// plays, and the earned video continues the match instead of the countdown running out.
TEST(AdvertPauseConsole, TheContinueCountdownWaitsOutTheRewardedVideo) {
    ConsoleSession game;
    startMatch(game);
    loseTheSpinner(game);
    game.wait(2.1 + 2.2);  // the blast, then the countdown's delay and its first second
    ASSERT_TRUE(hasPage(game.state(), "ResumePage"));
    const std::string count = textOf(game, "ResumePage/timeCount");
    const json ring = game.send({{"cmd", "object"}, {"name", "ResumePage/timerRing"}})["fill"];

    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "ResumePage/Continue"}})["ok"].get<bool>());
    game.wait(4.5);  // the video counts 5 s; the page alone would have run out meanwhile
    const json under = game.state();
    EXPECT_EQ(under["pausedBy"], json::array({"advert"}));
    EXPECT_TRUE(hasPage(under, "ResumePage"));
    EXPECT_EQ(textOf(game, "ResumePage/timeCount"), count);
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "ResumePage/timerRing"}})["fill"], ring);

    game.wait(1.0);  // the video pays; the continue puts the spinner back
    const json after = game.state();
    EXPECT_EQ(after["pausedBy"], json::array());
    EXPECT_FALSE(hasPage(after, "ResumePage"));
    EXPECT_FALSE(hasPage(after, "ResultPage"));
    EXPECT_FALSE(after["match"]["isPlayerBlasted"].get<bool>());
}

// A video closed early pays nothing, and the countdown finishes only the time it had left: the
// page opens at 0 s, its countdown runs from 1 s to 6 s, and the video took 2.5 s out of it.
TEST(AdvertPauseConsole, AfterAnEarlyCloseTheCountdownFinishesOnlyWhatWasLeft) {
    ConsoleSession game;
    startMatch(game);
    loseTheSpinner(game);
    game.wait(2.1);  // the blast
    ASSERT_TRUE(hasPage(game.state(), "ResumePage"));
    game.wait(2.2);  // 3.8 s of the countdown left
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "ResumePage/Continue"}})["ok"].get<bool>());
    game.wait(2.5);
    ASSERT_EQ(game.state()["pausedBy"], json::array({"advert"}));
    const int coins = game.state()["coins"].get<int>();
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "AdCloseBtn"}})["ok"].get<bool>());
    game.wait(3.6);
    EXPECT_TRUE(game.state()["match"]["isPlayerBlasted"].get<bool>()) << "no continue without the reward";
    EXPECT_FALSE(hasPage(game.state(), "ResultPage")) << "the countdown started over or ran under the video";
    game.wait(0.4);
    EXPECT_TRUE(hasPage(game.state(), "ResultPage")) << "the countdown lost the time it had left";
    EXPECT_EQ(game.state()["coins"].get<int>(), coins);
}

// The menu's music pauses under an app-open advert and plays on when it closes.
TEST(AdvertPauseConsole, TheMusicPausesUnderAnAdvertAndComesBack) {
    ConsoleSession game;
    game.send({{"cmd", "setpref"}, {"key", "HelpFirstTime"}, {"type", "string"}, {"value", "true"}});
    game.send({{"cmd", "network"}, {"online", true}});
    game.send({{"cmd", "ads"}, {"interstitial", "unavailable"}});
    game.wait(3.0);
    game.send({{"cmd", "audio"}});  // forget what came before
    ASSERT_TRUE(game.send({{"cmd", "ads"}, {"interstitial", "show"}, {"show", "appOpen"}})["ok"].get<bool>());
    game.step(1);
    const json held = game.send({{"cmd", "audio"}})["plays"];
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]["player"], "music");
    EXPECT_EQ(held[0]["op"], "pause");
    game.wait(2.5);
    const json released = game.send({{"cmd", "audio"}})["plays"];
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0]["op"], "resume");
}

// However the game paused itself around an advert, closing the advert does not resume it; the
// game's own "no" on its pause dialog does. The snapshot names every hold on the game's time:
// the advert, and the game's own pause by what opened it.
TEST(AdvertPauseConsole, TheGamesOwnPauseOutlastsTheAdvert) {
    struct Case {
        const char* name;
        bool pauseFirst;     // the pause dialog, opened before the advert
        bool focusLost;      // the window loses its focus while the advert shows
        bool pausedAfter;
        json heldUnder;      // what holds the game's time under the advert
        json heldAfter;      // and once it has closed
    };
    const Case cases[] = {
        {"the advert alone", false, false, false, {"advert"}, json::array()},
        {"the pause dialog, then the advert", true, false, true, {"advert", "pause"}, {"pause"}},
        {"the advert, then a lost focus", false, true, true, {"advert", "focus"}, {"focus"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleSession game;
        startMatch(game);
        if (c.pauseFirst) {
            ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "pauseClick"}})["ok"].get<bool>());
        }
        ASSERT_TRUE(showAdvert(game, "interstitial")["ok"].get<bool>());
        game.step(10);
        if (c.focusLost) {
            ASSERT_TRUE(game.send({{"cmd", "focus"}, {"focused", false}})["ok"].get<bool>());
        }
        game.step(10);
        EXPECT_EQ(game.state()["pausedBy"], c.heldUnder);
        game.wait(2.5);  // the card closes itself
        if (c.focusLost) game.send({{"cmd", "focus"}, {"focused", true}});
        const json closed = game.state();
        EXPECT_EQ(closed["pausedBy"], c.heldAfter);
        game.step(30);
        const json later = game.state();
        EXPECT_EQ(later["time"] == closed["time"], c.pausedAfter);
        EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "pausePop"}})["visible"].get<bool>(), c.pausedAfter);
        if (!c.pausedAfter) continue;
        ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "pauseNoClick"}})["ok"].get<bool>());
        game.step(30);
        EXPECT_GT(game.state()["time"].get<double>(), later["time"].get<double>());
        EXPECT_EQ(game.state()["pausedBy"], json::array());
    }
}

}  // namespace
