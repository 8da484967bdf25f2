#include "services/SocialButtonHandlers.h"

#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "services/AdManager.h"

namespace services {

void NetworkButton::start() {
    if (auto* button = object().get<plat::UIButton>()) button->onClick = [this] { BuyClicked(); };
}

void FBShareHandler::BuyClicked() {
    if (AdManager::instance) AdManager::instance->FacebookShare(RewardCoins);
}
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

void FBLikeNewHandler::LikeBtnClick() {
    if (AdManager::instance) AdManager::instance->FacebookShare(0);
}

}  // namespace services
