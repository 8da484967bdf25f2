// The split as a player drives it through the automation console: the halves, the second piece
// flying out along the heading without pushing the first one, the fly-back and the merge after
// the counted contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ConsoleSession.h"
#include "MatchMoves.h"

namespace {

using nlohmann::json;

// The player's spinner is placed 0.8 s after the scene loads and steerable at 1.1 s.
constexpr double kSteerable = 1.2;
constexpr double kPi = 3.14159265358979323846;

json key(const std::string& name, const std::string& phase) {
    return {{"cmd", "key"}, {"name", name}, {"phase", phase}};
}

double distance(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>());
}

TEST(SplitConsole, SplitHalvesTheMassAndTheSecondPieceFliesOut) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(kSteerable);
    game.send(key("right", "tap"));
    game.step(2);
    game.send({{"cmd", "setmass"}, {"mass", 39}});
    EXPECT_FALSE(game.send({{"cmd", "object"}, {"name", "splitBtn"}})["visible"].get<bool>());
    game.send({{"cmd", "setmass"}, {"mass", 41}});
    EXPECT_TRUE(game.send({{"cmd", "object"}, {"name", "splitBtn"}})["visible"].get<bool>());
    ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "splitBtn"}})["ok"].get<bool>());
    game.step(1);
    const json players = game.state()["match"]["players"];
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]["mass"].get<int>(), 20);
    EXPECT_EQ(players[1]["mass"].get<int>(), 20);
    EXPECT_EQ(players[1]["splitCase"].get<int>(), 0);
    EXPECT_EQ(players[1]["playerID"].get<int>(), players[0]["playerID"].get<int>() + 1);
    EXPECT_FALSE(game.send({{"cmd", "object"}, {"name", "splitBtn"}})["visible"].get<bool>());
    game.wait(1.4);
    EXPECT_NE(game.state()["match"]["players"][1]["splitCase"].get<int>(), 0);
}

// One split: the spinner's mass, and the keys held to steer it (none: it has never moved and
// splits along its resting heading).
struct SplitCase {
    int mass;
    std::vector<std::string> keys;
};

std::string describe(const SplitCase& c) {
    std::string keys;
    for (const std::string& k : c.keys) keys += k + " ";
    return "mass " + std::to_string(c.mass) + (keys.empty() ? ", still" : ", steered " + keys);
}

// Where the second piece flies: straight ahead of the first piece, 18, 13 or 7 times the drawn
// scale squared by the scale's band, within the flight limits.
json flightTarget(const json& first) {
    const double s = first["drawnScale"].get<double>();
    const double d = s <= 0.7 ? 18 : (s < 1.2 ? 13 : 7);
    const double a = first["rotation"].get<double>() * kPi / 180.0;
    const double x = first["position"][0].get<double>() + std::cos(a) * d * s * s;
    const double y = first["position"][1].get<double>() + std::sin(a) * d * s * s;
    return json::array({std::clamp(x, -25.0, 25.0), std::clamp(y, -26.0, 26.0)});
}

TEST(SplitConsole, TheSecondPieceLeavesTheFirstReachesItsTargetAndFliesBackBeforeAnyMerge) {
    const SplitCase cases[] = {
        {50, {}},          {120, {}},         {300, {}},
        {50, {"right"}},   {80, {"up"}},      {150, {"left"}},
        {200, {"down"}},   {300, {"up", "right"}}, {60, {"down", "left"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(describe(c));
        ConsoleSession game({"--scene", "InGame"});
        game.wait(kSteerable);
        // The middle of the arena, clear of the walls, heavy enough to split.
        game.send({{"cmd", "move"}, {"x", 0}, {"y", 0}});
        for (const std::string& k : c.keys) game.send(key(k, "down"));
        game.step(2);
        game.send({{"cmd", "setmass"}, {"mass", c.mass}});
        game.step(1);

        const json before = game.player();
        const json target = flightTarget(before);
        const double startTime = game.state()["time"].get<double>();
        ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "splitBtn"}})["ok"].get<bool>());

        // Flying out: the first piece goes on at its own speed, never pushed ahead; nothing
        // counts towards the merge.
        json first, second;
        double time = startTime;
        for (int frame = 0; frame < 120; ++frame) {
            game.step(1);
            const json s = game.state();
            const json players = s["match"]["players"];
            ASSERT_EQ(players.size(), 2u) << "frame " << frame;
            if (players[1]["splitCase"].get<int>() != 0) break;
            first = players[0];
            second = players[1];
            time = s["time"].get<double>();
            EXPECT_EQ(second["collisionCount"].get<int>(), 0) << "frame " << frame;
            EXPECT_EQ(first["collisionCount"].get<int>(), 0) << "frame " << frame;
        }
        ASSERT_FALSE(second.is_null());
        const double steps = (time - startTime) / 0.02 + 1;
        const double ownWay = c.keys.empty() ? 0.0 : steps * first["speedValue"].get<double>();
        EXPECT_LE(distance(first["position"], before["position"]), ownWay + 0.01) << "the first piece was pushed";
        EXPECT_LT(distance(second["position"], target), 0.05) << "the second piece missed its flight target";

        // Flying back, then steering along, then merging into the first piece with the summed mass.
        bool steeredAlong = false;
        json last;
        for (int frame = 0; frame < 600; ++frame) {
            game.step(1);
            const json players = game.state()["match"]["players"];
            if (players.size() == 1) {
                ASSERT_FALSE(last.is_null());
                EXPECT_TRUE(steeredAlong) << "merged before the fly-back ended";
                EXPECT_EQ(players[0]["mass"].get<int>(), last[0]["mass"].get<int>() + last[1]["mass"].get<int>());
                break;
            }
            if (players[1]["splitCase"].get<int>() == 2) steeredAlong = true;
            last = players;
        }
        EXPECT_EQ(game.state()["match"]["players"].size(), 1u) << "the pieces never merged";
        for (const std::string& k : c.keys) game.send(key(k, "up"));
    }
}

