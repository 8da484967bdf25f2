/*
 * Credits coins and decides whether to thank the player, both for direct rewards and for finished
 * videos. The video path reads the kind and amount from the ad manager, so these must be set
 * before the callback runs.
 */
#include "services/IAPCallbacksHandler.h"

#include "platform/core/Log.h"
#include "settings/StoreManager.h"
#include "services/AdManager.h"
#include "services/KitPopups.h"

using settings::StoreManager;

namespace services {

void IAPCallbacksHandler::AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType) {
    // The wallet is credited first, so the coins arrive even when no popup is found.
    StoreManager::AddCoins(coins);
    if (rewardType == RewardType::WelcomeGift || rewardType == RewardType::WatchVideoAgain) return;
    if (auto* popup = services::find<CoinsClaimPopup>()) popup->Open(coins, rewardDescType);
}

void IAPCallbacksHandler::VideoRewardCallback(bool isRewarded) {
    if (!isRewarded || !AdManager::instance) return;
    switch (AdManager::instance->VideoRewardType) {
        case RewardType::Coins:
            plat::log::info("------ Give coins as reward");
            AddCoins(AdManager::instance->VideoRewardCoins, RewardDescType::WatchVideo, RewardType::Coins);
            break;
        // DoubleCoins and Resume are only logged here; no coins are credited.
        case RewardType::DoubleCoins: plat::log::info("----- Give Double coins as reward"); break;
        case RewardType::Resume: plat::log::info("----- Resume Game play"); break;
        default: break;
    }
}

}  // namespace services
