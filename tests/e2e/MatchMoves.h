// Moves the end-to-end tests make in a running match through the console.
//
//   const int mass = e2e::loseToHeaviestOpponent(game);   // -1 (and a test failure) if never eaten
#pragma once

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

namespace e2e {

/// The heaviest opponent that is shown and solid now, as the snapshot lists it, or null.
nlohmann::json heaviestOpponent(ConsoleSession& game);

/// Puts the player's only piece onto the heaviest opponent at half its mass, so that it is eaten
/// in the next physics steps, and tries again on another opponent if that one got away, up to
/// `attempts` times. Returns the piece's mass when it was eaten; -1, with a test failure, when it
/// never was.
int loseToHeaviestOpponent(ConsoleSession& game, int attempts = 5);

}  // namespace e2e
