// Choosing and earning spinners as a player does it through the automation console, from a
// fresh install and from saved states: the upgrade page's buttons, buying, videos watched and
// closed early, playing with the chosen design, the ladder across runs, free spin, the daily
// reward once per run, the video offer after a listed match with its single continuation, the
// settings and the joystick hand in the next match, and stored values that do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ConsoleSession.h"
#include "ConsoleSteps.h"
#include "MatchMoves.h"
#include "platform/TempFolder.h"

namespace {

using e2e::bootToMenu;
using e2e::hasPage;
using e2e::logLinesSaying;
using e2e::logLinesWith;
using e2e::press;
using e2e::setFloat;
using e2e::setInt;
using e2e::setText;
using e2e::waitForLoadingCover;
using nlohmann::json;

bool pressed(ConsoleSession& game, const std::string& name) {
    // The answer is kept so that a failure can print it in full beside the button's name. The
    // check here does not stop anything; the result is returned so a caller can wrap it in
    // ASSERT_TRUE when going on makes no sense.
    const json answer = game.send(press(name));
    EXPECT_TRUE(answer["ok"].get<bool>()) << name << ": " << answer.dump();
    return answer["ok"].get<bool>();
}

// The daily reward of a second or later run: waits for it and takes its coins.
void claimDailyReward(ConsoleSession& game) {
    for (int i = 0; i < 30 && !hasPage(game.state(), "Dailyrewardscript"); ++i) game.wait(0.1);
    ASSERT_TRUE(hasPage(game.state(), "Dailyrewardscript"));
    // The popup holds its buttons back for its first 3 s and refuses presses until then.
    game.wait(3.5);
    ASSERT_TRUE(game.send(press("ClaimRewardbuttonfunction"))["ok"].get<bool>());
}

void openUpgradePage(ConsoleSession& game) {
    ASSERT_TRUE(pressed(game, "changeFidget"));
    // The page opens behind a loading cover, and presses are held back until it has gone and the
    // page has settled.
    waitForLoadingCover(game);
    game.wait(1.0);
}

json upgradePage(ConsoleSession& game, int n) {
    // Pages are counted from 1 as in their button names, while the list starts at 0: page 4 is
    // entry 3.
    return game.state()["progression"]["upgrade"]["pages"][static_cast<std::size_t>(n - 1)];
}

void stepTo(ConsoleSession& game, int n) {
    // Counts from the first page, so it fits only a page that was just opened. Going to page 4
    // takes three presses.
    for (int i = 1; i < n; ++i) ASSERT_TRUE(pressed(game, "nextBtn"));
    game.wait(0.6);
}

// Plays against the computer until the player's spinner is on the field.
json playAMatch(ConsoleSession& game) {
    // The nickname goes in first, because the match is started from a menu with a name filled in.
    game.send({{"cmd", "text"}, {"name", "nameEntryObj"}, {"value", "Tester"}});
    EXPECT_TRUE(pressed(game, "playAIBtn"));
    // Covers the way from the menu into the match scene; the shorter wait after it is for placing
    // the spinner.
    game.wait(7.2);
    EXPECT_EQ(game.state()["scene"], "InGame");
    game.wait(1.5);
    // May be null when no spinner is on the field, which a caller that reads the design should
    // check.
    return game.player();
}

TEST(ProgressionConsole, FreshInstallUpgradePageBuyingAtThePriceAndPlayingWithTheChoice) {
    ConsoleSession game;
    bootToMenu(game);
    openUpgradePage(game);
    const json upgrade = game.state()["progression"]["upgrade"];
    EXPECT_EQ(upgrade["scrollCount"], 0);
    EXPECT_EQ(upgrade["videoCoins"], 1000);
    EXPECT_EQ(upgrade["pages"].size(), 32u);
    // Compares the whole object, so a field too many or too few fails as well. The price is text,
    // not a number.
    EXPECT_EQ(upgrade["pages"][0], (json{{"index", 1}, {"buy", false}, {"select", true}, {"video", false},
                                         {"price", "0"}}));
    // Spinners 2 and 3 can be had by video alone at this point: neither the buy nor the select
    // button is offered.
    for (int n : {2, 3}) {
        EXPECT_TRUE(upgrade["pages"][n - 1]["video"].get<bool>());
        EXPECT_FALSE(upgrade["pages"][n - 1]["buy"].get<bool>());
        EXPECT_FALSE(upgrade["pages"][n - 1]["select"].get<bool>());
    }
    EXPECT_EQ(upgrade["pages"][3]["price"], "500");
    EXPECT_TRUE(upgrade["pages"][3]["buy"].get<bool>());
    EXPECT_EQ(game.state()["progression"]["unlocked"], json::array({1}));

    // One coin below the price, then the exact price: 499 leaves everything as it was, and 500
    // buys and leaves 0.
    game.send(setInt("STORECOINS", 499));
    stepTo(game, 4);
    ASSERT_TRUE(pressed(game, "spinnerPage4/BuyBtn"));
    EXPECT_EQ(game.state()["coins"], 499) << "too few coins change nothing";
    EXPECT_TRUE(upgradePage(game, 4)["buy"].get<bool>());
    game.send(setInt("STORECOINS", 500));
    ASSERT_TRUE(pressed(game, "spinnerPage4/BuyBtn"));
    EXPECT_EQ(game.state()["coins"], 0);
    EXPECT_EQ(upgradePage(game, 4)["select"], true);
    // This list counts spinners from 1, while the selection and the match design below count from
    // 0. Spinner 4 is therefore 4 here and 3 there.
    EXPECT_EQ(game.state()["progression"]["unlocked"], json::array({1, 4}));
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "upgradePage/coinsTxt"}})["text"], "0");

    ASSERT_TRUE(pressed(game, "spinnerPage4/SelectBtn"));
    game.step(1);
    json s = game.state();
    EXPECT_FALSE(hasPage(s, "upgradePage"));
    EXPECT_TRUE(hasPage(s, "menuPageHandler"));
    EXPECT_EQ(s["statics"]["selectedFidgetIndex"], 3);
    // The choice is also stored, so it outlives the run and not just the page.
    EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["spinner"]["value"], 3);
    game.wait(1.5);
    const json player = playAMatch(game);
    ASSERT_FALSE(player.is_null());
    EXPECT_EQ(player["design"], 3) << "the match is played with the chosen design";
}

