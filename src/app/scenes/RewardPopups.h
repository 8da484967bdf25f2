// The reward popups: the daily reward of the menu scene (its looks, the claim and the video
// button) and the video offer of the match scene (its looks, one spinner picture per position
// of the offer list, the watch and close buttons). Each covers what is under it while open.
//
//   buildDailyReward(engine, menuCanvas, menuSettings.dailyRewardLooks);
//   buildVideoOffer(engine, matchCanvas, matchSettings.videoOfferLooks, matchSettings.videoOfferSpinners);
#pragma once

#include <vector>

#include "app/scenes/PopupLooks.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace scenes {

/// Builds the daily reward "Dailyrewardscript" (hidden until opened).
void buildDailyReward(plat::Engine& engine, plat::SceneObject* canvas, const PopupLooks& looks);
/// Builds the video offer "Watchvideoupgradescript" (hidden until opened), offering the
/// spinners of `spinners` by number in turn.
void buildVideoOffer(plat::Engine& engine, plat::SceneObject* canvas, const PopupLooks& looks,
                     const std::vector<int>& spinners);

}  // namespace scenes
