// The kit's popups as a player meets them through the console: the rating popup at a match
// end (stars, the four-star threshold, the page under it going on exactly once however the
// popup closes, the rating coins two seconds later with the claim popup, the rate button off
// once rated), the share popup, the exit popup on the back key in the menu and in a match and
// its yes leaving the game with the data kept, the welcome page of a fresh install only, the
// menu advert page with its link, the menu's share and leaderboard buttons, and the more-games
// list beside each match-end page.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "ConsoleSession.h"
#include "ConsoleSteps.h"
#include "MatchMoves.h"
#include "platform/LocalHttpServer.h"
#include "platform/TempFolder.h"

using e2e::hasPage;
using e2e::logLinesSaying;
using e2e::press;
using e2e::textOf;
using nlohmann::json;

namespace {

constexpr double kSteerable = 1.5;  // the player's spinner can be steered this long after the load

// Every call asks for the state again, so a list taken before a press says nothing about the
// popups after it.
json popups(ConsoleSession& game) { return game.state()["kit"]["popups"]; }

// The name has to match a whole entry of the list. Wrapping it in json keeps the comparison
// between two json values, so an entry that is no string is simply unequal and does not throw.
bool popupShown(ConsoleSession& game, const std::string& name) {
    const json shown = popups(game);
    return std::find(shown.begin(), shown.end(), json(name)) != shown.end();
}

// Each call sends a real press, so it must not be evaluated twice for one click. The answer comes
// back as a bool and is not asserted here, because one test expects a refused press.
bool pressed(ConsoleSession& game, const std::string& name) { return game.send(press(name))["ok"].get<bool>(); }

// The asserts of this void helper leave only the helper when they fail: the calling test records
// the failure and runs on. The same holds for the other void helpers below.
void backKey(ConsoleSession& game) {
    ASSERT_TRUE(game.send({{"cmd", "key"}, {"name", "escape"}, {"phase", "tap"}})["ok"].get<bool>());
    game.step(2);
}

int coins(ConsoleSession& game) { return game.state()["coins"].get<int>(); }

// Plays a match that ends lost as match number `level` (the one whose end the popups count)
// and lets the continue page run out through no thanks, so the result page opens.
void loseMatchNumber(ConsoleSession& game, int level) {
    // Network and adverts are set before the load, so the whole match and its end pages run with
    // the same answers.
    game.send({{"cmd", "network"}, {"online", true}});
    game.send({{"cmd", "ads"}, {"rewarded", "complete"}, {"interstitial", "unavailable"}});
    ASSERT_TRUE(game.send({{"cmd", "load"}, {"scene", "InGame"}})["ok"].get<bool>());
    game.wait(kSteerable);
    // The number is set one lower because the match's end counts it up: for level 3 this writes 2,
    // and the result page then logs levelNumber=3. It is set after the load, on the running match.
    ASSERT_TRUE(game.send({{"cmd", "set"}, {"values", {{"levelNumber", level - 1}}}})["ok"].get<bool>());
    e2e::loseToHeaviestOpponent(game);
    game.wait(3.6);
    ASSERT_TRUE(pressed(game, "NoThanksClick"));
    game.step(1);
    // Returns one step after the no thanks press, so the callers' waits for what follows the
    // result page start from here.
    ASSERT_TRUE(hasPage(game.state(), "ResultPage"));
}

// How often the result page has shown its content for match `level`.
int resultShown(ConsoleSession& game, int level) {
    // The log keeps its earlier lines, so the count covers the whole session: 0 means the page
    // still holds its content back, and 1 on a later check means nothing ran it again.
    return logLinesSaying(game, "------ result page levelNumber=" + std::to_string(level));
}

// Follows one rating through in a single session: popup, stars, store, then the delayed coins.
// Each part starts from the state the one before it left, so the order of the blocks matters.
TEST(KitPopupsConsole, RatingAtAMatchEndFromStarsToTheStoreAndItsCoins) {
    ConsoleSession game;
    game.wait(3.0);
    // Match 3 is one whose end brings the rating popup; matches 1 and 2 end without it.
    loseMatchNumber(game, 3);
    EXPECT_FALSE(popupShown(game, "RatePopHandler")) << "the rating popup comes a second after the page";
    // Just over the one second the popup takes, counted from the page's opening.
    game.wait(1.1);
    ASSERT_TRUE(popupShown(game, "RatePopHandler"));
    EXPECT_EQ(resultShown(game, 3), 0) << "the result page waits for the rating popup";
    EXPECT_EQ(game.state()["kit"]["rating"], json({{"litStars", 0}, {"rateShown", false}, {"thankYouShown", false}}));

    // Stars once lit stay lit; the answer follows the star pressed last.
    struct Step { int star; int lit; bool rate; };
    // The order of the rows counts. Star 5 comes first and lights all five, so every later row
    // still expects 5 lit while its answer changes: 2 and 3 give the thanks, 4 gives the rate
    // button. Ending on 4 leaves the rate button up for the press that follows.
    const Step steps[] = {{5, 5, true}, {2, 5, false}, {3, 5, false}, {4, 5, true}};
    for (const Step& s : steps) {
        ASSERT_TRUE(pressed(game, "StarClick" + std::to_string(s.star)));
        const json rating = game.state()["kit"]["rating"];
        EXPECT_EQ(rating["litStars"], s.lit) << "star " << s.star;
        EXPECT_EQ(rating["rateShown"], s.rate) << "star " << s.star;
        EXPECT_EQ(rating["thankYouShown"], !s.rate) << "star " << s.star;
    }

    // Read only now, so that whatever the match itself paid is not mistaken for the rating coins.
    const int before = coins(game);
    ASSERT_TRUE(pressed(game, "RateBtn"));
    game.step(1);
    EXPECT_FALSE(popupShown(game, "RatePopHandler"));
    EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["IsRated"]["value"], "true");
    EXPECT_EQ(e2e::logLinesWith(game, "info", "market://details?id="), 1) << "the store page opens";
    EXPECT_EQ(resultShown(game, 3), 1);
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "ResultPage/rateBtn"}})["interactable"], false);

    // The two waits close in on the two-second delay from both sides: 1.8 s after the press
    // nothing may have come, and 0.4 s later, at about 2.2 s, both coins and claim popup must be
    // there.
    game.wait(1.8);
    EXPECT_EQ(coins(game), before) << "the rating coins come two seconds later";
    EXPECT_FALSE(popupShown(game, "CoinsClaimPopHandler"));
    game.wait(0.4);
    EXPECT_EQ(coins(game), before + 100);
    EXPECT_EQ(textOf(game, "myCoinsTxt"), std::to_string(before + 100)) << "the match's counter follows";
    ASSERT_TRUE(popupShown(game, "CoinsClaimPopHandler"));
    EXPECT_EQ(textOf(game, "CoinsClaimPopHandler/Desc"), "Thank you for Rating!");
    EXPECT_EQ(textOf(game, "CoinsClaimPopHandler/RewardDesc"), "Your reward 100 Coins");
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "CoinsClaimPopHandler/CloseBtn"}})["scale"][0], 0)
        << "the close button grows in after 2.5 s";
    // Long enough for the 2.5 s before the close button starts to grow, with time left for it to
    // reach a size that takes the press.
    game.wait(3.2);
    ASSERT_TRUE(pressed(game, "CoinsClaimPopHandler/CloseBtn"));
    EXPECT_FALSE(popupShown(game, "CoinsClaimPopHandler"));
    // Closing the claim popup must not pay or resume the page a second time; this wait is longer
    // than the two-second coin delay, so a repeat would show in the checks below.
    game.wait(2.5);
    EXPECT_EQ(resultShown(game, 3), 1) << "the page's content ran exactly once";
    EXPECT_EQ(coins(game), before + 100);
}