TEST(ProgressionConsole, APressReachesOnlyTheSpinnerPageInView) {
    struct Case {
        std::vector<std::string> window;
        const char* button;
        const char* why;
    };
    const Case cases[] = {
        // Spinner 4's page lies three page widths to the right, off the screen.
        {{}, "spinnerPage4/BuyBtn", "it lies outside the screen"},
        // On a window wider than 2.9:1 the next page lies on the screen but outside the strip's view.
        {{"--window-size", "3000x720"}, "spinnerPage2/WatchADBtn", "it lies outside its page's visible area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ConsoleSession game(c.window);
        bootToMenu(game);
        game.send(setInt("STORECOINS", 5000));
        openUpgradePage(game);
        const json answer = game.send({{"cmd", "press"}, {"name", c.button}});
        EXPECT_FALSE(answer["ok"].get<bool>());
        EXPECT_NE(answer["error"].get<std::string>().find(c.why), std::string::npos) << answer.dump();
        game.step(5);
        EXPECT_EQ(game.state()["coins"], 5000);
        EXPECT_EQ(game.state()["progression"]["unlocked"], json::array({1}));
        // Brought into view, the same button takes the press.
        stepTo(game, c.button[11] - '0');
        EXPECT_TRUE(pressed(game, c.button));
    }
}

TEST(ProgressionConsole, VideosUnlockOnlyWhenWatchedToTheirReward) {
    ConsoleSession game;
    bootToMenu(game);
    openUpgradePage(game);
    stepTo(game, 2);
    // The video closed early comes first, while spinner 2 is still locked; after a full one there
    // would be nothing left to refuse.
    game.send({{"cmd", "ads"}, {"rewarded", "close"}});
    ASSERT_TRUE(pressed(game, "spinnerPage2/WatchADBtn"));
    game.wait(1.0);
    EXPECT_EQ(game.state()["progression"]["unlocked"], json::array({1}));
    EXPECT_TRUE(upgradePage(game, 2)["video"].get<bool>());

    game.send({{"cmd", "ads"}, {"rewarded", "complete"}});
    game.wait(2.0);  // the next advert loads
    ASSERT_TRUE(pressed(game, "spinnerPage2/WatchADBtn"));
    game.wait(1.0);
    EXPECT_EQ(game.state()["progression"]["unlocked"], json::array({1, 2}));
    EXPECT_EQ(upgradePage(game, 2)["select"], true);
    EXPECT_EQ(upgradePage(game, 2)["video"], false);

    // The coin video pays the payout and raises it; one closed early pays nothing.
    game.wait(2.0);
    // Both coin videos are measured from this one value. The full one brings the difference to
    // 1000, and the one closed early has to leave it there.
    const int before = game.state()["coins"].get<int>();
    ASSERT_TRUE(pressed(game, "watchVideoBtn"));
    game.wait(1.0);
    EXPECT_EQ(game.state()["coins"].get<int>() - before, 1000);
    // The payout grows by 100 after a full video, from 1000 to 1100, and the label shows it in
    // thousands as "1.1 k".
    EXPECT_EQ(game.state()["progression"]["upgrade"]["videoCoins"], 1100);
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "videoEarnCoinsTxt"}})["text"], "1.1 k");
    game.send({{"cmd", "ads"}, {"rewarded", "close"}});
    game.wait(2.0);
    ASSERT_TRUE(pressed(game, "watchVideoBtn"));
    game.wait(1.0);
    EXPECT_EQ(game.state()["coins"].get<int>() - before, 1000);
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "videoEarnCoinsTxt"}})["text"], "1.1 k");
}

