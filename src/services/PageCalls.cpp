#include "services/PageCalls.h"

#include <utility>

#include "platform/core/Log.h"
#include "services/AdManager.h"
#include "services/BeforeAdPage.h"
#include "services/RewardedVideo.h"
#include "settings/StoreManager.h"

using settings::StoreManager;

namespace services {

void afterRatingCheck(int level, std::function<void()> content) {
    if (AdManager::instance) AdManager::instance->ShowRatePopWithCallback(level, std::move(content));
    else if (content) content();
}

void afterVideoOfferCheck(int level, std::function<void()> next) {
    if (AdManager::instance) AdManager::instance->CheckUpgradeUnlockPopup(level, std::move(next));
    else if (next) next();
}

void reportPage(PageType page, int level) {
    if (AdManager::instance) AdManager::instance->RunActions(static_cast<int>(page), level, 0);
}

float lcAdDelay() { return AdManager::instance ? AdManager::instance->LcAdDelay : AdManager::kDefaultLcAdDelay; }

void toast(const std::string& message) {
    if (AdManager::instance) AdManager::instance->ShowToast(message);
}

bool menuAdpageCovers() { return AdManager::instance && AdManager::instance->IsMenuadloaded; }

void closeBeforeAdPage() {
    if (BeforeAdPage::instance) BeforeAdPage::instance->Close();
}

void videoForCoins(int coins) {
    showRewardedVideo([coins](bool earned) {
        if (!earned) {
            plat::log::info("Not Watched Video No Reward....." + std::to_string(coins));
            return;
        }
        plat::log::info("watched Video reward here..." + std::to_string(coins));
        StoreManager::AddCoins(coins);
        toast("Coins added");
    });
}

void followUpVideo() {
    if (!AdManager::instance) return;
    AdManager::instance->ShowRewardVideoWithCallback([](bool rewarded) {
        if (rewarded) plat::log::info("Watched video after resume");
    });
}

}  // namespace services
