// The match as a player drives it through the automation console: steering, the size curve
// and speed steps, coins, the camera, opponents per mode and pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ConsoleSession.h"

namespace {

using nlohmann::json;

// The player's spinner is placed 0.8 s after the scene loads and steerable at 1.1 s.
constexpr double kSteerable = 1.2;

// Makes the player's spinner heavy enough that no opponent can eat it during a test, while it
// still moves at the top speed (below mass 200).
void protect(ConsoleSession& game) { game.send({{"cmd", "setmass"}, {"mass", 150}}); }

// Phase is "down", "up" or "tap"; a key sent "down" is held until its "up", so a test that wants
// one lasting press sends both itself.
json key(const std::string& name, const std::string& phase) {
    return {{"cmd", "key"}, {"name", name}, {"phase", phase}};
}

TEST(MatchConsole, SpinnerStandsStillUntilTheFirstReadingThenNeverStops) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(kSteerable);
    protect(game);
    const json p0 = game.player();
    ASSERT_TRUE(p0.is_object());
    // Thirty frames are half a second at 60 frames a second. The positions are compared exactly,
    // so even a slight drift before the first direction fails.
    game.step(30);
    EXPECT_EQ(game.player()["position"], p0["position"]);
    EXPECT_FALSE(game.state()["statics"]["isStartMoving"].get<bool>());

    // The key goes down and one frame passes before the measuring begins, so the first measured
    // frame already belongs to a moving spinner.
    ASSERT_TRUE(game.send(key("right", "down"))["ok"].get<bool>());
    game.step(1);
    // Frame by frame for one second (50 physics steps): every step advances exactly speedValue
    // along the heading, except where another spinner or a wall pushes the piece.
    auto advanceOverFrames = [&](int frames) {
        // steps adds up the physics steps the distance stands for; exact counts the frames whose
        // distance is a whole number of such steps.
        int steps = 0, exact = 0;
        json last = game.player();
        const float speed = last["speedValue"].get<float>();
        for (int f = 0; f < frames; ++f) {
            game.step(1);
            const json now = game.player();
            const float dx = now["position"][0].get<float>() - last["position"][0].get<float>();
            // With 50 physics steps in 60 frames, a frame holds at most about one step. At speed
            // 0.08 a move of 0.08 gives k = 1, and a frame without a physics step gives dx = 0 and
            // k = 0, which also counts as exact below.
            const int k = static_cast<int>(std::lround(dx / speed));
            steps += k;
            if (std::fabs(dx - k * speed) < 1e-4f) ++exact;
            EXPECT_GE(dx, 0.0f) << "the spinner never stops or turns back";
            last = now;
        }
        EXPECT_EQ(steps, 50) << "one second holds 50 steps of speedValue";
        EXPECT_GE(exact, frames - 3) << "only a push may bend a step";
        // Heading 0 points right, so a push may shift the piece but must not turn it.
        EXPECT_EQ(last["rotation"].get<float>(), 0.0f);
    };
    advanceOverFrames(60);
    EXPECT_TRUE(game.state()["statics"]["isStartMoving"].get<bool>());

    // The second run measures the same second with no key held, so the movement has to come from
    // the heading kept since the press.
    game.send(key("right", "up"));
    game.step(1);
    advanceOverFrames(60);  // the spinner keeps moving after the finger lifts
}

TEST(MatchConsole, HeadingFollowsTheLastDirection) {
    struct Case { const char* key; float heading; };
    // Right comes last, so its heading of 0 has to be reached by turning from 90 and can't be
    // mistaken for a starting value.
    const Case cases[] = {{"down", 270}, {"left", 180}, {"up", 90}, {"right", 0}};
    ConsoleSession game({"--scene", "InGame"});
    game.wait(kSteerable);
    protect(game);
    for (const Case& c : cases) {
        // The heading is read three frames after the release, so this also checks that letting go
        // leaves it as it was.
        game.send(key(c.key, "down"));
        game.step(3);
        game.send(key(c.key, "up"));
        game.step(3);
        EXPECT_EQ(game.player()["rotation"].get<float>(), c.heading) << c.key;
    }
}

