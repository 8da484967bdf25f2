#include "services/SharePopHandler.h"

#include "services/AdManager.h"
#include "services/KitPopupMotion.h"
#include "services/PageCalls.h"
#include "settings/SavedKeys.h"
#include "util/PageMotion.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

void SharePopHandler::Open() {
    openPage();
    slideInKitPopup(PopUp.get());
    util::popIn(CloseBtn.get(), 0.5f, 2.5f);
}

void SharePopHandler::ShareClick() {
    SavedKeys::setIsFBShared(SavedKeys::kTrue);
    AdManager* ads = AdManager::instance;
    if (!ads) return Close();
    // A share that fails leaves the popup up to try again, and pays nothing.
    if (!shareGame(0)) return;
    ads->RewardCoinsLater(ads->ShareCoins, RewardDescType::Sharing);
    Close();
}

void SharePopHandler::Close() { closePage(); }

}  // namespace services
