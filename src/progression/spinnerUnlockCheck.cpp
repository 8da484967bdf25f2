#include "progression/spinnerUnlockCheck.h"

#include <fmt/format.h>

#include "match/MatchRequest.h"
#include "platform/core/Build.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIText.h"
#include "progression/SavedProgress.h"
#include "progression/upgradePage.h"
#include "services/PageCalls.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"
#include "settings/StoreManager.h"
#include "util/PageMotion.h"

namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;
using sound::AudioClipManager;

namespace progression {

void spinnerUnlockCheck::onEnable() {
    if (progression::isSpinnerUnlocked(index)) {
        showUnlocked();
        return;
    }
    if (unlocksByVideo(index))
        util::showOnly({BuyBtn.get(), SelectBtn.get(), shareBtn.get(), WatchADBtn.get()}, WatchADBtn.get());
    else  // the video button keeps whatever it showed
        util::showOnly({BuyBtn.get(), SelectBtn.get(), shareBtn.get()}, BuyBtn.get());
    showPrice();
}

void spinnerUnlockCheck::showUnlocked() {
    util::showOnly({BuyBtn.get(), SelectBtn.get(), shareBtn.get(), WatchADBtn.get()}, SelectBtn.get());
}

void spinnerUnlockCheck::showPrice() {
    if (!upgradePage::instance || !BuyBtn) return;
    // The price is the first text among the buy button's children.
    for (plat::SceneObject* child : BuyBtn->children())
        if (child->get<plat::UIText>()) {
            build::setText(child, fmt::format("{}", upgradePage::instance->priceOf(index)));
            return;
        }
}

void spinnerUnlockCheck::buySpinner() {
    plat::Prefs::Transaction purchase;  // the debit and the unlock reach the file together
    AudioClipManager::PlayButton();
    const int price = upgradePage::instance ? upgradePage::instance->priceOf(index) : 0;
    if (StoreManager::GetCoins() >= price) {
        StoreManager::ReduceCoins(price);
        SavedKeys::setSpinnerUnlocked(index - 1);
        util::showOnly({BuyBtn.get(), SelectBtn.get(), shareBtn.get()}, SelectBtn.get());
    }
    upgradePage::displayCoins();
}

void spinnerUnlockCheck::adCall() {
    AudioClipManager::PlayButton();
    services::rewardedAdvert(*this, [this] { SpinnerViaAD(); });
}

void spinnerUnlockCheck::SpinnerViaAD() {
    plat::Prefs::Transaction unlock;
    SavedKeys::setSpinnerUnlocked(index - 1);
    showUnlocked();
}

void spinnerUnlockCheck::selectSpinner() {
    AudioClipManager::PlayButton();
    match::amendRequest([this](match::MatchRequest& next) { next.design = index - 1; });
    if (upgradePage::instance) upgradePage::instance->close();
    SavedKeys::setSelectedSpinner(index - 1);
}

}  // namespace progression
