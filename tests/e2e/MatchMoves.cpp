/*
 * Finds a target in the match snapshot and feeds the player's spinner to it. The target is looked
 * up afresh on every attempt, because opponents move and change mass between tries.
 */
#include "MatchMoves.h"

#include <gtest/gtest.h>

namespace e2e {

using nlohmann::json;

json heaviestOpponent(ConsoleSession& game) {
    json heaviest;
    const json enemies = game.state()["match"]["enemies"];
    for (const json& e : enemies)
        if (e["visible"].get<bool>() && e["solid"].get<bool>() &&
            (heaviest.is_null() || e["mass"].get<int>() > heaviest["mass"].get<int>()))
            heaviest = e;
    return heaviest;
}

int loseToHeaviestOpponent(ConsoleSession& game, int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const json heaviest = heaviestOpponent(game);
        // Half of mass 1 would be 0 in whole numbers, so the target needs at least 2. Waiting uses
        // up an attempt as well.
        if (heaviest.is_null() || heaviest["mass"].get<int>() < 2) {
            game.wait(1.0);  // let the opponents eat a little first
            continue;
        }
        game.send({{"cmd", "setmass"}, {"mass", heaviest["mass"].get<int>() / 2}});
        game.send({{"cmd", "move"}, {"x", heaviest["position"][0]}, {"y", heaviest["position"][1]}});
        game.step(3);
        if (game.state()["match"]["isPlayerBlasted"].get<bool>()) return game.player()["mass"].get<int>();
    }
    ADD_FAILURE() << "the player's spinner was never eaten";
    return -1;
}

}  // namespace e2e
