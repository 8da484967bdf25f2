// The match's end pages as a player meets them through the automation console: the continue
// page (countdown, continue by video, no thanks, the timer running out), the result page and
// its video, the target-complete popup of each challenge kind and the level-up popup with its
// coins. Every session starts from the first scene so the advertising kit is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ConsoleSession.h"
#include "ConsoleSteps.h"
#include "MatchMoves.h"

namespace {

using e2e::hasPage;
using e2e::textOf;
using e2e::loseToHeaviestOpponent;
using nlohmann::json;

// The player's spinner is placed and steerable about 1.1 s after the match scene loads.
constexpr double kSteerable = 1.5;

// Boots the game (kit, then menu), sets the ads' answers and the match mode, loads a match and
// waits until the player's spinner can be steered.
void startMatch(ConsoleSession& game, int challengeKind, const std::string& rewarded = "complete") {
    // The connection and the advert answers are set before the 3 s start-up, so they already hold
    // when the kit and the menu come up. With interstitials unavailable, the rewarded answer is
    // the one advert outcome a test varies.
    game.send({{"cmd", "network"}, {"online", true}});
    game.send({{"cmd", "ads"}, {"rewarded", rewarded}, {"interstitial", "unavailable"}});
    game.wait(3.0);
    // The challenge kind has to be in place before the scene loads, because the match is started
    // with it. A failed ASSERT in this helper returns from the helper alone; the calling test goes
    // on to its own checks.
    ASSERT_TRUE(game.send({{"cmd", "set"}, {"values", {{"challengeModeType", challengeKind}}}})["ok"].get<bool>());
    ASSERT_TRUE(game.send({{"cmd", "load"}, {"scene", "InGame"}})["ok"].get<bool>());
    game.wait(kSteerable);
    ASSERT_EQ(game.state()["scene"], "InGame");
}

// Eats lighter opponents until the match's kill target is reached.
void destroyOpponentsUntilTarget(ConsoleSession& game) {
    // The same 150 is the limit for choosing prey below, so whatever is picked is strictly lighter
    // than the player.
    game.send({{"cmd", "setmass"}, {"mass", 150}});
    // The bound turns a match that makes no progress into a failure instead of an endless loop.
    // The target is tested at the top of a round, so a target that is already reached costs no
    // further move.
    for (int tries = 0; tries < 200; ++tries) {
        const json match = game.state()["match"];
        if (match["isTargetReached"].get<bool>()) return;
        // Starts as null and is overwritten by each fitting opponent, so the last one in the list
        // is taken. Fading opponents are not solid and are passed over.
        json prey;
        for (const json& e : match["enemies"])
            if (e["visible"].get<bool>() && e["solid"].get<bool>() && e["mass"].get<int>() < 150) prey = e;
        // With nobody to eat at the moment, half a second gives eaten opponents time to come back
        // under their next names.
        if (prey.is_null()) {
            game.wait(0.5);
            continue;
        }
        // The position comes from the snapshot at the top of the round, so the jump follows at
        // once, before the prey can wander off. The three frames then let the contact happen.
        game.send({{"cmd", "move"}, {"x", prey["position"][0]}, {"y", prey["position"][1]}});
        game.step(3);
    }
    FAIL() << "the kill target was never reached";
}

// Waits out the 0.5 s between a reached target and its popup.
void waitForPopup(ConsoleSession& game) { game.wait(0.7); }

TEST(PagesConsole, ContinueByVideoThenASecondLossGoesStraightToTheResultPage) {
    ConsoleSession game;
    startMatch(game, 0);
    const int mass = loseToHeaviestOpponent(game);

    // 1.9 s lies inside the 2 s blast and the next 0.15 s ends at 2.05 s, so the two samples close
    // in on the moment the page opens.
    game.wait(1.9);
    EXPECT_FALSE(hasPage(game.state(), "ResumePage")) << "the blast shows for 2 s first";
    game.wait(0.15);
    ASSERT_TRUE(hasPage(game.state(), "ResumePage"));
    // The countdown stays at 5 for two seconds: the timer's 1 s delay and its first second.
    EXPECT_EQ(textOf(game, "ResumePage/timeCount"), "5");
    // The page is then about 1.85 s old and still shows 5. The next 0.3 s takes it to about 2.15
    // s, past the two-second mark where the number drops to 4.
    game.wait(1.8);
    EXPECT_EQ(textOf(game, "ResumePage/timeCount"), "5");
    game.wait(0.3);
    EXPECT_EQ(textOf(game, "ResumePage/timeCount"), "4");

    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "ResumePage/Continue"}})["ok"].get<bool>());
    game.step(3);
    // One snapshot serves the checks that follow, so the player and the opponents are compared at
    // the same moment.
    const json s = game.state();
    EXPECT_FALSE(hasPage(game.state(), "ResumePage"));
    EXPECT_FALSE(s["match"]["isPlayerBlasted"].get<bool>());
    // Using the continue turns this flag on; the test that refuses the continue expects it off.
    EXPECT_TRUE(s["statics"]["ShowVideoInResultPage"].get<bool>());
    const json piece = s["match"]["players"][0];
    EXPECT_TRUE(piece["visible"].get<bool>());
    // The returning spinner keeps its mass (it may have picked up a food dot where it landed).
    EXPECT_GE(piece["mass"].get<int>(), mass);
    EXPECT_LE(piece["mass"].get<int>(), mass + 2);
    const json mn = s["match"]["settings"]["Min"], mx = s["match"]["settings"]["Max"];
    // Half a unit of slack on each side of the field keeps a spinner resting right at the border
    // from failing.
    EXPECT_GE(piece["position"][0].get<float>(), mn[0].get<float>() - 0.5f);
    EXPECT_LE(piece["position"][0].get<float>(), mx[0].get<float>() + 0.5f);
    EXPECT_GE(piece["position"][1].get<float>(), mn[1].get<float>() - 0.5f);
    EXPECT_LE(piece["position"][1].get<float>(), mx[1].get<float>() + 0.5f);
    // It came back where no opponent's centre is inside the 20 x 20 square around it.
    for (const json& e : s["match"]["enemies"]) {
        if (!e["visible"].get<bool>()) continue;
        const float dx = std::fabs(e["position"][0].get<float>() - piece["position"][0].get<float>());
        const float dy = std::fabs(e["position"][1].get<float>() - piece["position"][1].get<float>());
        // Half of the square's side is 10, and 9 leaves a unit for what both sides moved in the
        // three frames since the return. One axis is enough: 2 and 12 apart is clear, 8 and 8 is
        // not.
        EXPECT_TRUE(dx > 9.0f || dy > 9.0f) << e["name"];
    }
    // Nothing is eating it where it came back.
    game.step(10);
    EXPECT_FALSE(game.state()["match"]["isPlayerBlasted"].get<bool>());

    // The second loss runs on a longer clock: 2 s of blast, then one second before the result
    // page. The sample at 2.5 s falls inside that second and the one at 3.2 s lies after it.
    loseToHeaviestOpponent(game);
    game.wait(2.5);
    EXPECT_FALSE(hasPage(game.state(), "ResumePage")) << "one continue per match";
    EXPECT_FALSE(hasPage(game.state(), "ResultPage")) << "the result page follows one second after the end page choice";
    game.wait(0.7);
    EXPECT_TRUE(hasPage(game.state(), "ResultPage"));

    game.wait(0.6);
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "ResultPage/homeBtn"}})["ok"].get<bool>());
    game.step(2);
    EXPECT_EQ(game.state()["scene"], "Menu");
}

