// Opponents as a player meets them: eaten ones fade out and come back with the next name,
// online matches leave when the connection goes, and the roster's start timeline.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ConsoleSession.h"

namespace {

using nlohmann::json;

// Takes a fresh snapshot at the call, so two calls around a wait show the opponent before and
// after it. A name that is not listed gives a null json, which a caller can tell from a found
// opponent with is_object().
json enemy(ConsoleSession& game, const std::string& name) {
    const json s = game.state();
    for (const json& e : s["match"]["enemies"])
        if (e["name"] == name) return e;
    return nullptr;
}

TEST(OpponentsConsole, AnEatenOpponentFadesAndComesBackWithTheNextName) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(1.2);
    game.send({{"cmd", "setmass"}, {"mass", 500}});
    const json before = enemy(game, "AIPlayer3");
    ASSERT_TRUE(before.is_object());
    // Read before the fight, because the returning opponent is expected to have moved this counter
    // on by exactly one.
    const int nameIndex = game.state()["match"]["AIPlayerNameIndex"].get<int>();
    game.send({{"cmd", "audio"}});  // from here on, every "eat" is the fight or one food item
    game.send({{"cmd", "move"}, {"x", before["position"][0]}, {"y", before["position"][1]}});
    // Few frames on purpose: the checks below need the opponent while it is still fading, and the
    // 0.5 s wait further down is what brings it back.
    game.step(3);
    int eats = 0;
    const json heard = game.send({{"cmd", "audio"}});
    // A play without a clip reads as an empty string instead of throwing, and the comparison adds
    // 0 or 1 to the count.
    for (const json& play : heard["plays"]) eats += play.value("clip", "") == "eat";
    const json eaten = enemy(game, "AIPlayer3");
    EXPECT_FALSE(eaten["solid"].get<bool>()) << "a fading opponent has no contacts";
    EXPECT_FALSE(eaten["isReadyToMove"].get<bool>());
    const json s = game.state();
    EXPECT_EQ(s["match"]["enemiesKilledCount"].get<int>(), 1);
    // With no "eat" heard the sum below would have nothing to stand on, so the test stops here.
    // One sound means the fight alone, 505; three mean the fight and two food items, 507.
    ASSERT_GE(eats, 1);
    EXPECT_EQ(s["match"]["players"][0]["mass"].get<int>(), 500 + 5 + (eats - 1))
        << "the winner gains a flat 5, and 1 for each food item it swept up";
    game.wait(0.5);
    const json back = enemy(game, "AIPlayer3");
    EXPECT_TRUE(back["solid"].get<bool>());
    EXPECT_GE(back["mass"].get<int>(), 0);
    EXPECT_LE(back["mass"].get<int>(), 11);
    EXPECT_NE(back["playerName"], before["playerName"]);
    EXPECT_EQ(game.state()["match"]["AIPlayerNameIndex"].get<int>(), nameIndex + 1);
    EXPECT_FALSE(back["isReadyToMove"].get<bool>());
    // The opponent was solid but not yet ready after the 0.5 s wait. These 1.05 s carry it past
    // the rest it takes after returning.
    game.wait(1.05);
    EXPECT_TRUE(enemy(game, "AIPlayer3")["isReadyToMove"].get<bool>());
}