TEST(ProgressionConsole, ASwipeOnTheDailySpinnersScrollsThemWithTheirBar) {
    ConsoleSession game;
    bootToMenu(game);
    ASSERT_TRUE(pressed(game, "OpenUnLockPage"));
    game.wait(1.0);
    const auto stripX = [&game] {
        return game.send({{"cmd", "object"}, {"name", "unlockSlots"}})["position"][0].get<double>();
    };
    const double before = stripX();
    // A finger on the cards, dragged 100 units to the left: the cards follow it.
    game.send({{"cmd", "pointer"}, {"phase", "down"}, {"x", 100}, {"y", 160}});
    game.send({{"cmd", "pointer"}, {"phase", "move"}, {"x", 0}, {"y", 160}});
    game.send({{"cmd", "pointer"}, {"phase", "up"}, {"x", 0}, {"y", 160}});
    game.step(2);
    EXPECT_NEAR(stripX(), before - 100, 0.5);
    // And back: the strip returns with the finger, as far as its start.
    game.send({{"cmd", "pointer"}, {"phase", "down"}, {"x", -300}, {"y", 160}});
    game.send({{"cmd", "pointer"}, {"phase", "move"}, {"x", 300}, {"y", 160}});
    game.send({{"cmd", "pointer"}, {"phase", "up"}, {"x", 300}, {"y", 160}});
    game.step(2);
    EXPECT_NEAR(stripX(), -640, 0.5);
}

TEST(ProgressionConsole, ASwipeOnTheSpinnerPagesTurnsAPage) {
    ConsoleSession game;
    bootToMenu(game);
    openUpgradePage(game);
    const auto swipe = [&game](double from, double to) {
        game.send({{"cmd", "pointer"}, {"phase", "down"}, {"x", from}, {"y", 150}});
        game.send({{"cmd", "pointer"}, {"phase", "move"}, {"x", to}, {"y", 150}});
        game.send({{"cmd", "pointer"}, {"phase", "up"}, {"x", to}, {"y", 150}});
        game.wait(0.6);
        return game.state()["progression"]["upgrade"]["scrollCount"].get<int>();
    };
    EXPECT_EQ(swipe(150, -150), 1);
    EXPECT_EQ(swipe(150, -150), 2);
    EXPECT_EQ(swipe(-150, 150), 1);
}