// Covers the two ways out that do not go through the store. Both must let the result page run its
// content once and pay nothing.
TEST(KitPopupsConsole, EveryWayOfClosingTheRatingPopupLetsThePageGoOnOnce) {
    ConsoleSession game;
    game.wait(3.0);
    // The close button leaves the player unrated, so the next rating level asks again.
    struct Way { int level; std::vector<std::string> presses; const char* rated; };
    // The unrated way has to come first: once IsRated is true the popup would not ask at match 8.
    // Three stars stay under the four-star threshold, which is what brings up the thank-you button
    // for the second way.
    const Way ways[] = {{3, {"RatePopHandler/CloseBtn"}, "false"}, {8, {"StarClick3", "ThankYouBtn"}, "true"}};
    for (const Way& way : ways) {
        loseMatchNumber(game, way.level);
        game.wait(1.1);
        ASSERT_TRUE(popupShown(game, "RatePopHandler")) << "match " << way.level;
        const int before = coins(game);
        for (const std::string& name : way.presses) ASSERT_TRUE(pressed(game, name)) << name;
        game.step(1);
        EXPECT_FALSE(popupShown(game, "RatePopHandler"));
        EXPECT_EQ(resultShown(game, way.level), 1) << "match " << way.level;
        const json rated = game.send({{"cmd", "prefs"}})["prefs"]["IsRated"];
        // A player who closed the popup may have no IsRated entry at all, so a missing value is
        // read as "false".
        EXPECT_EQ(rated.is_null() ? "false" : rated["value"].get<std::string>(), way.rated);
        // Waits past the two seconds after which rating coins would arrive, so an unchanged
        // balance really means no payment.
        game.wait(2.5);
        EXPECT_EQ(coins(game), before) << "only the store answer pays";
        EXPECT_FALSE(popupShown(game, "CoinsClaimPopHandler"));
        EXPECT_EQ(resultShown(game, way.level), 1) << "match " << way.level;
        // Going home and giving the menu three seconds puts the next round's match load on the
        // same footing as the first.
        ASSERT_TRUE(pressed(game, "ResultPage/homeBtn"));
        game.wait(3.0);
    }
}

