// The menu scene as a player drives it through the automation console: the first-run
// introduction, the nickname rule and its toast, each play button's mode flags and delay, the
// online button without a connection, and the big-size offer.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ConsoleSession.h"
#include "ConsoleSteps.h"

namespace {

using e2e::hasPage;
using e2e::press;
using e2e::setInt;
using e2e::toastCount;
using e2e::waitForLoadingCover;
using nlohmann::json;

// This only fills the field. The name reaches the myName preference when a play button is pressed
// with a name that is long enough.
json typeName(const std::string& value) { return {{"cmd", "text"}, {"name", "nameEntryObj"}, {"value", value}}; }
// The value is the string "true", not a boolean, the same form the game writes itself when it
// shows the introduction.
json seenIntroduction() {
    return {{"cmd", "setpref"}, {"key", "HelpFirstTime"}, {"type", "string"}, {"value", "true"}};
}

// From the kit's first scene to the shown menu of a returning player, the kit's overlays gone
// and no interstitial in the way of the next press.
void bootToMenu(ConsoleSession& game) {
    // Sent before any frame is stepped, so the preference is there when the menu decides between
    // the introduction and its own page.
    ASSERT_TRUE(game.send(seenIntroduction())["ok"].get<bool>());
    ASSERT_TRUE(game.send({{"cmd", "ads"}, {"interstitial", "unavailable"}})["ok"].get<bool>());
    // Polls for up to 40 times 0.25 s, ten seconds in all. Asking for exactly one page means that
    // the menu is shown with no other page over it.
    for (int i = 0; i < 40; ++i) {
        const json s = game.state();
        if (s["scene"] == "Menu" && hasPage(s, "menuPageHandler") && s["pages"].size() == 1) break;
        game.wait(0.25);
    }
    // The loop also ends when its time runs out, so the page is checked once more here.
    ASSERT_TRUE(hasPage(game.state(), "menuPageHandler"));
    game.wait(1.5);  // the entrance
    e2e::closeMenuAdvert(game);
}

TEST(MenuConsole, FirstRunShowsTheIntroductionOnceAndItsButtonOpensTheMenu) {
    // A data folder of our own, kept for the second start.
    char pattern[] = "/tmp/spinner-menu-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, which is why the pattern is a writable
    // array and not a string literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    {
        // The block ends the first session before the second one opens the same folder.
        ConsoleSession game({"--scene", "Menu"}, dir);
        game.step(1);
        json s = game.state();
        EXPECT_EQ(s["pages"], json::array({"startPage"}));
        // The preference is already saved while the introduction is showing, before its button is
        // pressed.
        EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["HelpFirstTime"]["value"], "true");
        game.wait(3);
        EXPECT_EQ(game.state()["pages"], json::array({"startPage"})) << "the menu waits for the button";
        ASSERT_TRUE(game.send(press("conquerBtn"))["ok"].get<bool>());
        game.step(1);
        EXPECT_EQ(game.state()["pages"], json::array({"menuPageHandler"}));
        EXPECT_EQ(game.finish(), 0);
    }
    {
        // Nothing is set here: the menu can open directly only because the first session saved the
        // preference in the shared folder.
        ConsoleSession again({"--scene", "Menu"}, dir);
        again.step(1);
        EXPECT_EQ(again.state()["pages"], json::array({"menuPageHandler"}));
    }
    std::filesystem::remove_all(dir);
}

TEST(MenuConsole, PlayButtonsSetTheirFlagsAndLoadTheMatchAfterTheirDelay) {
    struct Case { const char* button; bool forceOffline; int challengeType; double delay; };
    const Case cases[] = {
        {"playOnlineBtn", true, 0, 6.3},
        {"playAIBtn", false, 0, 7.0},
        {"playChallengeBtn", false, 3, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ConsoleSession game({"--scene", "Menu"});
        game.send(seenIntroduction());
        // The challenge button must take its kind from this stored 3, while the other two must set
        // 0 in spite of it.
        game.send(setInt("challengeType", 3));
        game.send({{"cmd", "network"}, {"online", true}});
        game.wait(1.5);
        // Each static starts at a value the press must change: the two flags at the opposite of
        // what is expected, and the challenge type at 9, which no case expects. A button that
        // leaves one alone fails.
        game.send({{"cmd", "set"},
                   {"values", {{"isOfflineMode", false}, {"isForceOfflineMode", !c.forceOffline}, {"challengeModeType", 9}}}});
        ASSERT_TRUE(game.send(typeName("Ace"))["ok"].get<bool>());
        ASSERT_TRUE(game.send(press(c.button))["ok"].get<bool>());
        // Read with no frame stepped since the press, so the flags must be set at once and not
        // when the match loads.
        const json statics = game.state()["statics"];
        EXPECT_TRUE(statics["isOfflineMode"].get<bool>());
        EXPECT_EQ(statics["isForceOfflineMode"].get<bool>(), c.forceOffline);
        EXPECT_EQ(statics["challengeModeType"].get<int>(), c.challengeType);
        EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["myName"]["value"], "Ace");
        // The two waits enclose the delay: for 6.3 s the menu must still be there at 6.2 s and the
        // match must be running by 6.4 s.
        game.wait(c.delay - 0.1);
        EXPECT_EQ(game.state()["scene"], "Menu");
        game.wait(0.2);
        EXPECT_EQ(game.state()["scene"], "InGame");
    }
}