TEST(ProgressionConsole, TheLadderKeepsItsRecordAndOffersAcrossOpeningsAndRuns) {
    testutil::TempFolder data;  // the runs of this test share it
    {
        ConsoleSession game({}, data.str());
        bootToMenu(game);
        ASSERT_TRUE(pressed(game, "OpenUnLockPage"));
        game.wait(0.3);
        json ladder = game.state()["progression"]["ladder"];
        // Nine places, one for each step of the ladder. 0 means not claimed yet, and a claim
        // writes the spinner's number into its place.
        EXPECT_EQ(ladder["record"], json::array({0, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(ladder["todaysUnlockIndex"], 0);
        // The first slot offers spinner 2, because spinner 1 is unlocked from the start.
        EXPECT_EQ(ladder["slots"][0], (json{{"index", 2}, {"visible", true}, {"claim", true}, {"select", false},
                                            {"day", false}}));
        EXPECT_EQ(ladder["slots"][1]["day"], true);
        ASSERT_TRUE(pressed(game, "unlockSlot1/ClaimBtn"));
        EXPECT_EQ(game.state()["progression"]["ladder"]["record"], json::array({2, 0, 0, 0, 0, 0, 0, 0, 0}));
        // The ladder moves on when it is opened, not when something is claimed. Closing and
        // opening it again is what takes the index from 0 to 1 and makes the second slot
        // claimable.
        ASSERT_TRUE(pressed(game, "UnlockPage/Close"));
        ASSERT_TRUE(pressed(game, "OpenUnLockPage"));
        game.wait(0.3);
        ladder = game.state()["progression"]["ladder"];
        EXPECT_EQ(ladder["todaysUnlockIndex"], 1);
        EXPECT_EQ(ladder["slots"][1]["index"], 3);
        EXPECT_EQ(ladder["slots"][1]["claim"], true);
        EXPECT_EQ(ladder["slots"][0]["select"], true);
        // The first run has to end before the next one starts on the same folder, and the exit
        // code shows that it ended normally.
        EXPECT_EQ(game.finish(), 0);
    }
    {
        ConsoleSession game({}, data.str());
        bootToMenu(game);
        claimDailyReward(game);  // the second run offers it first
        ASSERT_TRUE(pressed(game, "OpenUnLockPage"));
        game.wait(0.3);
        ASSERT_TRUE(pressed(game, "unlockSlot2/ClaimBtn"));
        // The 2 comes from the first run and the 3 from this one, so the earlier claim was read
        // back and not overwritten.
        EXPECT_EQ(game.state()["progression"]["ladder"]["record"], json::array({2, 3, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(game.state()["progression"]["unlocked"], json::array({1, 2, 3}));
        // Selecting from the ladder with a nickname starts a match with that spinner.
        game.send({{"cmd", "text"}, {"name", "nameEntryObj"}, {"value", "Tester"}});
        ASSERT_TRUE(pressed(game, "unlockSlot2/SelectBtn"));
        game.wait(7.5);
        EXPECT_EQ(game.state()["scene"], "InGame");
        game.wait(1.5);
        // The second slot holds spinner 3, which is design 2 when counted from 0.
        EXPECT_EQ(game.player()["design"], 2);
    }
}

TEST(ProgressionConsole, FreeSpinPaysEveryFifthPressLocksWhenFastAndGoesBack) {
    ConsoleSession game;
    // Stored before the start-up, so the free spin opens with a spinner other than the first.
    game.send(setInt("spinner", 5));
    bootToMenu(game);
    ASSERT_TRUE(pressed(game, "playFreeMode"));
    game.step(2);
    ASSERT_EQ(game.state()["scene"], "FreeMode");
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "coinsText"}})["text"], "0");
    // Four presses pay nothing and are merely counted. The fifth pays 5 coins and sets the count
    // back to 0, so a sixth would start a new round.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(pressed(game, "Fidget"));
    game.step(1);
    EXPECT_EQ(game.state()["coins"], 0);
    EXPECT_EQ(game.state()["progression"]["freeSpin"]["tapCount"], 4);
    ASSERT_TRUE(pressed(game, "Fidget"));
    game.step(1);
    json s = game.state();
    EXPECT_EQ(s["coins"], 5);
    EXPECT_EQ(s["progression"]["freeSpin"]["tapCount"], 0);
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "coinsText"}})["text"], "5");

    // Steady tapping reaches the lock in a few seconds; then presses are refused until it slows.
    bool locked = false;
    // Taps until the first refusal, at most 60 times 0.15 s, which is 9 s. A press may earn coins
    // on the way, so the balance is not looked at again.
    for (int i = 0; i < 60 && !locked; ++i) {
        game.send(press("Fidget"));
        game.wait(0.15);
        locked = !game.state()["progression"]["freeSpin"]["interactable"].get<bool>();
    }
    ASSERT_TRUE(locked);
    s = game.state()["progression"]["freeSpin"];
    EXPECT_GT(s["speed"].get<double>(), 30);
    // Locking drops an unfinished round: three presses made before the lock do not count towards
    // the next payment.
    EXPECT_EQ(s["tapCount"], 0);
    EXPECT_EQ(s["previousSpeed"], 0);
    EXPECT_FALSE(game.send(press("Fidget"))["ok"].get<bool>()) << "the locked spinner takes no press";
    // Nothing is pressed in these 3 s, so the spinner slows down and takes presses again.
    game.wait(3.0);
    EXPECT_TRUE(game.state()["progression"]["freeSpin"]["interactable"].get<bool>());

    // In this scene the button leads straight back to the menu.
    ASSERT_TRUE(pressed(game, "pause"));
    game.step(2);
    EXPECT_EQ(game.state()["scene"], "Menu");
}

