// Delivers the kit's coin rewards: credits the coin wallet and thanks the player with the
// coins-claim popup (except for welcome gifts and the coins of a second video).
//
//   IAPCallbacksHandler::AddCoins(100, RewardDescType::Sharing, RewardType::Coins);
#pragma once

#include "platform/core/Component.h"
#include "services/AdTypes.h"

namespace services {

class IAPCallbacksHandler : public plat::Component {
public:
    PLAT_COMPONENT(IAPCallbacksHandler)

    static inline IAPCallbacksHandler* instance = nullptr;

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

    /// Credits `coins`, then (unless `rewardType` is WelcomeGift or WatchVideoAgain) opens the
    /// coins-claim popup with the coins and the description kind, when that popup exists.
    static void AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType);
    /// The reward step of a video asked for with AdManager::ShowRewardVideo.
    void VideoRewardCallback(bool isRewarded);
};

}  // namespace services
