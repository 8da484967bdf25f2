// What the match pages share: the button sound, the coin video, the follow-up video, the
// entrance moves (a panel sliding up into place, a button growing in) and the kit's checks with
// a fallback when the kit is absent.
//
//   pages::buttonSound();
//   pages::slideIn(popUp.get(), {0, 0, 0}, 0.5f, 0.0f);
//   pages::popIn(homeBtn.get(), 0.2f);
//   pages::afterRatingCheck([self] { if (self) self->showContent(); });
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace match { class GameManager; }

namespace pages {

/// The offset below its place that a panel slides in from.
inline constexpr float kSlideOffset = -1000.0f;
/// How long a button takes to grow in.
inline constexpr float kPopSeconds = 0.4f;

/// Plays the button clip (1) of the scene's clip list, if the scene has a clip manager.
void buttonSound();

/// Stops the panel's tweens, puts it `kSlideOffset` below `place` and springs it up there over
/// `seconds` after `delay`.
void slideIn(plat::SceneObject* panel, plat::Vec3 place, float seconds, float delay);

/// Stops the button's tweens and grows it from scale 0 to 1 with a spring after `delay`;
/// `done` runs when it has grown.
void popIn(plat::SceneObject* button, float delay, std::function<void()> done = {});

/// Runs `content` after the ad manager's rating check for match `level` (at once without a kit).
void afterRatingCheck(int level, std::function<void()> content);

/// Runs `next` after the ad manager's video-offer check for match `level` (at once without a kit).
void afterVideoOfferCheck(int level, std::function<void()> next);

/// Reports a page to the ad manager (RunActions with score 0), when there is one.
void reportPage(int pageType, int level);

/// The ad manager's delay before a match-end page's follow-up video (its default without a kit).
float lcAdDelay();

/// Shows a toast through the ad manager, when there is one.
void toast(const std::string& message);

/// Hides the match driver's before-advert page, when it has one.
void closeBeforeAdPage(const match::GameManager* gm);

/// A rewarded video worth `coins`, through services::showRewardedVideo: when earned it logs,
/// pays the coins and shows the toast "Coins added"; otherwise it only logs.
void videoForCoins(int coins);

/// The follow-up video the end pages ask for after a continue: the ad manager's request with a
/// callback that only logs.
void followUpVideo();

/// Makes a button (an object with a UIButton) take clicks or not.
void setInteractable(plat::SceneObject* button, bool interactable);

}  // namespace pages
