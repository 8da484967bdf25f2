/*
 * Fills and shows the coins-claim popup, and pays for the extra video its button offers. Open
 * shows the page first, then writes both lines and starts the entrances of the panel and the close
 * button. WatchVideoClick pays inside the advert's callback and closes the page afterwards.
 */
#include "services/CoinsClaimPopHandler.h"

#include "platform/core/Build.h"
#include "services/AdManager.h"
#include "services/IAPCallbacksHandler.h"
#include "services/KitPopupMotion.h"
#include "util/PageMotion.h"

namespace services {

const char* CoinsClaimPopHandler::thankYouLine(RewardDescType rewardType) {
    switch (rewardType) {
        case RewardDescType::WatchVideo: return "Thank you for Watching!";
        case RewardDescType::Sharing: return "Thank you for Sharing!";
        case RewardDescType::Rating: return "Thank you for Rating!";
        case RewardDescType::Notification:
        case RewardDescType::Other: return "";
        // Null and the empty string differ here: Open skips null, so the label keeps its present
        // text, while an empty string blanks it.
        case RewardDescType::WelcomeGift: break;
    }
    return nullptr;
}

std::string CoinsClaimPopHandler::rewardLine(int coins) { return "Your reward " + std::to_string(coins) + " Coins"; }

void CoinsClaimPopHandler::Open(int Coins, RewardDescType rewardType) {
    openPage();
    if (const char* line = thankYouLine(rewardType); line && Desc) build::setText(Desc.get(), line);
    if (RewardDesc) build::setText(RewardDesc.get(), rewardLine(Coins));
    slideInKitPopup(PopUp.get());
    util::popIn(CloseBtn.get(), 0.5f, 2.5f);
}

void CoinsClaimPopHandler::Close() { closePage(); }

void CoinsClaimPopHandler::WatchVideoClick() {
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    ads->ShowRewardVideoWithCallback([this](bool rewarded) {
        // A video that earned no reward pays nothing and leaves the popup open, so the player can
        // ask again.
        if (!rewarded || !AdManager::instance) return;
        const int coins = AdManager::instance->RewardToWatchAnotherVideo;
        // WatchVideoAgain keeps this payment from opening the claim popup a second time.
        IAPCallbacksHandler::AddCoins(coins, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
        AdManager::instance->ShowToast(std::to_string(coins) + " coins added successfully");
        Close();
        AdManager::instance->ShowToast(std::to_string(coins) + " Coins added successfully");
    });
}

}  // namespace services