TEST(PagesConsole, NoThanksOpensTheResultPageExactlyOnceWithTheMatchFigures) {
    ConsoleSession game;
    startMatch(game, 0);
    loseToHeaviestOpponent(game);
    game.wait(2.1);
    ASSERT_TRUE(hasPage(game.state(), "ResumePage"));
    // Lets the countdown get under way, so that the refusal has a running timer to stop.
    game.wait(1.5);
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "NoThanksClick"}})["ok"].get<bool>());
    game.step(1);
    EXPECT_TRUE(hasPage(game.state(), "ResultPage"));
    // Taken after the press, so an equal text at the end of the test shows that the timer really
    // stopped.
    const std::string countdown = textOf(game, "ResumePage/timeCount");
    // Once in, the page stands still: a second opening would slide its panel in again.
    game.wait(1.0);
    // The resting place of the panel, read once its entrance is over. Reading it earlier would
    // make the ordinary slide look like a second opening.
    const json panel = game.send({{"cmd", "object"}, {"name", "ResultPage/popUp"}})["position"];
    // 25 samples of 0.2 s cover 5 s. About 1.6 s of the countdown had passed at the press, and
    // left alone it brings up the result page about 6 s after the continue page opens.
    for (int i = 0; i < 25; ++i) {  // longer than the timer had left
        game.wait(0.2);
        ASSERT_EQ(game.send({{"cmd", "object"}, {"name", "ResultPage/popUp"}})["position"], panel)
            << "the stopped timer opened the page again";
    }
    EXPECT_EQ(textOf(game, "ResumePage/timeCount"), countdown);

    const json m = game.state()["match"];
    EXPECT_EQ(textOf(game, "ResultPage/enemiesCollectedCount"), std::to_string(m["enemiesKilledCount"].get<int>()));
    EXPECT_EQ(textOf(game, "ResultPage/coinsTxt"), std::to_string(m["coinsCollectedCount"].get<int>()));
    // The size is compared with the value kept in the statics, while the kills and coins above
    // come from the match itself.
    EXPECT_EQ(textOf(game, "ResultPage/sizeCount"), std::to_string(game.state()["statics"]["myPlayerMass"].get<int>()));
    EXPECT_FALSE(game.state()["statics"]["ShowVideoInResultPage"].get<bool>());
}

