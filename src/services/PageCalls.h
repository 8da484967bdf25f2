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

#include "platform/core/Component.h"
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
/// A page's rate button: the button clip, then the ad manager's rating popup.
void rateButton();
/// A page's share button: the button clip, then shareGame(0).
void shareButton();
/// The ad manager shares the game and pays `rewardCoins` 2 s later (0: nothing); a failed
/// share is logged and pays nothing, so a button that shares never takes the game down.
/// Returns whether the game was shared.
bool shareGame(int rewardCoins);
/// A page's more-games button: the button clip, then the maker's developer page in the app
/// store, through the ad manager.
void moreGamesButton();
/// Tells the ad manager a session popup opened (no other opens in this run).
void sessionPopupOpened();
/// The ad wrapper's interstitial advert, when there is a wrapper.
void interstitial();
/// The ad wrapper's fake loading overlay; `interstitialAfter`: an interstitial follows it.
void fakeLoading(bool interstitialAfter);
/// The ad wrapper's rewarded advert for a page's video button: `reward` runs once it was
/// earned, if `page` still lives then (the scene may have changed meanwhile).
void rewardedAdvert(plat::Component& page, std::function<void()> reward);
/// A page's video button: logs it, the button clip, then rewardedAdvert.
void videoButton(plat::Component& page, std::function<void()> reward);
/// The follow-up video the end pages ask for after a continue: the ad manager's request with a
/// callback that only logs.
void followUpVideo();

}  // namespace services
