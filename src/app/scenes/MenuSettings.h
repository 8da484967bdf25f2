// The menu scene's settings: the main menu's waits and limits, the start page's upgrade
// prompt, the spinner prices, the unlock ladder's day labels, the daily reward's looks and the
// settings page's privacy link. One struct, its defaults the shipped values, read once from
// assets/config/Menu.json when the scene is built and handed to the pages it lays out.
#pragma once

#include <string>
#include <vector>

#include "app/SceneConfig.h"
#include "app/scenes/PopupLooks.h"

namespace scenes {

struct MenuSettings {
    // --- the main menu -------------------------------------------------------------------------
    /// Seconds the menu waits before it loads a match of each mode.
    float onlineLoadDelay = 6.3f;
    float computerLoadDelay = 7.0f;
    float challengeLoadDelay = 7.0f;
    /// Matches between two video offers.
    int videoOfferAfterMatches = 3;
    int minNicknameLength = 3;
    int nicknameCharacterLimit = 14;
    /// Seconds between two pulses of the spinner button and of the menu buttons.
    float fidgetPulseDelay = 1.3f;
    float menuPulseDelay = 1.6f;
    /// The buttons that pulse, by name.
    std::vector<std::string> menuBtns{"playOnlineBtn", "playAIBtn", "playChallengeBtn", "LBBtn"};
    int leaderboardRows = 5;

    // --- the start page's prompt to choose a spinner -----------------------------------------
    int upgradeAtLevel = 2;
    int upgradeAtLevelCount = 2;
    int upgradeAfterMatches = 5;

    // --- the spinner pages ---------------------------------------------------------------------
    /// The second design's price; each later one costs `spinnerPriceStep` more.
    int firstSpinnerPrice = 500;
    int spinnerPriceStep = 250;
    /// The unlock ladder's slot captions; a slot past the list reads "Day <n>".
    std::vector<std::string> dayLabels{"Day 1", "Day 2", "Day 3", "Day 4", "Day 5",
                                       "Day 6", "Day 7", "Day 8", "Day 9"};

    // --- the daily reward and the settings page -----------------------------------------------
    PopupLooks dailyRewardLooks{{"DAILY REWARD", "DAILY BONUS", "WELCOME BACK!"},
                                {plat::Color::hex(0xFF9500), plat::Color::hex(0x9B5BFF),
                                 plat::Color::hex(0x14B8A6)}};
    std::string privacyPolicyUrl = "https://spinner-arena.example/privacy";

    /// The settings in `cfg`, each missing or mistyped value at its default.
    static MenuSettings read(const app::SceneConfig& cfg);
    bool operator==(const MenuSettings&) const = default;
};

}  // namespace scenes