TEST(PagesConsole, WithoutAConnectionTheContinueDoesNothingAndTheTimerRunsOut) {
    ConsoleSession game;
    startMatch(game, 0);
    loseToHeaviestOpponent(game);
    game.wait(2.1);
    ASSERT_TRUE(hasPage(game.state(), "ResumePage"));
    // The connection goes only after the page is up, so the page was offered normally and it is
    // the press that meets the missing connection.
    game.send({{"cmd", "network"}, {"online", false}});
    game.send({{"cmd", "press"}, {"name", "ResumePage/Continue"}});
    // The samples lie 7.6 s and 8.2 s after the loss, on either side of the moment the unanswered
    // page gives way. A press that stopped the timer would fail the second, and one that cut it
    // short would fail the first.
    game.wait(5.5);
    EXPECT_FALSE(hasPage(game.state(), "ResultPage"));
    game.wait(0.6);
    EXPECT_TRUE(hasPage(game.state(), "ResultPage"));
    EXPECT_EQ(textOf(game, "ResumePage/timeCount"), "0");
    EXPECT_EQ(game.state()["statics"]["FinishPageType"], 1);
    // The spinner is still lost, so the press did not bring it back by another way.
    EXPECT_TRUE(game.state()["match"]["isPlayerBlasted"].get<bool>());
}

// The 1000-coin video of an end page pays only when it ran to its end.
struct VideoCase {
    // Handed to the console as the outcome of the next rewarded video.
    const char* answer;
    // The change expected in the balance, not the balance itself.
    int coins;
};
const VideoCase kVideoCases[] = {{"complete", 1000}, {"close", 0}, {"unavailable", 0}};