// Two fingers tap the spinner in the same frame on the fifth press: that pays, the extra press
// counts towards the next payout, and every fifth press after it pays again.
TEST(ProgressionConsole, FreeSpinUnderTwoFingersPaysEveryFifthPress) {
    ConsoleSession game({"--scene", "FreeMode"});
    game.step(2);
    const json at = game.send({{"cmd", "object"}, {"name", "Fidget"}})["world"];
    auto fingers = [&](const std::string& phase) {
        for (int finger : {0, 1})
            ASSERT_TRUE(game.send({{"cmd", "pointer"}, {"phase", phase}, {"x", at[0]}, {"y", at[1]}, {"finger", finger}})["ok"]
                            .get<bool>());
    };
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(pressed(game, "Fidget"));
        game.step(1);
    }
    fingers("down");
    fingers("up");
    game.step(1);
    json s = game.state();
    EXPECT_EQ(s["coins"], 5);
    EXPECT_EQ(s["progression"]["freeSpin"]["tapCount"], 1);
    for (int press = 7; press <= 16; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(pressed(game, "Fidget"));
        game.step(1);
        s = game.state();
        EXPECT_EQ(s["coins"], 5 * (press / 5));
        EXPECT_EQ(s["progression"]["freeSpin"]["tapCount"], press % 5);
        game.wait(1.0);  // slows down by more than a press adds, so it never locks
    }
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "coinsText"}})["text"], "15");
}

TEST(ProgressionConsole, DailyRewardOpensOncePerRunFromTheSecondRunWithItsReveal) {
    testutil::TempFolder data;  // the runs of this test share it
    {
        ConsoleSession first({}, data.str());
        bootToMenu(first);
        first.wait(2.0);
        EXPECT_FALSE(hasPage(first.state(), "Dailyrewardscript")) << "not in the first session";
        EXPECT_EQ(first.finish(), 0);
    }
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        ConsoleSession game({}, data.str());
        game.send({{"cmd", "ads"}, {"interstitial", "unavailable"}, {"rewarded", "complete"}});
        for (int i = 0; i < 100 && !hasPage(game.state(), "Dailyrewardscript"); ++i) game.wait(0.1);
        ASSERT_TRUE(hasPage(game.state(), "Dailyrewardscript"));
        e2e::closeMenuAdvert(game);  // the popup's reveal waits while the menu advert covers it
        const json daily = game.state()["progression"]["dailyReward"];
        EXPECT_EQ(daily["Popupopened"], true);
        EXPECT_EQ(daily["Popuptype"], run - 1) << "the next look is ready";
        // The buttons come after 3 s on screen.
        const double shownFor = daily["timervalue"].get<double>();
        ASSERT_LT(shownFor, 2.5);
        EXPECT_FALSE(game.send(press("ClaimRewardbuttonfunction"))["ok"].get<bool>()) << "hidden at first";
        game.wait(2.9 - shownFor);
        EXPECT_FALSE(game.send(press("ClaimRewardbuttonfunction"))["ok"].get<bool>());
        game.wait(0.6);  // shown and grown in
        const int before = game.state()["coins"].get<int>();
        if (run == 2) {
            ASSERT_TRUE(pressed(game, "ClaimRewardbuttonfunction"));
            EXPECT_EQ(game.state()["coins"].get<int>() - before, 500);
        } else {
            ASSERT_TRUE(pressed(game, "Watchvideorewardbuttonfunction"));
            game.wait(1.0);
            EXPECT_EQ(game.state()["coins"].get<int>() - before, 1000);
        }
        EXPECT_FALSE(hasPage(game.state(), "Dailyrewardscript"));
        EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "myCoinsTxt"}})["text"],
                  std::to_string(game.state()["coins"].get<int>()))
            << "the menu shows the new balance";
        // Back in the menu after a match, the popup does not come again in this run.
        game.send({{"cmd", "load"}, {"scene", "Menu"}});
        game.wait(3.0);
        EXPECT_FALSE(hasPage(game.state(), "Dailyrewardscript"));
    }
}

