// The kit's non-page parts through the console: the reminders written at every start and left
// alone once "Stopnotification" is 1; the more-games document fetched from a local server named
// by remote-config.json, in good and in bad shape.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ConsoleSession.h"
#include "platform/LocalHttpServer.h"
#include "platform/TempFolder.h"

using nlohmann::json;

namespace {

json kit(ConsoleSession& game) { return game.state()["kit"]; }

TEST(KitConsole, EveryStartReplacesTheRemindersUntilStopnotification) {
    testutil::TempFolder dir;
    json first;
    {
        ConsoleSession game({}, dir.str());
        game.step(2);
        first = kit(game)["notifications"];
        ASSERT_EQ(first.size(), 9u);
        const int hours[] = {3, 24, 48, 72, 120, 168, 360, 528, 720};
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_DOUBLE_EQ(first[i]["hours"].get<double>(), hours[i]);
            EXPECT_EQ(first[i]["message"].get<std::string>().substr(0, 1), " ");
        }
        EXPECT_EQ(game.finish(), 0);
    }
    json second;
    {
        ConsoleSession game({}, dir.str());
        game.step(2);
        second = kit(game)["notifications"];
        EXPECT_EQ(second.size(), 9u);  // replaced, not added to
        EXPECT_TRUE(game.send({{"cmd", "setpref"}, {"key", "Stopnotification"}, {"type", "int"}, {"value", 1}})["ok"]);
        EXPECT_EQ(game.finish(), 0);
    }
    // With the reminders turned off, a start schedules nothing: the emptied schedule stays empty.
    std::filesystem::remove(dir / "notifications.json");
    ConsoleSession game({}, dir.str());
    game.step(2);
    EXPECT_EQ(kit(game)["notifications"], json::array());
}

// Runs the game until the more-games document and its pictures are done with (at most a minute
// of real time, for a loaded machine), and returns the kit's moreGames block.
json moreGamesAfterLoading(ConsoleSession& game) {
    json moreGames;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        game.wait(0.1);
        moreGames = kit(game)["moreGames"];
        if (moreGames["allImagesLoaded"].get<bool>()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return moreGames;
}

void remoteLink(const testutil::TempFolder& dir, const std::string& url) {
    std::ofstream(dir / "remote-config.json") << json{{"moreGamesXmlUrl", url}}.dump();
}

TEST(KitConsole, TheMoreGamesDocumentComesFromTheRemoteLink) {
    testhttp::LocalHttpServer server;
    server.document = R"(<root>
  <game><n>Orbit Dash</n><s>4</s><i>{base}/icon.png</i><f>{base}/feature.png</f><l>https://x.example/a</l></game>
  <game><n>Short</n><s>4</s><i>{base}/icon.png</i><f>{base}/feature.png</f></game>
  <game><n>Tile Tumble</n><s>x</s><i>{base}/icon.png</i><f>{base}/feature.png</f><l>https://x.example/b</l></game>
</root>)";
    testutil::TempFolder dir;
    remoteLink(dir, server.url("/games.xml"));
    ConsoleSession game({}, dir.str());
    const json moreGames = moreGamesAfterLoading(game);
    EXPECT_EQ(moreGames, (json{{"nodeCount", 2}, {"iconsLoaded", 2}, {"featuresLoaded", 2}, {"allImagesLoaded", true}}));
    bool skipped = false;
    const json log = game.send({{"cmd", "log"}});
    for (const json& line : log["lines"])
        skipped = skipped || line["text"] == "------ MoreGames: game 2 has 4 child elements, 5 needed; skipped";
    EXPECT_TRUE(skipped);
}

TEST(KitConsole, AMoreGamesDocumentInBadShapeLeavesThePanelUnready) {
    testhttp::LocalHttpServer server;
    server.document = "<root><game><n>A</n><s>1</s><i>{base}/notpicture.png</i><f>{base}/feature.png</f><l>https://x.example/a</l></game></root>";
    for (const char* path : {"/games.xml", "/notxml", "/missing.xml", "/drop"}) {
        SCOPED_TRACE(path);
        testutil::TempFolder dir;
        remoteLink(dir, server.url(path));
        ConsoleSession game({}, dir.str());
        // Until the loader reports what failed (at most a minute of real time).
        std::string failure;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (failure.empty() && std::chrono::steady_clock::now() < until) {
            game.wait(0.1);
            const json log = game.send({{"cmd", "log"}});
            for (const json& line : log["lines"])
                if (line["text"].get<std::string>().rfind("------ MoreGames: the ", 0) == 0) failure = line["text"];
        }
        EXPECT_FALSE(failure.empty());
        const json moreGames = kit(game)["moreGames"];
        EXPECT_FALSE(moreGames["allImagesLoaded"].get<bool>());
        EXPECT_EQ(moreGames["iconsLoaded"], 0);
        EXPECT_EQ(game.finish(), 0);
    }
}

}  // namespace
