#include "progression/Dailyrewardscript.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "progression/SavedProgress.h"
#include "progression/menuPageHandler.h"
#include "services/AD_Wrapper.h"
#include "services/AdManager.h"
#include "services/PageCalls.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using services::AD_Wrapper;
using services::AdManager;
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
    openPage();
    plat::log::info(fmt::format("DailyReward popuptype={}", Popuptype));
    const int nextLook = util::showLook(Rewardpopuptypes, lookPlaces_, Popuptype);
    for (const auto& button : Allclaimsbuttons) util::show(button.get(), false);
    Popuptype = nextLook;
    SavedKeys::setDailyRewardPopup(Popuptype);
    if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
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
    StoreManager::AddCoins(coins);
    // The menu under the popup shows the new balance at once.
    if (menuPageHandler::mee) menuPageHandler::mee->showCoins();
    closePage();
}

}  // namespace progression