TEST(KitPopupsConsole, SharingFromThePopupPaysOnceWithItsThanks) {
    ConsoleSession game;
    // The menu page at the start takes the run's one menu advert, which the match load closes.
    game.send(e2e::setText("HelpFirstTime", "true"));
    game.wait(3.0);
    // Match 5 is used because its way home brings the share popup, while matches 3 and 8 serve the
    // rating popup.
    loseMatchNumber(game, 5);
    // The share popup follows the way home from the fifth match's result page.
    game.wait(1.0);
    ASSERT_TRUE(pressed(game, "ResultPage/homeBtn"));
    game.wait(1.5);
    ASSERT_TRUE(popupShown(game, "SharePopHandler"));
    e2e::waitForLoadingCover(game);
    // Taken after the match and the way home, so the difference below is the share reward alone.
    const int before = coins(game);
    ASSERT_TRUE(pressed(game, "ShareClick"));
    game.step(1);
    EXPECT_FALSE(popupShown(game, "SharePopHandler"));
    EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["IsFBShared"]["value"], "true");
    // With the single step above this passes the two-second delay, the same one the rating coins
    // have.
    game.wait(2.2);
    EXPECT_EQ(coins(game), before + 100);
    ASSERT_TRUE(popupShown(game, "CoinsClaimPopHandler"));
    EXPECT_EQ(textOf(game, "CoinsClaimPopHandler/Desc"), "Thank you for Sharing!");
    EXPECT_EQ(textOf(game, "CoinsClaimPopHandler/RewardDesc"), "Your reward 100 Coins");
}

