// The loading covers as a player meets them through the automation console: while the start-up
// loading bar, the fake loading screen or the before-advert page is shown, no tap reaches what
// lies under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ConsoleSession.h"
#include "ConsoleSteps.h"

namespace {

using nlohmann::json;

json object(ConsoleSession& game, const std::string& name) { return game.send({{"cmd", "object"}, {"name", name}}); }

json pointer(const std::string& phase, const json& at) {
    return {{"cmd", "pointer"}, {"phase", phase}, {"x", at[0]}, {"y", at[1]}};
}

// A returning player's game at the menu, its entrance over; interstitials never get in the way.
void menu(ConsoleSession& game) {
    game.send({{"cmd", "setpref"}, {"key", "HelpFirstTime"}, {"type", "string"}, {"value", "true"}});
    game.send({{"cmd", "ads"}, {"interstitial", "unavailable"}, {"rewarded", "complete"}});
    game.send({{"cmd", "network"}, {"online", true}});
    game.wait(5.0);
    e2e::closeMenuAdvert(game);
    game.send({{"cmd", "text"}, {"name", "nameEntryObj"}, {"value", "Ace"}});
}

// A grow challenge whose target was just reached: the before-advert page shows for half a
// second before the popup.
void targetReached(ConsoleSession& game) {
    menu(game);
    game.send({{"cmd", "set"}, {"values", {{"challengeModeType", 2}}}});
    game.send({{"cmd", "load"}, {"scene", "InGame"}});
    game.wait(4.5);
    game.send({{"cmd", "setmass"}, {"mass", game.state()["match"]["surviveSize"].get<int>()}});
    game.step(1);
}

struct CoverCase {
    const char* cover;
    std::function<void(ConsoleSession&)> raise;
    std::vector<std::string> under;  // controls under the cover that a tap must not reach
};

TEST(LoadingCoversConsole, NothingUnderACoverCanBePressed) {
    const CoverCase cases[] = {
        {"ImageFillControllernew",
         [](ConsoleSession& game) {
             game.send({{"cmd", "setpref"}, {"key", "HelpFirstTime"}, {"type", "string"}, {"value", "true"}});
             game.wait(0.5);
         },
         {"playAIBtn", "playChallengeBtn", "LBBtn"}},
        {"FakeLoading",
         [](ConsoleSession& game) {
             menu(game);
             ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "playAIBtn"}})["ok"].get<bool>());
             game.step(2);
         },
         {"LBBtn", "playChallengeBtn", "playOnlineBtn"}},
        {"BeforeAdPage", targetReached, {"Bgimage"}},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.cover);
        ConsoleSession game;
        c.raise(game);
        ASSERT_TRUE(object(game, c.cover)["visible"].get<bool>());
        const json before = game.state();
        for (const std::string& name : c.under) {
            SCOPED_TRACE(name);
            const json control = object(game, name);
            ASSERT_TRUE(control["visible"].get<bool>());
            const json press = game.send({{"cmd", "press"}, {"name", name}});
            EXPECT_FALSE(press["ok"].get<bool>());
            // A finger on the control, dragged a little, then lifted.
            const json at = control["world"];
            game.send(pointer("down", at));
            game.send(pointer("move", json::array({at[0].get<double>() + 40, at[1].get<double>() + 40})));
            game.step(1);
            if (!before["match"].is_null()) {
                const json stick = game.state()["match"]["joystick"];
                EXPECT_EQ(stick["horizontal"].get<double>(), 0.0);
                EXPECT_EQ(stick["vertical"].get<double>(), 0.0);
            }
            game.send(pointer("up", at));
            game.step(1);
        }
        const json after = game.state();
        EXPECT_EQ(after["pages"], before["pages"]);
        EXPECT_EQ(after["statics"], before["statics"]);
        EXPECT_EQ(after["scene"], before["scene"]);
    }
}

TEST(LoadingCoversConsole, TapsOnTheFakeLoadingScreenLeaveTheMatchAboutToStartAsChosen) {
    ConsoleSession game;
    menu(game);
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "playAIBtn"}})["ok"].get<bool>());
    game.step(2);
    for (const char* name : {"playChallengeBtn", "LBBtn"}) {
        const json at = object(game, name)["world"];
        game.send(pointer("down", at));
        game.send(pointer("up", at));
        game.step(1);
    }
    EXPECT_FALSE(object(game, "leaderBoardObj")["visible"].get<bool>());
    for (int i = 0; i < 40 && game.state()["scene"] != "InGame"; ++i) game.wait(0.25);
    const json s = game.state();
    ASSERT_EQ(s["scene"], "InGame");
    EXPECT_EQ(s["statics"]["challengeModeType"], 0) << "a match against the computer, not a challenge";
    EXPECT_FALSE(s["statics"]["isForceOfflineMode"].get<bool>());
}

// Whether two canvas boxes [minX, minY, maxX, maxY] share more than an edge.
bool overlap(const json& a, const json& b) {
    return a[0].get<double>() < b[2].get<double>() && b[0].get<double>() < a[2].get<double>() &&
           a[1].get<double>() < b[3].get<double>() && b[1].get<double>() < a[3].get<double>();
}

TEST(LoadingCoversConsole, TheFakeLoadingCaptionAndBarStayClearOfTheAdvertsOnEveryWindowShape) {
    for (const char* size : {"1280x720", "1920x800", "1170x540", "540x1170"}) {
        SCOPED_TRACE(size);
        ConsoleSession game({"--window-size", size});
        // Every advert the network has may show: the fake loading screen's box among them.
        game.send({{"cmd", "setpref"}, {"key", "HelpFirstTime"}, {"type", "string"}, {"value", "true"}});
        game.send({{"cmd", "network"}, {"online", true}});
        game.wait(5.0);
        e2e::closeMenuAdvert(game);
        game.send({{"cmd", "text"}, {"name", "nameEntryObj"}, {"value", "Ace"}});
        ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "playAIBtn"}})["ok"].get<bool>());
        game.wait(1.5);  // the box's advert has loaded
        ASSERT_TRUE(object(game, "FakeLoading")["visible"].get<bool>());
        for (const char* advert : {"MediumRectangleAd", "BannerAd"}) {
            const json box = object(game, advert);
            ASSERT_TRUE(box.value("visible", false)) << advert << ": " << box.dump();
            ASSERT_TRUE(box.contains("rect")) << box.dump();
            for (const char* part : {"FakeLoading/Caption", "FakeLoading/BarBack", "FakeLoading/fillImage"}) {
                const json drawn = object(game, part);
                ASSERT_TRUE(drawn.contains("rect")) << drawn.dump();
                EXPECT_FALSE(overlap(drawn["rect"], box["rect"])) << part << " under " << advert;
            }
        }
        EXPECT_FALSE(overlap(object(game, "FakeLoading/Caption")["rect"], object(game, "FakeLoading/BarBack")["rect"]));
    }
}

}  // namespace