TEST(MenuConsole, ShortNicknameShowsItsToastAndStartsNothing) {
    ConsoleSession game;
    bootToMenu(game);
    // Zero and two letters are refused here and the three of "abc" are accepted below, which puts
    // the shortest allowed name at three.
    for (const char* name : {"", "ab"}) {
        SCOPED_TRACE(name);
        const int before = toastCount(game, "Please Enter Nickname");
        game.send(typeName(name));
        ASSERT_TRUE(game.send(press("playAIBtn"))["ok"].get<bool>());
        game.step(1);
        EXPECT_EQ(toastCount(game, "Please Enter Nickname"), before + 1);
        waitForLoadingCover(game);  // the computer button's loading overlay
    }
    game.wait(4.5);
    EXPECT_EQ(game.state()["scene"], "Menu");
    EXPECT_FALSE(game.send({{"cmd", "prefs"}})["prefs"].contains("myName"));

    game.send(typeName("abc"));
    ASSERT_TRUE(game.send(press("playAIBtn"))["ok"].get<bool>());
    // Just past the button's delay of 7 s. The toast count then stays at 2, one for each refused
    // name and none for the accepted one.
    game.wait(7.1);
    EXPECT_EQ(toastCount(game, "Please Enter Nickname"), 2);
    EXPECT_EQ(game.state()["scene"], "InGame");
}

TEST(MenuConsole, OnlineWithoutConnectionShowsItsToastAndStays) {
    ConsoleSession game;
    bootToMenu(game);
    game.send({{"cmd", "network"}, {"online", false}});
    // Cleared first, because a press that starts a match sets this flag; finding it still false
    // shows that the press stopped before that. The name is saved all the same.
    game.send({{"cmd", "set"}, {"values", {{"isForceOfflineMode", false}}}});
    game.send(typeName("Ace"));
    ASSERT_TRUE(game.send(press("playOnlineBtn"))["ok"].get<bool>());
    game.step(1);
    EXPECT_EQ(toastCount(game, "Please check your internet connection.."), 1);
    EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["myName"]["value"], "Ace");
    EXPECT_FALSE(game.state()["statics"]["isForceOfflineMode"].get<bool>());
    // Longer than the online button's 6.3 s, so a load that was merely delayed would be seen.
    game.wait(7);
    EXPECT_EQ(game.state()["scene"], "Menu");
}

TEST(MenuConsole, BigSizeOfferAfterThreeMatchesForEveryPlayButton) {
    for (const char* button : {"playOnlineBtn", "playAIBtn", "playChallengeBtn"}) {
        SCOPED_TRACE(button);
        ConsoleSession game({"--scene", "Menu"});
        game.send(seenIntroduction());
        game.send(setInt("playedCountForVideo", 3));
        game.send({{"cmd", "network"}, {"online", true}});
        game.wait(1.5);
        game.send(typeName("Ace"));
        ASSERT_TRUE(game.send(press(button))["ok"].get<bool>());
        game.step(1);
        EXPECT_TRUE(hasPage(game.state(), "watchVideoPop2"));
        // The count goes back to 0 as soon as the offer appears, before it is answered.
        EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["playedCountForVideo"]["value"], 0);
        // Eight seconds exceed the delay of each play button, so a load still running behind the
        // offer would show. After "no" the match must start within two frames.
        game.wait(8);
        EXPECT_EQ(game.state()["scene"], "Menu") << "the offer waits for an answer";
        ASSERT_TRUE(game.send(press("noBtn"))["ok"].get<bool>());
        game.step(2);
        const json s = game.state();
        EXPECT_EQ(s["scene"], "InGame");
        EXPECT_FALSE(s["statics"]["startWithBigSize"].get<bool>());
    }
}

TEST(MenuConsole, BigSizeOfferVideoStartsTheMatchBig) {
    ConsoleSession game;
    // Five is above the three of the test before, so the offer must also come when the count has
    // gone past that number.
    game.send(setInt("playedCountForVideo", 5));
    game.send({{"cmd", "network"}, {"online", true}});
    game.send({{"cmd", "ads"}, {"rewarded", "complete"}});
    bootToMenu(game);
    game.send(typeName("Ace"));
    ASSERT_TRUE(game.send(press("playAIBtn"))["ok"].get<bool>());
    waitForLoadingCover(game);  // the loading overlay over the offer
    ASSERT_TRUE(hasPage(game.state(), "watchVideoPop2"));
    ASSERT_TRUE(game.send(press("yesBtn"))["ok"].get<bool>());
    // The match starts only some time after "yes", so the scene is polled for up to ten seconds
    // instead of waiting a fixed time.
    for (int i = 0; i < 40 && game.state()["scene"] == "Menu"; ++i) game.wait(0.25);
    const json s = game.state();
    EXPECT_EQ(s["scene"], "InGame");
    EXPECT_TRUE(s["statics"]["startWithBigSize"].get<bool>());
}

}  // namespace
