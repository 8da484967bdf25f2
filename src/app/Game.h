// The game as a whole, for main, the tests and the benchmarks: its pictures, its scenes and
// the scene a fresh start opens.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace app {

/// Registers every picture of the game in the texture bank: each is drawn when first shown,
/// or before that on a thread of its own (behind the splash).
void loadArt();
/// Registers the game's scenes under their names and build indices.
void registerScenes(plat::Engine& engine);
/// The scene a start without --scene opens.
std::string firstScene(const plat::Engine& engine);

/// The asset files the game reads, by their path in the asset tree.
const std::vector<std::string>& assetFiles();
/// Reads every asset file once; false with a sentence naming the first that is missing or
/// cannot be read.
bool checkAssets(std::string& why);

}  // namespace app