TEST(MatchConsole, MassSetsTheSizeCurveAndSpeedSteps) {
    struct Case { int mass; float scale; float speed; };
    const float inc = 0.01f, min = 0.3f;
    // Growth per unit of mass slows in bands: the full inc up to 50, then a third up to 100, a
    // fifth up to 200, a seventh up to 300 and a ninth beyond. Mass 200 gives 0.3 + 0.5 + 0.1667 +
    // 0.2 = 1.1667. Mass 800 gives about 1.865, still under the limit of 2.5. The pair 199 and 200
    // fixes where the speed drops from 0.08 to 0.06.
    const Case cases[] = {
        {0, min, 0.08f},
        {49, min + inc * 49, 0.08f},
        {50, min + inc * 50, 0.08f},
        {199, min + inc * 50 + inc * 50 / 3 + inc * 99 / 5, 0.08f},
        {200, min + inc * 50 + inc * 50 / 3 + inc * 100 / 5, 0.06f},
        {300, min + inc * (50 + 50.0f / 3 + 20 + 100.0f / 7), 0.06f},
        {800, 2.5f > min + inc * (50 + 50.0f / 3 + 20 + 100.0f / 7 + 500.0f / 9) ? min + inc * (50 + 50.0f / 3 + 20 + 100.0f / 7 + 500.0f / 9) : 2.5f, 0.01f},
    };
    ConsoleSession game({"--scene", "InGame"});
    game.wait(kSteerable);
    for (const Case& c : cases) {
        // No frame is stepped between setting the mass and reading it back, so size, drawn size,
        // speed and the static must all follow within the command, and no food can change the mass
        // in between.
        ASSERT_TRUE(game.send({{"cmd", "setmass"}, {"mass", c.mass}})["ok"].get<bool>());
        const json p = game.player();
        EXPECT_EQ(p["mass"].get<int>(), c.mass);
        EXPECT_NEAR(p["scale"].get<float>(), c.scale, 1e-5) << c.mass;
        EXPECT_NEAR(p["drawnScale"].get<float>(), c.scale, 1e-5) << c.mass;
        EXPECT_NEAR(p["speedValue"].get<float>(), c.speed, 1e-6) << c.mass;
        EXPECT_EQ(game.state()["statics"]["myPlayerMass"].get<int>(), c.mass);
    }
}

TEST(MatchConsole, CameraWidensOnlyPastMass400) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(kSteerable);
    // 400 is the last mass with the normal view and 401 the first with the wide one, so the pair
    // pins the limit exactly.
    game.send({{"cmd", "setmass"}, {"mass", 400}});
    json cam = game.state()["match"]["camera"];
    EXPECT_FALSE(cam["isZoomOut"].get<bool>());
    EXPECT_NEAR(cam["size"].get<float>(), 5.0f, 1e-6);
    game.send({{"cmd", "setmass"}, {"mass", 401}});
    game.step(6);  // five physics steps
    cam = game.state()["match"]["camera"];
    EXPECT_TRUE(cam["isZoomOut"].get<bool>());
    // Five physics steps take the size from 5.0 to 5.05, which is 0.01 a step; the tolerance of
    // 0.011 lets the count be one step off.
    EXPECT_NEAR(cam["size"].get<float>(), 5.05f, 0.011f);
    // Three seconds hold 150 physics steps, enough for 1.5 at 0.01 a step, so a size of 6.0 shows
    // that the widening stops there.
    game.wait(3);
    EXPECT_NEAR(game.state()["match"]["camera"]["size"].get<float>(), 6.0f, 0.011f);
}

TEST(MatchConsole, CameraStaysOverTheArena) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(kSteerable);
    // The piece goes near a corner. A camera centred on it would stand at (29, -28), but it has to
    // stop at (24, -26.5) to keep its view over the arena.
    game.send({{"cmd", "move"}, {"x", 29.0}, {"y", -28.0}});
    game.step(2);
    const json cam = game.state()["match"]["camera"];
    EXPECT_NEAR(cam["position"][0].get<float>(), 24.0f, 1e-4);
    EXPECT_NEAR(cam["position"][1].get<float>(), -26.5f, 1e-4);
}

TEST(MatchConsole, CoinsArePaidIntoTheWallet) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(kSteerable);
    // The coins are listed before the move, because both the place to go to and the count compared
    // afterwards come from this list.
    const json coins = game.send({{"cmd", "find"}, {"tag", "coin"}})["objects"];
    ASSERT_FALSE(coins.empty());
    const json where = coins[0]["world"];
    game.send({{"cmd", "move"}, {"x", where[0]}, {"y", where[1]}});
    game.step(3);
    const json s = game.state();
    // An exact 25 needs a wallet that starts at zero and a single coin touched. The same amount
    // must then appear in the match's count, the label and the saved preference, without waiting
    // for the match to end.
    EXPECT_EQ(s["coins"].get<int>(), 25);
    EXPECT_EQ(s["match"]["coinsCollectedCount"].get<int>(), 25);
    // The arena holds as many coins as before, so collecting one must not lower their number.
    EXPECT_EQ(s["match"]["pickups"]["coins"].get<int>(), static_cast<int>(coins.size()));
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "myCoinsTxt"}})["text"], "25");
    EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["STORECOINS"]["value"].get<int>(), 25);
}

