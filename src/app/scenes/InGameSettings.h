// The match scene's settings: one struct, its defaults the shipped values, read once from
// assets/config/InGame.json when the scene is built. The match driver keeps its part (the
// match's and the arena's tuning); the rest says how much of each thing the layout builds.
#pragma once

#include <vector>

#include "app/SceneConfig.h"
#include "app/scenes/PopupLooks.h"
#include "match/MatchSettings.h"
#include "platform/core/Math.h"

namespace scenes {

struct InGameSettings : match::MatchSettings {
    int foodCount = 400;
    int coinCount = 10;
    int boosterCount = 6;
    int opponentCount = 20;
    /// Ghosts that show eaten food flying into the eater.
    int ghostCount = 10;
    /// Scattered food items made ready before the match.
    int scatteredPoolSize = 60;
    /// The joystick's horizontal mapping (0: short readings, else full and mirrored).
    int joystickSidecount = 0;
    int leaderboardRows = 5;
    std::vector<plat::Color> BGColorList{plat::Color::hex(0xE8F4FF), plat::Color::hex(0xFFF1E0),
                                         plat::Color::hex(0xEAFBEA), plat::Color::hex(0xF6ECFF)};
    /// The spinners the video offer after a match walks through, by number.
    std::vector<int> videoOfferSpinners{4, 7, 10, 13, 16, 19, 22, 25, 28, 31};
    PopupLooks videoOfferLooks{{"NEW SPINNER!", "FREE UNLOCK"},
                               {plat::Color::hex(0x2F80ED), plat::Color::hex(0xF043C8)}};

    /// The settings in `cfg`, each missing or mistyped value at its default.
    static InGameSettings read(const app::SceneConfig& cfg);
    bool operator==(const InGameSettings&) const = default;
};

}  // namespace scenes
