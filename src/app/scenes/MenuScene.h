// The menu scene "Menu": the start page with its first-run introduction, the main menu (title,
// chosen spinner, coins, level, nickname, play buttons, small buttons, leaderboard panel), the
// upgrade page, the unlock ladder, the settings page, the big-size offer and the daily reward,
// with the menu's clip list.
#pragma once

#include "platform/core/Engine.h"

namespace scenes {

/// Builds the menu scene (registered under "Menu", build index 1).
void buildMenu(plat::Engine& engine);

}  // namespace scenes