// Works with differences taken around the press, so it can run several times in one session
// whatever earlier videos have paid.
void expectVideoPays(ConsoleSession& game, const std::string& button, const VideoCase& c) {
    // Set ahead of the wait, so the answer is already in force while the next advert loads.
    game.send({{"cmd", "ads"}, {"rewarded", c.answer}});
    game.wait(2.0);  // the next advert loads after the last one closed
    const int before = game.state()["coins"].get<int>();
    // A payment is expected to raise exactly one toast and an unpaid video none. The subtraction
    // is unsigned, so a list that got shorter in between gives a huge number and fails as well.
    const std::size_t toasts = game.state()["toasts"].size();
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", button}})["ok"].get<bool>()) << button;
    game.step(5);
    EXPECT_EQ(game.state()["coins"].get<int>() - before, c.coins) << button << " " << c.answer;
    EXPECT_EQ(game.state()["toasts"].size() - toasts, c.coins > 0 ? 1u : 0u) << button << " " << c.answer;
}

TEST(PagesConsole, ResultPageVideoPaysOnlyWhenCompleted) {
    for (const VideoCase& c : kVideoCases) {
        ConsoleSession game;
        startMatch(game, 0);
        loseToHeaviestOpponent(game);
        game.wait(2.7);  // the blast, then the continue page slides in
        game.send({{"cmd", "press"}, {"name", "NoThanksClick"}});
        game.wait(1.0);
        expectVideoPays(game, "ResultPage/watchVideoBtn", c);
    }
}

TEST(PagesConsole, GrowChallengeShowsTheSizeAndLeadsToTheDestroyChallenge) {
    ConsoleSession game;
    startMatch(game, 2);
    game.wait(2.0);  // the challenge introduction
    // Read from the match instead of being written here, so the test holds for whatever size the
    // challenge asks for. Setting exactly that mass is enough, as reaching the size counts.
    const int size = game.state()["match"]["surviveSize"].get<int>();
    game.send({{"cmd", "setmass"}, {"mass", size}});
    waitForPopup(game);
    ASSERT_TRUE(hasPage(game.state(), "TargetCompletePop"));
    EXPECT_EQ(textOf(game, "challengeResultTxt"), "Size : " + std::to_string(size));
    game.wait(0.5);
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "TargetCompletePop/nextBtn"}})["ok"].get<bool>());
    game.step(2);
    const json s = game.state();
    EXPECT_EQ(s["scene"], "InGame");
    EXPECT_EQ(s["statics"]["challengeModeType"], 3);
    // The button led into a new match that is still in its introduction, so nothing moves yet.
    EXPECT_FALSE(s["statics"]["isStartMoving"].get<bool>());
    EXPECT_TRUE(s["pages"].empty()) << "a fresh match with every page hidden";
}

TEST(PagesConsole, SurviveChallengeShowsThePlayTimeAsMinutesAndSeconds) {
    ConsoleSession game;
    startMatch(game, 1);
    // A lost spinner would end the match before the time is up, so it is made heavy before the
    // long wait.
    game.send({{"cmd", "setmass"}, {"mass", 150}});
    const int target = game.state()["match"]["surviveTime"].get<int>();
    game.wait(3.0 + target);  // the introduction, then the time to survive
    waitForPopup(game);
    ASSERT_TRUE(hasPage(game.state(), "TargetCompletePop"));
    // Read while the popup is already up, so the text can match only if the play time stopped
    // counting at the end of the challenge.
    const float t = game.state()["match"]["currentPlayTime"].get<float>();
    char expected[32];
    // The casts drop the fraction before the split: 65.8 s becomes 65, then 65 / 60 = 1 and 65 %
    // 60 = 5, written as "Time : 01:05".
    std::snprintf(expected, sizeof expected, "Time : %02d:%02d", static_cast<int>(t) / 60, static_cast<int>(t) % 60);
    EXPECT_EQ(textOf(game, "challengeResultTxt"), expected);
    // The next challenge is stored as soon as the popup shows, before any of its buttons is
    // pressed, so leaving by the home button keeps it too.
    EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["challengeType"]["value"], 2);

    game.wait(0.5);
    // The three answers run on the same popup, which also shows that the button takes another
    // press after a paid video.
    for (const VideoCase& c : kVideoCases) expectVideoPays(game, "TargetCompletePop/watchVideoBtn", c);
    game.send({{"cmd", "press"}, {"name", "TargetCompletePop/homeBtn"}});
    game.step(2);
    EXPECT_EQ(game.state()["scene"], "Menu");
}