TEST(MatchConsole, BoostersSpinUpAndWindDownTenSecondsLater) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(kSteerable);
    protect(game);
    // The tap gives the spinner its first direction; without one it would stand still.
    game.send(key("right", "tap"));
    game.step(2);
    const json boosters = game.send({{"cmd", "find"}, {"tag", "SpeedBooster3"}})["objects"];
    ASSERT_FALSE(boosters.empty());
    const json where = boosters[0]["world"];
    game.send({{"cmd", "move"}, {"x", where[0]}, {"y", where[1]}});
    game.step(3);
    EXPECT_EQ(game.player()["speedOfFidget"].get<int>(), 700);
    // The spinner never stops: bring it back to the booster's empty spot now and then, so it
    // does not run into another booster while the first one lasts.
    for (int i = 0; i < 19; ++i) {
        game.wait(0.5);
        game.send({{"cmd", "move"}, {"x", where[0]}, {"y", where[1]}});
    }
    EXPECT_EQ(game.player()["speedOfFidget"].get<int>(), 700);
    game.wait(0.6);
    game.step(6);  // five steps of winding
    const int spin = game.player()["speedOfFidget"].get<int>();
    EXPECT_LT(spin, 700);
    // Winding goes down in tens, so 650 would pass and 655 would not. The exact number of steps
    // taken is left open.
    EXPECT_EQ((700 - spin) % 10, 0);
}

TEST(MatchConsole, OpponentsTakingPartDependOnTheMode) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(1.0);
    // The snapshot can list opponents that are hidden, so the visible ones are counted rather than
    // the length of the list.
    auto visible = [&] {
        const json s = game.state();
        int n = 0;
        for (const json& e : s["match"]["enemies"]) n += e["visible"].get<bool>() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visible(), 20);
    // The mode flag and the connection are set before the load, so the new match starts with them;
    // the match already running keeps its twenty opponents out of the second count.
    game.send({{"cmd", "set"}, {"values", {{"isForceOfflineMode", true}}}});
    game.send({{"cmd", "network"}, {"online", true}});
    game.send({{"cmd", "load"}, {"scene", "InGame"}});
    game.step(1);
    game.wait(1.0);
    EXPECT_EQ(visible(), 15);
}

TEST(MatchConsole, OpponentNamesComeInListOrder) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(1.0);
    const json m = game.state()["match"];
    const int last = m["AIPlayerNameIndex"].get<int>();
    EXPECT_GE(last, 20);
    // Each opponent took the next name; all twenty names differ.
    std::set<std::string> names;
    // A set keeps one copy of each name, so a single repeated name would bring its size below 20.
    for (const json& e : m["enemies"]) names.insert(e["playerName"].get<std::string>());
    EXPECT_EQ(names.size(), 20u);
}

// The rows of a refresh: the heaviest spinners in play, largest first, each row with one
// spinner's own name and mass (the layout has five rows).
void expectTheHeaviestSpinnersInTheRows(const json& state) {
    constexpr std::size_t kRows = 5;
    // Two spinners may share a name and a mass, so a multiset keeps an entry for each of them.
    std::multiset<std::pair<std::string, int>> spinners;
    std::vector<int> masses;
    for (const char* kind : {"players", "enemies"})
        for (const json& s : state["match"][kind]) {
            spinners.insert({s["playerName"].get<std::string>(), s["mass"].get<int>()});
            masses.push_back(s["mass"].get<int>());
        }
    // Sorting through reverse iterators puts the largest mass first, in the same order as the
    // rows.
    std::sort(masses.rbegin(), masses.rend());
    const json rows = state["match"]["leaderboard"];
    ASSERT_EQ(rows.size(), std::min(kRows, masses.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k) + ": " + rows[k].dump());
        const int mass = std::stoi(rows[k]["mass"].get<std::string>());
        // The mass is checked by place but the name by lookup, because spinners of equal mass may
        // stand in either order.
        EXPECT_EQ(mass, masses[k]);
        const auto it = spinners.find({rows[k]["name"].get<std::string>(), mass});
        ASSERT_NE(it, spinners.end()) << "no spinner of that name has that mass";
        // Erasing by iterator removes one entry, so one spinner can't account for two rows, while
        // an equal second spinner can still match the next.
        spinners.erase(it);
    }
}