// Loses the player's spinner to the heaviest opponent, refuses the continue and waits for the
// result page.
void loseTheMatch(ConsoleSession& game) {
    e2e::loseToHeaviestOpponent(game, 8);
    // Past the 2 s blast, so the continue page is up and can be refused.
    game.wait(2.5);
    ASSERT_TRUE(pressed(game, "NoThanksClick"));
    game.wait(1.5);
    ASSERT_TRUE(hasPage(game.state(), "ResultPage"));
}

TEST(ProgressionConsole, VideoOfferWalksItsListAfterListedMatchesAndContinuesOnce) {
    testutil::TempFolder data;  // the runs of this test share it
    // What a run starts with and what it must lead to: matches played before, the video's answer,
    // the list position offered, and whether the offered spinner ends up unlocked.
    struct Run { int matchesBefore; const char* rewarded; int offered; bool unlocks; };
    // Match numbers 2 and 4 are listed; spinner 4 (the list's first) is unlocked already.
    const Run runs[] = {{1, "complete", 1, true}, {3, "close", 2, false}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.matchesBefore);
        ConsoleSession game({}, data.str());
        // The count is stored before the boot and the coming match adds one to it, so 1 and 3 make
        // this match number 2 and number 4.
        game.send(setInt("playedCount", r.matchesBefore));
        // This key counts from 0, so it marks spinner 4. The list's first entry is thereby taken,
        // and the offer has to start at position 1.
        game.send(setText("s3", "true"));
        bootToMenu(game);
        // Has to follow the boot helper, which sets the answer to a completed video.
        game.send({{"cmd", "ads"}, {"rewarded", r.rewarded}});
        game.send({{"cmd", "load"}, {"scene", "InGame"}});
        game.wait(1.5);
        loseTheMatch(game);
        // Counted before the button is pressed, so the difference at the end belongs to this one
        // press. The number in the text is the match's own, one more than the count stored before
        // it.
        const int reportsBefore = logLinesSaying(game, "----- RunActions pageType=LC Currentlevelnumber" +
                                                      std::to_string(r.matchesBefore + 1) + "::CurrentPageNameComplete");
        ASSERT_TRUE(pressed(game, "ResultPage/nextBtn"));
        game.step(1);
        json s = game.state();
        ASSERT_TRUE(hasPage(s, "Watchvideoupgradescript"));
        EXPECT_EQ(s["scene"], "InGame") << "the page waits for the offer";
        EXPECT_EQ(s["progression"]["videoOffer"]["offeredPosition"], r.offered);
        // The list goes up in steps of three from spinner 4: position 1 is spinner 7 and position
        // 2 is spinner 10.
        EXPECT_TRUE(game.send({{"cmd", "object"}, {"name", "Fidget" + std::to_string(3 * r.offered + 4)}})["visible"]
                        .get<bool>());
        EXPECT_FALSE(game.send(press("WatchvideoUpgradebuttonfunction"))["ok"].get<bool>()) << "revealed after 3 s";
        game.wait(3.5);
        ASSERT_TRUE(pressed(game, "WatchvideoUpgradebuttonfunction"));
        game.wait(1.0);
        s = game.state();
        // The way to the menu is the same for a completed video and one closed early; they differ
        // in the unlocked spinner alone.
        EXPECT_EQ(s["scene"], "Menu");
        const json unlocked = s["progression"]["unlocked"];
        const int offeredSpinner = 3 * r.offered + 4;
        EXPECT_EQ(std::find(unlocked.begin(), unlocked.end(), offeredSpinner) != unlocked.end(), r.unlocks);
        EXPECT_EQ(logLinesSaying(game, "----- RunActions pageType=LC Currentlevelnumber" +
                                      std::to_string(r.matchesBefore + 1) + "::CurrentPageNameComplete") -
                      reportsBefore,
                  1)
            << "the continuation ran exactly once";
        // The position moves on even when the video was closed early, to 2 after the first run and
        // to 3 after the second. The second run reads the 2 from the shared folder, which is why
        // its offer is position 2.
        EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["CurrentUpgradeIndex"]["value"], r.offered + 1);
    }
}