TEST(PagesConsole, DestroyChallengeLevelsUpAndPaysOnlyForTheClaim) {
    struct Case {
        const char* button;
        int coins;
    };
    const Case cases[] = {{"LevelUpPop/claimBtn", 100}, {"LevelUpPop/homeBtn", 0}};
    for (const Case& c : cases) {
        ConsoleSession game;
        startMatch(game, 3);
        game.wait(2.0);
        destroyOpponentsUntilTarget(game);
        waitForPopup(game);
        ASSERT_TRUE(hasPage(game.state(), "LevelUpPop")) << c.button;
        EXPECT_FALSE(hasPage(game.state(), "TargetCompletePop"));
        EXPECT_EQ(textOf(game, "RewardValueTxt"), "100");
        const json prefs = game.send({{"cmd", "prefs"}})["prefs"];
        // The level and the return from challenge 3 to challenge 1 are stored by the time the
        // popup shows. The buttons decide about the coins alone.
        EXPECT_EQ(prefs["PlayerLevel"]["value"], 2);
        EXPECT_EQ(prefs["challengeType"]["value"], 1);
        game.wait(0.6);
        const int before = game.state()["coins"].get<int>();
        ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", c.button}})["ok"].get<bool>());
        // The answer is left unchecked because a refusal is as good as an accepted press without
        // effect. What counts is the balance afterwards: 100 for the claim and not 200.
        game.send({{"cmd", "press"}, {"name", c.button}});  // a second tap before the menu loads
        game.step(2);
        EXPECT_EQ(game.state()["coins"].get<int>() - before, c.coins) << c.button;
        EXPECT_EQ(game.state()["scene"], "Menu") << c.button;
        EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["PlayerLevel"]["value"], 2) << "the level stays raised";
    }
}

TEST(PagesConsole, LevelUpVideoPaysOnlyWhenCompleted) {
    ConsoleSession game;
    startMatch(game, 3);
    game.wait(2.0);
    destroyOpponentsUntilTarget(game);
    waitForPopup(game);
    ASSERT_TRUE(hasPage(game.state(), "LevelUpPop"));
    game.wait(0.6);
    // The balance is compared around each video, so the level-up reward, which nobody claims here,
    // stays out of the figures.
    for (const VideoCase& c : kVideoCases) expectVideoPays(game, "LevelUpPop/watchVideoBtn", c);
}

}  // namespace

namespace {

int pref(ConsoleSession& game, const std::string& key, int fallback) {
    const json prefs = game.send({{"cmd", "prefs"}})["prefs"];
    // A key that was never stored is missing from the answer, and indexing a const json with a
    // missing key is undefined, so contains() has to be asked first.
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : fallback;
}

TEST(PagesConsole, EveryMatchEndKeepsTheBestSizeAndAdvancesTheCounters) {
    ConsoleSession game;
    startMatch(game, 0);
    // The count is compared with this starting value, whereas the two counters below are compared
    // with 1 itself and so need a session that starts without them.
    const int before = pref(game, "playedCount", 0);
    const int mass = loseToHeaviestOpponent(game);
    ASSERT_GT(mass, 0);
    EXPECT_EQ(pref(game, "playedCount", 0), before) << "counted only once the blast is over";
    game.wait(2.1);  // the blast delay, then the bookkeeping and the continue page
    EXPECT_EQ(pref(game, "playedCount", 0), before + 1);
    EXPECT_EQ(pref(game, "playedCountForVideo", 0), 1);
    EXPECT_EQ(pref(game, "playedCountForUpgrade", 0), 1);
    EXPECT_EQ(pref(game, "BestScore", 0), game.state()["statics"]["myPlayerMass"].get<int>());
    EXPECT_EQ(game.state()["statics"]["levelNumber"].get<int>(), before + 1);

    // A smaller final size later leaves the best size alone; a reached target counts too.
    const int best = pref(game, "BestScore", 0);
    // Loading the scene again leaves the continue page unanswered. The first match was already
    // counted when that page opened, so it is not counted a second time.
    game.send({{"cmd", "set"}, {"values", {{"challengeModeType", 2}}}});
    game.send({{"cmd", "load"}, {"scene", "InGame"}});
    game.step(1);
    game.wait(4.5);  // the challenge introduction lasts about 3 s
    // 50 is enough for the size challenge here, as the next check confirms. Unlike a loss, a
    // reached target does its bookkeeping at once, so the stored values are read without a wait.
    game.send({{"cmd", "setmass"}, {"mass", 50}});
    EXPECT_TRUE(game.state()["match"]["isTargetReached"].get<bool>());
    EXPECT_EQ(pref(game, "playedCount", 0), before + 2);
    // Holds whichever size was larger: a best of 62 stays 62, and a best of 30 becomes 50.
    EXPECT_EQ(pref(game, "BestScore", 0), std::max(best, 50));
    EXPECT_EQ(pref(game, "challengeType", 1), 3);
}

}  // namespace

