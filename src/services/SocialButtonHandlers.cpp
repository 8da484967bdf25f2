/*
 * Turns button presses into share, like, subscribe and follow calls, with the coin amount passed
 * along from the component. The shared base wraps the button's existing press handler once at
 * start, and each subclass supplies only the action that follows it.
 */
#include "services/SocialButtonHandlers.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "services/AdManager.h"
#include "services/PageCalls.h"

namespace services {

// Must run once per component: a second run would wrap the first wrapper, and one press would then
// call BuyClicked twice.
void NetworkButton::start() {
    auto* button = object().get<plat::UIButton>();
    if (!button) return;
    // What the layout wired to the button stays and runs first; the network's action follows.
    button->onClick = [this, wired = std::move(button->onClick)] {
        if (wired) wired();
        BuyClicked();
    };
}

void FBShareHandler::BuyClicked() { shareGame(RewardCoins); }
void FBLikeHandler::BuyClicked() {
    if (AdManager::instance) AdManager::instance->FBLike(RewardCoins);
}
void YoutubeSubscribeHandler::BuyClicked() {
    if (AdManager::instance) AdManager::instance->YoutubeSubscribe(RewardCoins);
}
void TwitterFollowHandler::BuyClicked() {
    if (AdManager::instance) AdManager::instance->TwitterFollow(RewardCoins);
}
void InstagramFollowHandler::BuyClicked() {
    if (AdManager::instance) AdManager::instance->InstagramFollow(RewardCoins);
}
void ShowLBHandler::BuyClicked() { plat::log::info("--- Show Leaderboards click"); }
void ShowAchHandler::BuyClicked() { plat::log::info("--- Show Achievements click"); }

// This class has no NetworkButton base, so nothing here wires the press to it.
void FBLikeNewHandler::LikeBtnClick() { shareGame(0); }

}  // namespace services
