// Where the game keeps its files: the user's data folder as the system names it (on Android
// the app's internal storage), and making sure a folder exists.
#pragma once

#include <string>

namespace plat {

/// The user's data folder for the game; empty when the system cannot name one.
std::string userDataFolder();
/// Creates `path` (and its parents) when missing; false with `why` filled when that fails.
bool ensureFolder(const std::string& path, std::string& why);

}  // namespace plat