// The run's one session popup: in a second session the menu's first report would open the daily
// reward a second later, but the player starts a match at once. After a listed match the video
// offer opens and uses the run's session popup, so the menu shows no daily reward afterwards;
// after an unlisted match the daily reward comes up in the menu as usual.
TEST(ProgressionConsole, TheVideoOfferAndTheDailyRewardShareTheRunsOneSessionPopup) {
    struct Case {
        int matchesBefore;  // match 2 is listed for the offer, match 3 is not
        bool offer;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.matchesBefore);
        ConsoleSession game;
        game.send(setInt("SessionCount", 1));  // this start is the second
        game.send(setInt("playedCount", c.matchesBefore));
        game.send(setText("HelpFirstTime", "true"));
        game.send({{"cmd", "network"}, {"online", true}});
        game.send({{"cmd", "ads"}, {"interstitial", "unavailable"}, {"rewarded", "close"}});
        for (int i = 0; i < 300 && logLinesWith(game, "info", "RunActions pageType=Menu") == 0; ++i) game.step(1);
        ASSERT_EQ(logLinesWith(game, "info", "RunActions pageType=Menu"), 1);
        game.send({{"cmd", "load"}, {"scene", "InGame"}});
        game.wait(1.5);
        loseTheMatch(game);
        // The rating popup may come first at this match's end: the player closes it.
        const nlohmann::json shownPopups = game.state()["kit"]["popups"];
        if (std::find(shownPopups.begin(), shownPopups.end(), "RatePopHandler") != shownPopups.end()) {
            ASSERT_TRUE(pressed(game, "RatePopHandler/CloseBtn"));
            game.wait(1.5);  // the result page's entrance after the rating check
        }
        ASSERT_TRUE(pressed(game, "ResultPage/nextBtn")) << game.state()["pages"] << game.state()["kit"]["popups"];
        game.step(1);
        ASSERT_EQ(hasPage(game.state(), "Watchvideoupgradescript"), c.offer);
        if (c.offer) {
            game.wait(3.5);
            ASSERT_TRUE(pressed(game, "Closebuttonfunction")) << game.state()["pages"] << game.state()["kit"]["popups"];
        }
        game.wait(1.0);
        ASSERT_EQ(game.state()["scene"], "Menu");
        game.wait(2.0);  // the menu's report, and the session popup's delay after it
        EXPECT_EQ(hasPage(game.state(), "Dailyrewardscript"), !c.offer);
        if (c.offer) {
            game.send({{"cmd", "load"}, {"scene", "Menu"}});
            game.wait(3.0);
            EXPECT_FALSE(hasPage(game.state(), "Dailyrewardscript")) << "nor at a later menu of the run";
        }
    }
}