TEST(OpponentsConsole, OpponentsHuntOnlyStrictlySmallerSpinners) {
    ConsoleSession game({"--scene", "InGame"});
    game.wait(3.0);
    for (int i = 0; i < 20; ++i) {
        game.step(10);
        const json s = game.state();
        // Holds both sides under their names, because the prey of an opponent may be another
        // opponent or the player.
        std::map<std::string, int> mass;
        for (const json& e : s["match"]["enemies"]) mass[e["name"].get<std::string>()] = e["mass"].get<int>();
        for (const json& p : s["match"]["players"]) mass[p["name"].get<std::string>()] = p["mass"].get<int>();
        // The prey was strictly smaller when chosen. It may have eaten past its hunter since
        // the hunter last moved; then the hunter drops it at its next step.
        std::map<std::string, std::string> grownPast;  // hunter → prey
        for (const json& e : s["match"]["enemies"]) {
            // The null test has to come first, since reading a null prey as a string would throw.
            if (e["prey"].is_null() || !e["isReadyToMove"].get<bool>()) continue;
            const std::string prey = e["prey"].get<std::string>();
            // Equal masses are left out: with a hunter of 40, a prey of 40 is not recorded but one
            // of 41 is. A prey found in neither list reads as 0 and is not recorded either.
            if (mass[prey] > e["mass"].get<int>()) grownPast[e["name"].get<std::string>()] = prey;
        }
        if (grownPast.empty()) continue;
        game.step(2);  // two frames hold at least one physics step
        const json after = game.state();
        for (const json& e : after["match"]["enemies"]) {
            auto it = grownPast.find(e["name"].get<std::string>());
            // A hunter that stopped being ready during the two frames, for instance because it was
            // eaten itself, takes no step and so has no choice to check.
            if (it == grownPast.end() || !e["isReadyToMove"].get<bool>()) continue;
            // Having no prey at all passes too, as null differs from any name. What fails is
            // holding on to the same one.
            EXPECT_NE(e["prey"], it->second) << it->first;
        }
    }
}

TEST(OpponentsConsole, OnlineMatchLeavesWithinASecondOfLosingTheConnection) {
    ConsoleSession game({"--scene", "InGame"});
    game.send({{"cmd", "network"}, {"online", true}});
    game.send({{"cmd", "set"}, {"values", {{"isForceOfflineMode", true}}}});
    // The session began its first match before these two settings were made, so the scene is
    // loaded again to start one that has them from its first frame.
    game.send({{"cmd", "load"}, {"scene", "InGame"}});
    game.step(1);
    game.wait(2.0);
    EXPECT_FALSE(game.send({{"cmd", "object"}, {"name", "noNetPopObj"}})["visible"].get<bool>());
    game.send({{"cmd", "network"}, {"online", false}});
    game.wait(1.0);
    EXPECT_TRUE(game.send({{"cmd", "object"}, {"name", "noNetPopObj"}})["visible"].get<bool>());
    // Gathered over the whole log, so the line counts wherever it stands among the others.
    bool logged = false;
    const json log = game.send({{"cmd", "log"}});
    for (const json& l : log["lines"]) logged |= l["text"] == "callToStartAI";
    EXPECT_TRUE(logged);
}

TEST(OpponentsConsole, TheMatchStartsOnItsTimeline) {
    ConsoleSession game({"--scene", "InGame"});
    // The waits add up to 0.45, 0.55, 0.85 and 1.15 s, so each event is caught between two
    // samples: the food between the first and second, the player between the second and third.
    // Changing one wait shifts the later samples as well.
    game.wait(0.45);
    json s = game.state();
    EXPECT_TRUE(s["match"]["players"].empty());
    EXPECT_EQ(s["match"]["pickups"]["food"].get<int>(), 0);
    game.wait(0.1);  // 0.55 s: opponents on, food scattered
    s = game.state();
    EXPECT_EQ(s["match"]["pickups"]["food"].get<int>(), 400);
    EXPECT_TRUE(s["match"]["players"].empty());
    game.wait(0.3);  // 0.85 s: the player is placed
    s = game.state();
    ASSERT_EQ(s["match"]["players"].size(), 1u);
    EXPECT_EQ(s["match"]["players"][0]["name"], "player1");
    EXPECT_FALSE(s["match"]["players"][0]["readyToCollide"].get<bool>());
    EXPECT_FALSE(game.send({{"cmd", "object"}, {"name", "loadingImg"}})["visible"].get<bool>());
    game.wait(0.3);  // 1.15 s: steerable
    EXPECT_TRUE(game.player()["readyToCollide"].get<bool>());
    EXPECT_EQ(game.player()["splitCase"].get<int>(), 2);
}

}  // namespace
