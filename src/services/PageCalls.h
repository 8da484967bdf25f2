// What a page or popup asks of the kit, each with its fallback when the kit is absent (a scene
// started on its own, a unit test): the rating and video-offer checks run their continuation
// at once, a report or a toast is dropped, the follow-up delay takes its default.
//
//   services::afterRatingCheck(level, [self] { if (self) self->showContent(); });
//   services::reportPage(services::PageType::LCPage, level);
//   services::videoForCoins(1000);
#pragma once

#include <functional>
#include <string>

#include "services/AdTypes.h"

namespace services {

/// Runs `content` after the ad manager's rating check for match `level`.
void afterRatingCheck(int level, std::function<void()> content);
/// Runs `next` after the ad manager's video-offer check for match `level`.
void afterVideoOfferCheck(int level, std::function<void()> next);
/// Reports a page to the ad manager (RunActions with score 0).
void reportPage(PageType page, int level);
/// The ad manager's delay before a match-end page's follow-up video.
float lcAdDelay();
/// Shows a toast through the ad manager.
void toast(const std::string& message);
/// Whether the menu advert page lies over everything now (a timed reveal waits under it).
bool menuAdpageCovers();
/// Hides the short page shown before a match-end page, when it is up.
void closeBeforeAdPage();
/// A rewarded video worth `coins`, through showRewardedVideo: when earned it logs, pays the
/// coins and shows the toast "Coins added"; otherwise it only logs.
void videoForCoins(int coins);
/// The follow-up video the end pages ask for after a continue: the ad manager's request with a
/// callback that only logs.
void followUpVideo();

}  // namespace services
