// --simulate: plays a match headless with the autopilot steering the player's spinner, and
// prints a JSON summary when done (steps, final masses, kills, coins, wall and CPU time, peak
// memory). A lost spinner is brought back at once, as a continue would, so the match goes on.
#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace app {

/// Runs `seconds` of game time in the match scene and returns the summary.
nlohmann::json runSimulation(plat::Engine& engine, double seconds);

/// Peak resident memory of this process in megabytes.
double peakMemoryMegabytes();
/// CPU time used by this process in seconds.
double cpuSeconds();

}  // namespace app