namespace {

bool pauseAvailable(ConsoleSession& game) {
    return game.send({{"cmd", "object"}, {"name", "pauseClick"}})["interactable"].get<bool>();
}

// Asserts that the pause control does nothing now: shown as unavailable, a tap and the back key
// leave time running and the match's pages as they were (the back key opens the exit popup and,
// pressed again, closes it).
void expectNoPause(ConsoleSession& game, const std::string& when) {
    SCOPED_TRACE(when);
    const json pages = game.state()["pages"];
    EXPECT_FALSE(pauseAvailable(game));
    EXPECT_FALSE(game.send({{"cmd", "press"}, {"name", "pauseClick"}})["ok"].get<bool>());
    game.send({{"cmd", "key"}, {"name", "back"}, {"phase", "tap"}});
    game.step(2);
    EXPECT_EQ(game.state()["timeScale"].get<float>(), 1.0f);
    EXPECT_FALSE(game.send({{"cmd", "object"}, {"name", "pausePop"}})["visible"].get<bool>());
    // The exit popup joins the pages shown (the kit's panels are listed after the pages).
    std::vector<std::string> withExit = pages.get<std::vector<std::string>>();
    withExit.push_back("ExitPopHandler");
    std::vector<std::string> shown = game.state()["pages"].get<std::vector<std::string>>();
    std::sort(withExit.begin(), withExit.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, withExit);
    game.send({{"cmd", "key"}, {"name", "back"}, {"phase", "tap"}});
    game.step(2);
    EXPECT_EQ(game.state()["pages"], pages);
}

// Leaves through a page's button and checks that the menu works: time runs and its buttons
// answer.
void expectWorkingMenuAfter(ConsoleSession& game, const std::string& button) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", button}})["ok"].get<bool>());
    for (int i = 0; i < 20 && game.state()["scene"] != "Menu"; ++i) game.wait(0.25);
    ASSERT_EQ(game.state()["scene"], "Menu");
    EXPECT_EQ(game.state()["timeScale"].get<float>(), 1.0f);
    // The kit's loading cover over the menu first, then the menu's entrance.
    for (int i = 0; i < 40 && game.send({{"cmd", "object"}, {"name", "FakeLoading"}})["visible"].get<bool>(); ++i)
        game.wait(0.25);
    game.wait(2.5);
    e2e::closeMenuAdvert(game);
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "LBBtn"}})["ok"].get<bool>());
    game.step(1);
    EXPECT_TRUE(game.send({{"cmd", "object"}, {"name", "leaderBoardObj"}})["visible"].get<bool>());
}

