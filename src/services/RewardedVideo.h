// A rewarded video with an answer either way, for the video buttons of the pages and popups.
// It goes through the ad wrapper's rewarded advert (which only ever reports an earned reward)
// and watches the advert card, so `done` runs exactly once: with true when the reward was
// earned, with false when the card was closed early, when no advert could be shown (offline,
// none loaded, another card up, switched off) or when there is no ad wrapper.
//
//   services::showRewardedVideo([self](bool earned) { if (self && earned) self->pay(); });
//
// A refusal answers at once, inside the call; an advert that shows answers when its card goes.
// If the scene is unloaded while the card is up, no answer comes.
#pragma once

#include <functional>

namespace services {

/// Asks for a rewarded advert; `done(earned)` runs once (see above).
void showRewardedVideo(std::function<void(bool earned)> done);

}  // namespace services
