// Preferences written through the game survive a restart and a killed process.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConsoleSession.h"

namespace {

using nlohmann::json;

// Each test gets a fresh temporary directory, and the sessions it starts share that directory, so
// a second session on it plays the part of a restart.
class SavedState : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/spinner-saved-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(SavedState, SurvivesARestart) {
    {
        ConsoleSession game({"--scene", "InGame"}, dir);
        ASSERT_TRUE(game.send({{"cmd", "setpref"}, {"key", "myName"}, {"type", "string"}, {"value", "Zed"}})["ok"].get<bool>());
        ASSERT_TRUE(game.send({{"cmd", "setpref"}, {"key", "STORECOINS"}, {"type", "int"}, {"value", 125}})["ok"].get<bool>());
        EXPECT_EQ(game.finish(), 0);
    }
    ConsoleSession again({"--scene", "InGame"}, dir);
    const json prefs = again.send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["myName"]["value"], "Zed");
    EXPECT_EQ(prefs["STORECOINS"]["type"], "int");
    EXPECT_EQ(again.state()["coins"].get<int>(), 125);
    // The spinner is placed 0.8 s after the scene loads, so its name can only be checked after
    // that.
    again.wait(1.2);
    EXPECT_EQ(again.player()["playerName"], "Zed");
}

TEST_F(SavedState, SurvivesAKilledProcess) {
    {
        ConsoleSession game({"--scene", "InGame"}, dir);
        // Every write replaces the same key, so reading back anything below 20 means a late write
        // was lost.
        for (int i = 1; i <= 20; ++i)
            game.send({{"cmd", "setpref"}, {"key", "counter"}, {"type", "int"}, {"value", i}});
        // Without finish(), values saved only on an orderly exit would be missing below.
        game.kill();
    }
    ConsoleSession again({"--scene", "InGame"}, dir);
    EXPECT_EQ(again.send({{"cmd", "prefs"}})["prefs"]["counter"]["value"].get<int>(), 20);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
}

TEST_F(SavedState, AStoreThatIsNotADatabaseIsMovedAsideAndTheGameRuns) {
    {
        // The bad store must exist before the session starts, so that the game meets it on
        // opening.
        std::FILE* f = std::fopen((dir + "/prefs.sqlite").c_str(), "wb");
        std::fputs("this is not a database, just some bytes that look nothing like one", f);
        std::fclose(f);
    }
    ConsoleSession game({"--scene", "InGame"}, dir);
    EXPECT_TRUE(game.wait(1.2)["ok"].get<bool>());
    EXPECT_TRUE(game.player().is_object());
    bool movedAside = false;
    // rfind from position 0 can match only at the start, making this a prefix test that accepts
    // any suffix.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        movedAside |= entry.path().filename().string().rfind("prefs.sqlite.broken-", 0) == 0;
    EXPECT_TRUE(movedAside);
}

}  // namespace