// Each refresh writes the rows anew; the player's row follows its mass.
TEST(MatchConsole, TheLeaderboardShowsTheHeaviestSpinnersWithTheirOwnNamesAndMasses) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(kSteerable);
    // These rows are what a refresh is recognised by: the loop below waits until the leaderboard
    // differs from them, and each round then keeps its own rows for the next.
    json rows = game.state()["match"]["leaderboard"];
    // The masses put the player at the top, then far down, then at the top again, so the rows must
    // follow both a loss and a gain.
    for (const int mass : {500, 11, 150}) {
        SCOPED_TRACE("the player at " + std::to_string(mass));
        game.send({{"cmd", "setmass"}, {"mass", mass}});
        // Frame by frame up to the next refresh, which the player's new mass shows in.
        json s;
        for (int frame = 0; frame < 70; ++frame) {
            game.step(1);
            s = game.state();
            if (s["match"]["leaderboard"] != rows) break;
        }
        ASSERT_NE(s["match"]["leaderboard"], rows) << "no refresh within 70 frames";
        rows = s["match"]["leaderboard"];
        expectTheHeaviestSpinnersInTheRows(s);
        const json me = s["match"]["players"][0];
        const bool shown = std::any_of(rows.begin(), rows.end(), [&](const json& r) {
            return r["name"] == me["playerName"] && r["mass"] == std::to_string(me["mass"].get<int>());
        });
        const int lastRow = std::stoi(rows.back()["mass"].get<std::string>());
        // On a tie with the last row either spinner may hold it, so nothing is checked. Otherwise,
        // with a last row of 40, a player of 150 must be listed and one of 11 must not.
        if (me["mass"].get<int>() != lastRow) {
            EXPECT_EQ(shown, me["mass"].get<int>() > lastRow);
        }
        if (mass != 11) {
            EXPECT_EQ(rows[0]["name"], me["playerName"]);
        }
    }
}

// The pause button or a lost focus opens the pause dialog, which holds the match (named in the
// snapshot by what opened it, also once the focus is back) until its "no".
TEST(MatchConsole, PauseStopsTimeAndNoResumesWhereItStood) {
    for (const bool byFocus : {false, true}) {
        SCOPED_TRACE(byFocus ? "a lost focus" : "the pause button");
        ConsoleSession game({"--scene", "InGame"});
        game.wait(kSteerable);
        protect(game);
        game.send(key("right", "tap"));
        game.step(2);
        EXPECT_EQ(game.state()["pausedBy"], json::array());
        if (byFocus) {
            ASSERT_TRUE(game.send({{"cmd", "focus"}, {"focused", false}})["ok"].get<bool>());
        } else {
            ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "pauseClick"}})["ok"].get<bool>());
        }
        const json held = json::array({byFocus ? "focus" : "pause"});
        // The position is taken after the pause and compared after 30 more frames, so frames go on
        // being stepped while the piece must not move.
        const json before = game.player();
        game.step(30);
        EXPECT_EQ(game.state()["timeScale"].get<float>(), 0.0f);
        EXPECT_EQ(game.state()["pausedBy"], held);
        EXPECT_EQ(game.player()["position"], before["position"]);
        if (byFocus) {
            game.send({{"cmd", "focus"}, {"focused", true}});
            game.step(30);
            EXPECT_EQ(game.state()["pausedBy"], held) << "the dialog still holds the match";
            EXPECT_EQ(game.player()["position"], before["position"]);
        }
        ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "pauseNoClick"}})["ok"].get<bool>());
        game.step(30);
        EXPECT_EQ(game.state()["timeScale"].get<float>(), 1.0f);
        EXPECT_EQ(game.state()["pausedBy"], json::array());
        // Half a second holds 25 physics steps, about 2 units at speed 0.08, so a resumed spinner
        // has clearly left its place.
        EXPECT_NE(game.player()["position"], before["position"]);
    }
}

TEST(MatchConsole, BadLinesGetClearAnswersAndChangeNothing) {
    ConsoleSession game({"--scene", "InGame"});
    const json t0 = game.state();
    // In turn: text that isn't JSON, an unknown command, a number out of range, a value of the
    // wrong type and an object that doesn't exist. They go through sendLine, which takes the raw
    // text.
    for (const char* line : {"not json", "{\"cmd\":\"fly\"}", "{\"cmd\":\"step\",\"frames\":0}",
                             "{\"cmd\":\"setmass\",\"mass\":\"big\"}", "{\"cmd\":\"press\",\"name\":\"nothing\"}"}) {
        const json a = game.sendLine(line);
        EXPECT_FALSE(a["ok"].get<bool>()) << line;
        EXPECT_TRUE(a.contains("error")) << line;
    }
    // An unchanged frame number shows that no refused line let time pass, and the exit code of 0
    // that the session still ends normally after them.
    EXPECT_EQ(game.state()["frame"], t0["frame"]);
    EXPECT_EQ(game.finish(), 0);
}

}  // namespace