// The first piece is eaten while the second one is still flying out (or back): the second one
// carries on as an ordinary first piece. Past the time it would have turned back it steers where
// the player steers, and a new split of it flies out, back and merges.
TEST(SplitConsole, TheSurvivorOfALostFirstPieceSteersAndSplitsAgainLikeAFirstPiece) {
    struct Case {
        int seed;
        double lossAfter;  // seconds after the split
    };
    const Case cases[] = {{1, 0.07}, {2, 0.07}, {3, 0.52}, {4, 0.52}, {5, 1.2}, {6, 1.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", first piece lost " + std::to_string(c.lossAfter) +
                     " s after the split");
        ConsoleSession game({"--scene", "InGame", "--seed", std::to_string(c.seed)});
        game.wait(kSteerable);
        game.send({{"cmd", "move"}, {"x", 0}, {"y", 0}});
        game.send(key("right", "down"));
        game.step(2);
        game.send({{"cmd", "setmass"}, {"mass", 80}});
        game.step(1);
        const double splitAt = game.state()["time"].get<double>();
        ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "splitBtn"}})["ok"].get<bool>());
        game.wait(c.lossAfter);

        // The first piece, down to a single unit, on the heaviest opponent.
        const json eater = e2e::heaviestOpponent(game);
        ASSERT_FALSE(eater.is_null());
        game.send({{"cmd", "setmass"}, {"piece", 0}, {"mass", 1}});
        game.send({{"cmd", "move"}, {"piece", 0}, {"x", eater["position"][0]}, {"y", eater["position"][1]}});
        game.step(3);
        json s = game.state();
        ASSERT_EQ(s["match"]["players"].size(), 1u);
        ASSERT_FALSE(s["match"]["isPlayerBlasted"].get<bool>());
        json survivor = s["match"]["players"][0];
        EXPECT_EQ(survivor["name"], "player2");
        EXPECT_EQ(survivor["splitCase"], 2);
        EXPECT_TRUE(survivor["readyToCollide"].get<bool>());
        EXPECT_EQ(survivor["collisionCount"], 0);

        // Steered upwards until well past the old fly-back time, it keeps moving upwards.
        game.send(key("right", "up"));
        game.send(key("up", "down"));
        double lastY = survivor["position"][1].get<double>();
        while (s["time"].get<double>() < splitAt + 2.5) {
            game.wait(0.1);
            s = game.state();
            ASSERT_EQ(s["match"]["players"].size(), 1u);
            survivor = s["match"]["players"][0];
            const double y = survivor["position"][1].get<double>();
            if (survivor["splitCase"] != 2 || y < lastY + 0.1) {
                ADD_FAILURE() << "stood still in state " << survivor["splitCase"] << " at "
                              << s["time"].get<double>() - splitAt << " s after the split";
                break;
            }
            lastY = y;
        }
        game.send(key("up", "up"));

        // Split again: the new piece flies out, back, and the two merge into the whole mass.
        game.send({{"cmd", "move"}, {"x", 0}, {"y", 0}});
        game.send({{"cmd", "setmass"}, {"mass", 80}});
        game.step(1);
        ASSERT_TRUE(game.send({{"cmd", "press"}, {"name", "splitBtn"}})["ok"].get<bool>());
        game.step(1);
        ASSERT_EQ(game.state()["match"]["players"].size(), 2u);
        json halves, whole;
        for (int frame = 0; frame < 600 && whole.is_null(); ++frame) {
            game.step(1);
            const json players = game.state()["match"]["players"];
            if (players.size() == 1u) whole = players[0];
            else halves = players;
        }
        ASSERT_FALSE(whole.is_null()) << "the survivor's new pieces never merged";
        EXPECT_EQ(whole["name"], "player2");
        // What the halves weighed a frame before, and whatever they ate in the merging step.
        EXPECT_GE(whole["mass"].get<int>(), halves[0]["mass"].get<int>() + halves[1]["mass"].get<int>());
    }
}

}  // namespace