// Runs the same sequence in both scenes within one session: open and close by key, open by key and
// close by no, then open again to show that the no button left the key working.
TEST(KitPopupsConsole, TheBackKeyOpensAndClosesTheExitPopupInTheMenuAndInAMatch) {
    ConsoleSession game;
    game.wait(3.0);
    ASSERT_EQ(game.state()["scene"], "Menu");
    for (const char* scene : {"Menu", "InGame"}) {
        if (std::string(scene) == "InGame") {
            ASSERT_TRUE(game.send({{"cmd", "load"}, {"scene", "InGame"}})["ok"].get<bool>());
            game.wait(kSteerable);
        }
        backKey(game);
        EXPECT_TRUE(popupShown(game, "ExitPopHandler")) << scene;
        EXPECT_TRUE(hasPage(game.state(), "ExitPopHandler")) << scene;
        const double heldAt = game.state()["time"].get<double>();
        game.wait(1.0);
        // The wait still runs frames, but the game's own clock must not move at all, hence the
        // exact comparison of two doubles.
        EXPECT_EQ(game.state()["time"].get<double>(), heldAt) << scene << ": the game stands still under the question";
        // The list must hold this one reason and nothing else; otherwise closing the popup would
        // not be enough to set time running again.
        EXPECT_EQ(game.state()["pausedBy"], json::array({"exit popup"})) << scene;
        backKey(game);
        EXPECT_FALSE(popupShown(game, "ExitPopHandler")) << scene << ": the second press closes it";
        game.wait(0.5);
        EXPECT_GT(game.state()["time"].get<double>(), heldAt) << scene << ": and time runs again";
        EXPECT_TRUE(game.state()["pausedBy"].empty()) << scene;
        backKey(game);
        game.wait(0.6);
        ASSERT_TRUE(pressed(game, "NoBtn")) << scene;
        EXPECT_FALSE(popupShown(game, "ExitPopHandler")) << scene;
        backKey(game);
        EXPECT_TRUE(popupShown(game, "ExitPopHandler")) << scene << ": after no, the back key opens it again";
        // Closes the popup left open by the check above, so the match load of the next round does
        // not start under a held clock.
        backKey(game);
    }
}

// Two sessions share one data folder. The inner block ends the first before the second opens the
// same folder, so what the second reads can only come from what was kept on disk.
TEST(KitPopupsConsole, YesLeavesTheGameWithExitCodeZeroAndEverythingKept) {
    testutil::TempFolder dir;
    {
        ConsoleSession game({}, dir.str());
        game.wait(3.0);
        game.send(e2e::setInt("STORECOINS", 4321));
        backKey(game);
        game.wait(0.6);
        ASSERT_TRUE(pressed(game, "YesBtn"));
        // The game is already leaving because of the yes press; finish collects its exit code.
        EXPECT_EQ(game.finish(), 0);
    }
    ConsoleSession game({}, dir.str());
    game.wait(3.0);
    EXPECT_EQ(game.state()["scene"], "Menu");
    EXPECT_EQ(coins(game), 4321);
    EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["IsGotWelcomeGift"]["value"], "true");
}

TEST(KitPopupsConsole, TheWelcomePageGreetsAFreshInstallOnly) {
    testutil::TempFolder dir;
    {
        ConsoleSession game({}, dir.str(), {}, ConsoleSession::Install::Fresh);
        game.wait(3.0);
        ASSERT_TRUE(popupShown(game, "WelcomePageHandler"));
        EXPECT_NE(game.state()["scene"], "Menu") << "the menu waits for the welcome page";
        // The game writes this line at error level, so it is counted there although nothing has
        // failed.
        EXPECT_EQ(e2e::logLinesWith(game, "error", "----------- welcomegift open"), 1);
        ASSERT_TRUE(pressed(game, "Termsbuttonclicked"));
        ASSERT_TRUE(pressed(game, "Privacypolicyclicked"));
        EXPECT_EQ(logLinesSaying(game, "Opening link https://spinner-arena.example/terms"), 1);
        EXPECT_EQ(logLinesSaying(game, "Opening link https://spinner-arena.example/privacy"), 1);
        EXPECT_TRUE(popupShown(game, "WelcomePageHandler")) << "the links leave the page up";
        ASSERT_TRUE(pressed(game, "Acceptbuttonclicked"));
        game.wait(1.0);
        EXPECT_FALSE(popupShown(game, "WelcomePageHandler"));
        EXPECT_EQ(game.state()["scene"], "Menu");
        EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["IsGotWelcomeGift"]["value"], "true");
        EXPECT_EQ(game.finish(), 0);
    }
    // Started with the same Fresh setting as before, so only the data kept in the folder can tell
    // this start from the first and hold the welcome page back.
    ConsoleSession game({}, dir.str(), {}, ConsoleSession::Install::Fresh);
    game.wait(3.0);
    EXPECT_FALSE(popupShown(game, "WelcomePageHandler"));
    EXPECT_EQ(game.state()["scene"], "Menu");
}

