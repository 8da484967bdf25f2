#include "progression/spinnerUnlockCheck.h"

#include <fmt/format.h>

#include "match/GameManager.h"
#include "platform/core/Build.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIText.h"
#include "progression/PageMotion.h"
#include "progression/SavedProgress.h"
#include "progression/upgradePage.h"
#include "services/AD_Wrapper.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"

using match::GameManager;
using services::AD_Wrapper;
namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;

namespace progression {

void spinnerUnlockCheck::onEnable() {
    if (progression::isSpinnerUnlocked(index)) {
        showUnlocked();
        return;
    }
    if (unlocksByVideo(index)) {
        show(BuyBtn.get(), false);
        show(SelectBtn.get(), false);
        show(shareBtn.get(), false);
        show(WatchADBtn.get(), true);
    } else {
        // The video button keeps whatever it showed.
        show(BuyBtn.get(), true);
        show(SelectBtn.get(), false);
        show(shareBtn.get(), false);
    }
    showPrice();
}

void spinnerUnlockCheck::showUnlocked() {
    show(BuyBtn.get(), false);
    show(SelectBtn.get(), true);
    show(shareBtn.get(), false);
    show(WatchADBtn.get(), false);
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
    progression::buttonSound();
    const int price = upgradePage::instance ? upgradePage::instance->priceOf(index) : 0;
    if (StoreManager::GetCoins() >= price) {
        StoreManager::ReduceCoins(price);
        SavedKeys::setSpinnerUnlocked(index - 1);
        show(BuyBtn.get(), false);
        show(SelectBtn.get(), true);
        show(shareBtn.get(), false);
    }
    upgradePage::displayCoins();
}

void spinnerUnlockCheck::adCall() {
    progression::buttonSound();
    plat::Ref<spinnerUnlockCheck> self(this);
    if (AD_Wrapper::instance)
        AD_Wrapper::instance->ShowRewarded([self] {
            if (self) self->SpinnerViaAD();
        });
}

void spinnerUnlockCheck::SpinnerViaAD() {
    plat::Prefs::Transaction unlock;
    SavedKeys::setSpinnerUnlocked(index - 1);
    showUnlocked();
}

void spinnerUnlockCheck::selectSpinner() {
    progression::buttonSound();
    GameManager::selectedFidgetIndex = index - 1;
    if (upgradePage::instance) upgradePage::instance->close();
    SavedKeys::setSelectedSpinner(index - 1);
}

}  // namespace progression