TEST(ProgressionConsole, SettingsStoreTheSwitchesAndTheHandUsedInTheNextMatch) {
    ConsoleSession game;
    bootToMenu(game);
    ASSERT_TRUE(pressed(game, "settings"));
    waitForLoadingCover(game);
    game.wait(1.0);
    json settings = game.state()["progression"]["settings"];
    // The values of a fresh install. Both switches are on and the hand is type 2, so the two
    // presses below change each of the three.
    EXPECT_EQ(settings, (json{{"sound", true}, {"music", true}, {"joyStickType", 2}}));
    ASSERT_TRUE(pressed(game, "SoundOnOff"));
    ASSERT_TRUE(pressed(game, "leftHandToggleClick"));
    settings = game.state()["progression"]["settings"];
    // One press on the sound button turns the music off as well; the music has no press of its own
    // here.
    EXPECT_EQ(settings, (json{{"sound", false}, {"music", false}, {"joyStickType", 0}}));
    const json prefs = game.send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["skey"]["value"], 0);
    EXPECT_EQ(prefs["mkey"]["value"], 0);
    EXPECT_EQ(prefs["joystickType"]["value"], 0);
    // The mark has to leave the old choice as well as reach the new one, so both are looked at.
    EXPECT_TRUE(game.send({{"cmd", "object"}, {"name", "leftHandTickMark"}})["visible"].get<bool>());
    EXPECT_FALSE(game.send({{"cmd", "object"}, {"name", "floatingHandTickMark"}})["visible"].get<bool>());

    ASSERT_TRUE(pressed(game, "OpenPrivacy"));
    // Compares the whole list, so a link opened twice would fail too.
    EXPECT_EQ(game.state()["links"], json::array({{{"url", "https://spinner-arena.example/privacy"}, {"opened", true}}}));
    ASSERT_TRUE(pressed(game, "CloseBtn"));
    game.step(1);
    EXPECT_TRUE(hasPage(game.state(), "menuPageHandler"));
    game.wait(1.5);

    playAMatch(game);
    EXPECT_EQ(game.state()["statics"]["joyStickType"], 0);
    // The joystick's parent is placed around the middle of the screen, so a negative x means the
    // left half.
    EXPECT_LT(game.send({{"cmd", "object"}, {"name", "JoyStickParent"}})["position"][0].get<double>(), 0)
        << "the joystick sits at the left";
}

TEST(ProgressionConsole, SavedStatesThatDoNotFitFallBackWithAWarning) {
    ConsoleSession game;
    // The unfitting values are stored before the boot, because the start-up is what reads them. 99
    // lies beyond the 32 spinners and falls back to the first.
    game.send(setInt("spinner", 99));
    game.send(setFloat("VideoCoins", 99999));
    // The record is read up to the first entry that is no number. The 2 is kept, and the 77 after
    // the unreadable entry is dropped with it.
    game.send(setText("UnlockSpinnerPerDay", "2_banana_77"));
    // Marks spinner 2 as unlocked, in line with the 2 that survives in the ladder record.
    game.send(setText("s1", "true"));
    game.send(setInt("CurrentUpgradeIndex", 40));
    bootToMenu(game);
    json s = game.state();
    EXPECT_EQ(s["statics"]["selectedFidgetIndex"], 0);
    // At least one warning is asked for, so reading the same value more than once does no harm.
    EXPECT_GE(logLinesWith(game, "warning", "\"spinner\""), 1);
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "fidgetImg"}})["visible"], true);

    openUpgradePage(game);
    // A stored payout that is too high is brought down to 1500 and not back to the starting 1000,
    // and the label follows it.
    EXPECT_EQ(game.state()["progression"]["upgrade"]["videoCoins"], 1500);
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "videoEarnCoinsTxt"}})["text"], "1.5 k");
    ASSERT_TRUE(pressed(game, "backBtn"));
    game.wait(1.5);

    ASSERT_TRUE(pressed(game, "OpenUnLockPage"));
    game.wait(0.3);
    const json ladder = game.state()["progression"]["ladder"];
    EXPECT_EQ(ladder["record"], json::array({2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ladder["slots"][1]["index"], 3);
    EXPECT_EQ(ladder["slots"][1]["claim"], true);
    EXPECT_GE(logLinesWith(game, "warning", "unlock ladder"), 1);
    ASSERT_TRUE(pressed(game, "unlockSlot2/ClaimBtn"));
    // The claim writes the repaired record back over the unreadable text: nine numbers joined by
    // underscores, with the new 3 in second place.
    EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["UnlockSpinnerPerDay"]["value"], "2_3_0_0_0_0_0_0_0");
    ASSERT_TRUE(pressed(game, "UnlockPage/Close"));

    game.wait(1.0);
    const json player = playAMatch(game);
    EXPECT_EQ(player["design"], 0) << "a stored spinner that is no design plays the first";
}

}  // namespace
