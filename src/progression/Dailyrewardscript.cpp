#include "progression/Dailyrewardscript.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "progression/PageMotion.h"
#include "progression/SavedProgress.h"
#include "progression/menuPageHandler.h"
#include "services/AD_Wrapper.h"
#include "services/AdManager.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"

using services::AD_Wrapper;
using services::AdManager;
namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;

namespace progression {

void Dailyrewardscript::awake() {
    instance = this;
    Obj = this;
    Popuptype = popupLook(SavedKeys::kDailyRewardPopup, static_cast<int>(Rewardpopuptypes.size()));
    hideLooks(Rewardpopuptypes, lookPlaces_);
    object().setActive(false);
}

void Dailyrewardscript::onDestroy() {
    if (instance == this) instance = nullptr;
    if (Obj == this) Obj = nullptr;
}

void Dailyrewardscript::EnableDailyrewardpopup() {
    Sessioncount = SavedKeys::sessionCount(0);
    Open();
}

void Dailyrewardscript::Open() {
    plat::Prefs::Transaction opening;
    object().setActive(true);
    plat::log::info(fmt::format("DailyReward popuptype={}", Popuptype));
    const int nextLook = progression::showLook(Rewardpopuptypes, lookPlaces_, Popuptype);
    for (const auto& button : Allclaimsbuttons) progression::show(button.get(), false);
    Popuptype = nextLook;
    SavedKeys::setDailyRewardPopup(Popuptype);
    if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
}

void Dailyrewardscript::lateUpdate() {
    if (progression::revealDue(timervalue, kRevealSeconds)) EnableAllcalimsbuttons();
}

void Dailyrewardscript::EnableAllcalimsbuttons() { progression::revealButtons(Allclaimsbuttons); }

void Dailyrewardscript::ClaimRewardbuttonfunction() {
    progression::buttonSound();
    pay(kClaimCoins);
}

void Dailyrewardscript::Watchvideorewardbuttonfunction() {
    progression::buttonSound();
    plat::Ref<Dailyrewardscript> self(this);
    if (AD_Wrapper::instance)
        AD_Wrapper::instance->ShowRewarded([self] {
            if (self) self->CheckRewardData(true);
        });
}

void Dailyrewardscript::CheckRewardData(bool completed) {
    if (completed) pay(kVideoCoins);
}

void Dailyrewardscript::pay(int coins) {
    plat::Prefs::Transaction reward;
    StoreManager::AddCoins(coins);
    // The menu under the popup shows the new balance at once.
    if (menuPageHandler::mee) menuPageHandler::mee->showCoins();
    object().setActive(false);
}

}  // namespace progression