TEST(KitPopupsConsole, TheMenuAdvertPageFadesInAndOpensItsGame) {
    ConsoleSession game;
    game.send(e2e::setText("HelpFirstTime", "true"));  // straight to the menu page
    // Polls in steps of 0.1 s, for at most 60 x 0.1 = 6 s, to catch the page soon after it opens.
    // One long wait would find the one-second fade finished and the alpha check below would fail.
    for (int i = 0; i < 60 && !popupShown(game, "MenuAdPageHandler"); ++i) game.wait(0.1);
    ASSERT_TRUE(popupShown(game, "MenuAdPageHandler"));
    EXPECT_EQ(game.state()["scene"], "Menu");
    EXPECT_TRUE(hasPage(game.state(), "menuPageHandler"));
    EXPECT_LT(game.send({{"cmd", "object"}, {"name", "MenuAdImg"}})["color"][3].get<double>(), 0.9)
        << "the page fades in over a second";
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "MenuAdPageHandler/CloseBtn"}})["scale"][0], 0);
    // Three seconds are enough for both the fade and the close button, whose scale goes from 0 to
    // its full 1.
    game.wait(3.0);
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "MenuAdPageHandler/CloseBtn"}})["scale"][0], 1);
    EXPECT_TRUE(pressed(game, "MenuAdClick"));
    game.step(1);
    EXPECT_FALSE(popupShown(game, "MenuAdPageHandler"));
    EXPECT_EQ(logLinesSaying(game, "MenuAdLink=https://spinner-arena.example/games/orbit-dash"), 1);
    EXPECT_EQ(logLinesSaying(game, "Opening link https://spinner-arena.example/games/orbit-dash"), 1);
}

// Straight to the menu page of a returning player, its menu advert closed.
void toMenuPage(ConsoleSession& game) {
    game.send(e2e::setText("HelpFirstTime", "true"));
    game.send({{"cmd", "ads"}, {"interstitial", "unavailable"}});
    game.wait(1.0);
    e2e::closeMenuAdvert(game);
    ASSERT_TRUE(hasPage(game.state(), "menuPageHandler"));
    // From the second run on, the daily reward comes too; its buttons show after 3 s uncovered.
    if (hasPage(game.state(), "Dailyrewardscript")) {
        // Starts only after the advert is closed, since the 3 s count while the reward page is
        // uncovered; half a second is added as margin.
        game.wait(3.5);
        ASSERT_TRUE(pressed(game, "ClaimRewardbuttonfunction"));
        game.step(1);
    }
}

// The slot goes round Facebook, YouTube, Twitter, Instagram and skips networks already used. The
// first run uses Facebook and stops with YouTube showing; the second checks where the round is
// taken up again.
TEST(KitPopupsConsole, TheSocialSlotOffersEachNetworkInTurnAndPaysItOnce) {
    testutil::TempFolder dir;
    {
        ConsoleSession game({}, dir.str());
        toMenuPage(game);
        ASSERT_EQ(game.state()["kit"]["social"]["shown"], "Facebook");
        EXPECT_EQ(textOf(game, "FBCoinsTxt"), "100");
        const int before = coins(game);
        ASSERT_TRUE(pressed(game, "FacebookBtn"));
        game.step(1);
        EXPECT_EQ(game.state()["kit"]["social"]["shown"], "YouTube") << "the next unused network at once";
        EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["FacebookUsed"]["value"], "true");
        game.wait(2.2);
        EXPECT_EQ(coins(game), before + 100);
        EXPECT_EQ(textOf(game, "myCoinsTxt"), std::to_string(before + 100)) << "the menu's counter follows";
        EXPECT_TRUE(popupShown(game, "CoinsClaimPopHandler"));
        EXPECT_EQ(textOf(game, "CoinsClaimPopHandler/RewardDesc"), "Your reward 100 Coins");
        EXPECT_EQ(game.finish(), 0);
    }
    // The next run goes on after the network shown last, and never offers a used one again.
    ConsoleSession game({}, dir.str());
    toMenuPage(game);
    // YouTube was shown last but never pressed, so the round goes on to Twitter, and YouTube comes
    // back only after Instagram.
    EXPECT_EQ(game.state()["kit"]["social"]["shown"], "Twitter");
    // Read after toMenuPage, which may claim the daily reward on this second run; an earlier
    // reading could count that in.
    const int before = coins(game);
    // The buttons are pressed in the order the slot offers them, one step apart, so all three
    // payments are pending together. The wait after the loop covers them all: 3 x 100 = 300.
    for (const char* button : {"TwitterBtn", "InstagramBtn", "YoutubeBtn"}) {
        ASSERT_TRUE(pressed(game, button)) << button;
        game.step(1);
    }
    EXPECT_TRUE(game.state()["kit"]["social"]["shown"].is_null()) << "every network used";
    game.wait(2.5);
    EXPECT_EQ(coins(game), before + 300) << "each network pays once";
}

