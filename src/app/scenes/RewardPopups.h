// The reward popups: the daily reward of the menu scene (its looks, the claim and the video
// button) and the video offer of the match scene (its looks, one spinner picture per position
// of the offer list, the watch and close buttons). Each covers what is under it while open.
//
//   buildDailyReward(engine, menuCanvas, menuSettings.dailyRewardLooks);
//   buildVideoOffer(engine, matchCanvas, matchSettings.videoOfferLooks, matchSettings.videoOfferSpinners);
#pragma once

#include <string>
#include <vector>

#include "app/SceneConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace scenes {

/// A popup's looks, one a time in turn: titles and colours side by side (a title without a
/// colour, or a colour without a title, makes no look).
struct PopupLooks {
    std::vector<std::string> titles;
    std::vector<plat::Color> colours;

    int count() const;
    /// Reads "<prefix>Titles" and "<prefix>Colors", each left at its default when missing or
    /// mistyped.
    void read(const app::SceneConfig& cfg, const std::string& prefix);
    bool operator==(const PopupLooks&) const = default;
};

/// Builds the daily reward "Dailyrewardscript" (hidden until opened).
void buildDailyReward(plat::Engine& engine, plat::SceneObject* canvas, const PopupLooks& looks);
/// Builds the video offer "Watchvideoupgradescript" (hidden until opened), offering the
/// spinners of `spinners` by number in turn.
void buildVideoOffer(plat::Engine& engine, plat::SceneObject* canvas, const PopupLooks& looks,
                     const std::vector<int>& spinners);

}  // namespace scenes
