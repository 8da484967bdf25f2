/*
 * Turns a spinner's saved state into the set of buttons on its page, and handles buying, earning
 * by video and selecting. onEnable chooses the buttons; buySpinner and SpinnerViaAD save the
 * unlock first and then swap the buttons, so the page agrees with the saved state without being
 * enabled again. Prices and the coin display come from the live upgradePage. The page counts
 * spinners from 1 while the saved slots count from 0, hence the index - 1 in the saving calls.
 */
#include "progression/spinnerUnlockCheck.h"

#include <fmt/format.h>

#include "match/GameManager.h"
#include "platform/core/Build.h"
#include "platform/ui/UIText.h"
#include "progression/SavedProgress.h"
#include "progression/upgradePage.h"
#include "services/AD_Wrapper.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"
#include "settings/StoreManager.h"
#include "util/PageMotion.h"

using match::GameManager;
using services::AD_Wrapper;
namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;
using sound::AudioClipManager;

namespace progression {

void spinnerUnlockCheck::onEnable() {
    // This test takes the number counted from 1, unlike the setters below. An unlocked spinner
    // returns early, so no price is written for it.
    if (progression::isSpinnerUnlocked(index)) {
        showUnlocked();
        return;
    }
    if (unlocksByVideo(index)) {
        util::show(BuyBtn.get(), false);
        util::show(SelectBtn.get(), false);
        util::show(shareBtn.get(), false);
        util::show(WatchADBtn.get(), true);
    } else {
        // The video button keeps whatever it showed.
        util::show(BuyBtn.get(), true);
        util::show(SelectBtn.get(), false);
        util::show(shareBtn.get(), false);
    }
    showPrice();
}

void spinnerUnlockCheck::showUnlocked() {
    util::show(BuyBtn.get(), false);
    util::show(SelectBtn.get(), true);
    util::show(shareBtn.get(), false);
    util::show(WatchADBtn.get(), false);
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
    AudioClipManager::PlayButton();
    const int price = upgradePage::instance ? upgradePage::instance->priceOf(index) : 0;
    // A balance equal to the price is enough: 500 coins buy a spinner costing 500 and leave 0.
    // With fewer coins the wallet, the saved state and the buttons stay as they were.
    if (StoreManager::GetCoins() >= price) {
        StoreManager::ReduceCoins(price);
        SavedKeys::setSpinnerUnlocked(index - 1);
        util::show(BuyBtn.get(), false);
        util::show(SelectBtn.get(), true);
        util::show(shareBtn.get(), false);
    }
    upgradePage::displayCoins();
}

void spinnerUnlockCheck::adCall() {
    AudioClipManager::PlayButton();
    // The reference is tested when the reward arrives, because this page may be gone by then.
    plat::Ref<spinnerUnlockCheck> self(this);
    if (AD_Wrapper::instance)
        AD_Wrapper::instance->ShowRewarded([self] {
            if (self) self->SpinnerViaAD();
        });
}

void spinnerUnlockCheck::SpinnerViaAD() {
    SavedKeys::setSpinnerUnlocked(index - 1);
    showUnlocked();
}

void spinnerUnlockCheck::selectSpinner() {
    AudioClipManager::PlayButton();
    // Spinner 4 is stored as 3, both for the running game and in the saved settings.
    GameManager::selectedFidgetIndex = index - 1;
    if (upgradePage::instance) upgradePage::instance->close();
    SavedKeys::setSelectedSpinner(index - 1);
}

}  // namespace progression