TEST(PagesConsole, PauseDoesNothingFromTheLossThroughTheContinueAndResultPages) {
    ConsoleSession game;
    startMatch(game, 0, "close");
    ASSERT_TRUE(pauseAvailable(game));
    loseToHeaviestOpponent(game);
    expectNoPause(game, "during the blast");
    game.wait(2.1);
    ASSERT_TRUE(hasPage(game.state(), "ResumePage"));
    // Noted while the number is still fresh. A pause that got through would freeze it, and the
    // comparison after two more seconds would find the same text.
    const std::string countdown = textOf(game, "ResumePage/timeCount");
    expectNoPause(game, "on the continue page");
    game.wait(2.0);
    EXPECT_NE(textOf(game, "ResumePage/timeCount"), countdown) << "the countdown runs on";
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "NoThanksClick"}})["ok"].get<bool>());
    game.wait(1.0);
    ASSERT_TRUE(hasPage(game.state(), "ResultPage"));
    expectNoPause(game, "on the result page");
    expectWorkingMenuAfter(game, "ResultPage/homeBtn");
}

TEST(PagesConsole, AContinueMakesThePauseAvailableAgain) {
    ConsoleSession game;
    startMatch(game, 0);
    loseToHeaviestOpponent(game);
    game.wait(2.7);  // the blast, then the continue page slides in
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "ResumePage/Continue"}})["ok"].get<bool>());
    game.step(3);
    ASSERT_FALSE(game.state()["match"]["isPlayerBlasted"].get<bool>());
    EXPECT_TRUE(pauseAvailable(game));
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "pauseClick"}})["ok"].get<bool>());
    EXPECT_EQ(game.state()["timeScale"].get<float>(), 0.0f);
}

TEST(PagesConsole, PauseDoesNothingOnTheTargetPopupsAndTheirWayHomeWorks) {
    struct Case {
        int challenge;
        const char* page;
    };
    for (const Case c : {Case{2, "TargetCompletePop"}, Case{3, "LevelUpPop"}}) {
        SCOPED_TRACE(c.page);
        ConsoleSession game;
        startMatch(game, c.challenge);
        game.wait(2.0);  // the challenge introduction
        // Either branch ends with the target just reached and the popup still to come. The helper
        // that follows takes only two frames, well inside that half second, so the pages it
        // compares stay the same.
        if (c.challenge == 2) game.send({{"cmd", "setmass"}, {"mass", game.state()["match"]["surviveSize"].get<int>()}});
        else destroyOpponentsUntilTarget(game);
        expectNoPause(game, "before the popup");
        waitForPopup(game);
        ASSERT_TRUE(hasPage(game.state(), c.page));
        expectNoPause(game, "on the popup");
        game.wait(0.6);
        expectWorkingMenuAfter(game, std::string(c.page) + "/homeBtn");
    }
}

TEST(PagesConsole, APauseDialogOpenWhenTheTargetIsReachedClosesWithTimeRunning) {
    ConsoleSession game;
    startMatch(game, 2);
    game.wait(2.0);
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "pauseClick"}})["ok"].get<bool>());
    ASSERT_EQ(game.state()["timeScale"].get<float>(), 0.0f);
    // The target is reached while time stands still, which play alone could hardly bring about.
    // Closing the dialog and starting time again must therefore come from reaching the target and
    // not from a tap on the dialog.
    game.send({{"cmd", "setmass"}, {"mass", game.state()["match"]["surviveSize"].get<int>()}});
    game.step(1);
    EXPECT_FALSE(game.send({{"cmd", "object"}, {"name", "pausePop"}})["visible"].get<bool>());
    EXPECT_EQ(game.state()["timeScale"].get<float>(), 1.0f);
    waitForPopup(game);
    EXPECT_TRUE(hasPage(game.state(), "TargetCompletePop"));
}

TEST(PagesConsole, TheMenuRunsAtNormalSpeedWhateverTheMatchLeft) {
    ConsoleSession game;
    startMatch(game, 0);
    // Leaves the match with time stopped and goes to the menu without resuming, so a time scale
    // carried over from the match would show up as 0.
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "pauseClick"}})["ok"].get<bool>());
    ASSERT_TRUE(game.send({{"cmd", "load"}, {"scene", "Menu"}})["ok"].get<bool>());
    game.step(2);
    ASSERT_EQ(game.state()["scene"], "Menu");
    EXPECT_EQ(game.state()["timeScale"].get<float>(), 1.0f);
}

}  // namespace