bool visible(ConsoleSession& game, const std::string& name) {
    // Comparing with true, where get<bool> would throw on a null, makes a null read as not
    // visible.
    return game.send({{"cmd", "object"}, {"name", name}})["visible"] == true;
}

TEST(KitPopupsConsole, TheMenusShareAndLeaderboardButtonsDoTheirOneThingAndPayNothing) {
    ConsoleSession game;
    toMenuPage(game);
    // The share button shares the game's link; the leaderboard button opens the panel and tells
    // the games service, which only logs.
    struct Case { const char* button; const char* line; const char* link; const char* opens; const char* closer; };
    // A null field switches off its check: without a link the list of opened links must stay as it
    // was, and without a panel there is nothing to look for or close.
    const Case cases[] = {
        {"share", "share Click", "https://spinner-arena.example/play", nullptr, nullptr},
        {"LBBtn", "--- Show Leaderboards click", nullptr, "leaderBoardObj", "hideLeaderBoard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const int before = coins(game);
        // The list of links grows over the session, so each case compares with its own starting
        // point.
        const json linksBefore = game.state()["links"];
        ASSERT_TRUE(pressed(game, c.button));
        game.step(1);
        EXPECT_EQ(logLinesSaying(game, c.line), 1);
        json links = game.state()["links"];
        if (c.link) {
            ASSERT_EQ(links.size(), linksBefore.size() + 1);
            EXPECT_EQ(links.back(), json({{"url", c.link}, {"opened", true}}));
        } else {
            EXPECT_EQ(links, linksBefore) << "nothing opens";
        }
        if (c.opens) {
            EXPECT_TRUE(visible(game, c.opens));
        }
        // Outlasts the two-second delay of the kit's rewards, so a wrongly started payment would
        // have arrived by now.
        game.wait(2.5);
        EXPECT_EQ(coins(game), before);
        EXPECT_FALSE(popupShown(game, "CoinsClaimPopHandler"));
        if (c.closer) {
            ASSERT_TRUE(pressed(game, c.closer));
        }
        game.step(1);
    }
    const json prefs = game.send({{"cmd", "prefs"}})["prefs"];
    for (const char* key : {"IsFBShared", "FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"})
        EXPECT_FALSE(prefs.contains(key)) << key << ": neither button counts as the popup's share or a network's";
}

TEST(KitPopupsConsole, TheMoreGamesPanelShowsATileForEachGameOnceEveryPictureIsIn) {
    testhttp::LocalHttpServer server;
    server.document = R"(<root>
  <game><n>Orbit Dash</n><s>4</s><i>{base}/icon.png</i><f>{base}/feature.png</f><l>https://x.example/a</l></game>
  <game><n>Tile Tumble</n><s>2.5</s><i>{base}/icon.png</i><f>{base}/feature.png</f><l>https://x.example/b</l></game>
</root>)";
    struct Case { const char* path; bool ready; };
    // Each path gets its own folder and session, so nothing loaded in one case can help the other.
    for (const Case& c : {Case{"/missing.xml", false}, Case{"/games.xml", true}}) {
        SCOPED_TRACE(c.path);
        testutil::TempFolder dir;
        std::ofstream(dir / "remote-config.json") << json{{"moreGamesXmlUrl", server.url(c.path)}}.dump();
        ConsoleSession game({}, dir.str());
        toMenuPage(game);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The missing document never becomes ready, so that case skips the loop and does not run
        // out the minute. The deadline is in real time because the download is, while wait moves
        // the game's clock.
        while (c.ready && !game.state()["kit"]["moreGames"]["allImagesLoaded"].get<bool>() &&
               std::chrono::steady_clock::now() < until)
            game.wait(0.1);
        ASSERT_TRUE(pressed(game, "MoreGameButton"));
        game.step(1);
        if (!c.ready) {
            EXPECT_FALSE(visible(game, "MoreGamePanel")) << "the web page instead";
            EXPECT_EQ(logLinesSaying(game, "Opening link https://spinner-arena.example/more-games"), 1);
            continue;
        }
        ASSERT_TRUE(visible(game, "MoreGamePanel"));
        EXPECT_FALSE(visible(game, "MoreGameButton"));
        EXPECT_EQ(textOf(game, "MoreGameObject1/GameName"), "Orbit Dash");
        EXPECT_EQ(textOf(game, "MoreGameObject2/GameName"), "Tile Tumble");
        // The fill is the document's star value out of five: 4 / 5 = 0.8 here and 2.5 / 5 = 0.5
        // for the second tile.
        EXPECT_NEAR(game.send({{"cmd", "object"}, {"name", "MoreGameObject1/Stars"}})["fill"].get<double>(), 0.8, 1e-6);
        EXPECT_NEAR(game.send({{"cmd", "object"}, {"name", "MoreGameObject2/Stars"}})["fill"].get<double>(), 0.5, 1e-6);
        // The click names count from 0 and the tile objects from 1, so OnGameClick1 belongs to
        // MoreGameObject2, Tile Tumble, and opens its link ending in /b.
        ASSERT_TRUE(pressed(game, "OnGameClick1"));
        EXPECT_EQ(logLinesSaying(game, "Opening link https://x.example/b"), 1);
        ASSERT_TRUE(pressed(game, "BackButton"));
        game.step(1);
        EXPECT_FALSE(visible(game, "MoreGamePanel"));
        EXPECT_TRUE(visible(game, "MoreGameButton"));
    }
}

