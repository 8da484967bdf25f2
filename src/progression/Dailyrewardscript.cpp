/*
 * Runs the daily reward popup from opening to payment. Open() shows one look with the buttons
 * hidden, lateUpdate() reveals them after the wait, and both the claim and the completed video end
 * in pay(), which also closes the page. Popuptype carries the turn of the looks between openings,
 * and its saved copy carries it between runs through awake().
 */
#include "progression/Dailyrewardscript.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "progression/SavedProgress.h"
#include "services/PageCalls.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;
using sound::AudioClipManager;

namespace progression {

void Dailyrewardscript::awake() {
    Page::awake();
    Popuptype = popupLook(SavedKeys::kDailyRewardPopup, static_cast<int>(Rewardpopuptypes.size()));
    util::hideLooks(Rewardpopuptypes, lookPlaces_);
}

void Dailyrewardscript::EnableDailyrewardpopup() {
    Sessioncount = SavedKeys::sessionCount(0);
    Open();
}

void Dailyrewardscript::Open() {
    plat::Prefs::Transaction opening;
    openPage();
    plat::log::info(fmt::format("DailyReward popuptype={}", Popuptype));
    const int nextLook = util::showLook(Rewardpopuptypes, lookPlaces_, Popuptype);
    for (const auto& button : Allclaimsbuttons) util::show(button.get(), false);
    // Saved at opening, not at closing, so leaving the game with the popup still up moves on to
    // the next look all the same.
    Popuptype = nextLook;
    SavedKeys::setDailyRewardPopup(Popuptype);
    services::sessionPopupOpened();
}

void Dailyrewardscript::lateUpdate() {
    if (util::revealDue(timervalue, kRevealSeconds, services::menuAdpageCovers())) EnableAllcalimsbuttons();
}

void Dailyrewardscript::EnableAllcalimsbuttons() { util::revealButtons(Allclaimsbuttons); }

void Dailyrewardscript::ClaimRewardbuttonfunction() {
    AudioClipManager::PlayButton();
    pay(kClaimCoins);
}

void Dailyrewardscript::Watchvideorewardbuttonfunction() {
    AudioClipManager::PlayButton();
    services::rewardedAdvert(*this, [this] { CheckRewardData(true); });
}

// An outcome of false pays nothing and leaves the popup open.
void Dailyrewardscript::CheckRewardData(bool completed) {
    if (completed) pay(kVideoCoins);
}

void Dailyrewardscript::pay(int coins) {
    plat::Prefs::Transaction reward;
    StoreManager::AddCoins(coins);
    closePage();
}

}  // namespace progression