// The tile of the more-games list shown now, or -1.
int shownTile(ConsoleSession& game) {
    // Looks at the tiles in order and gives the lowest visible index; -1 tells that none of the
    // three is up.
    for (int i = 0; i < 3; ++i)
        if (visible(game, "MGBtnClick" + std::to_string(i))) return i;
    return -1;
}

// Two matches in one session show the list moving on: match 1 gets tile 0, match 2 gets tile 1,
// with the index kept in LastShownMGIndex.
TEST(KitPopupsConsole, EachMatchEndShowsTheNextMoreGamesTileAndItsLink) {
    ConsoleSession game;
    game.wait(3.0);
    const char* links[] = {"https://spinner-arena.example/games/orbit-dash",
                           "https://spinner-arena.example/games/tile-tumble"};
    // Matches 1 and 2 end without the rating popup; the list opens once the page has reported.
    for (int match = 1; match <= 2; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        EXPECT_FALSE(visible(game, "MoreGamesHandler"));
        loseMatchNumber(game, match);
        game.wait(1.0);
        ASSERT_TRUE(visible(game, "MoreGamesHandler"));
        const int tile = match - 1;
        EXPECT_EQ(shownTile(game), tile) << "one tile, the next each time";
        EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["LastShownMGIndex"]["value"], tile);
        // Here the refused press is the expected result: the button must not answer ok.
        EXPECT_FALSE(pressed(game, "Advertisementgamesbuttonclicked")) << "cross-promotion buttons are off";
        ASSERT_TRUE(pressed(game, "MGBtnClick" + std::to_string(tile)));
        // The newest link is the last in the list, so it is the one this press opened.
        const json opened = game.state()["links"].back();
        EXPECT_EQ(opened, json({{"url", links[tile]}, {"opened", true}}));
        ASSERT_TRUE(pressed(game, "ResultPage/homeBtn"));
        game.step(2);
        EXPECT_FALSE(visible(game, "MoreGamesHandler")) << "leaving the page closes the list";
        // Lets the menu come up before the next round checks that the list is hidden and loads
        // another match.
        game.wait(3.0);
    }
}

}  // namespace
