// The ad manager's checks and rewards: the rating, share and video-offer checks, each ending in
// a continuation that runs exactly once; the session popup rule; the delayed coin rewards; the
// social-network actions; the popup registry.
#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "services/AdManager.h"
#include "services/IAPCallbacksHandler.h"
#include "services/KitPopups.h"
#include "services/WebViewController.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

namespace {
// The video offer's popup type for an opening after a completed level.
constexpr int kLevelCompleteBased = 2;
}  // namespace

bool AdManager::contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// --- rating check -------------------------------------------------------------------------------

void AdManager::ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback) {
    plat::log::info(fmt::format("------------ ShowRatePopWithCallback ---------- lvlno={}", LvlNo));
    RateSuccessEvent = std::move(SuccessCallback);
    CheckAndDisplayRatePopUp(LvlNo);
}

bool AdManager::CheckAndDisplayRatePopUp(int LvlNo) {
    // Without a rating popup there is nothing to wait for: the continuation runs at once.
    const bool due = isWifi_OR_Data_Availble() && contains(RatingPopInLevels, LvlNo) &&
                     SavedKeys::isRated(SavedKeys::kFalse) == "false" &&
                     services::find<RatePopup>() != nullptr;
    if (due) {
        invoke("ShowRatePopUp", PopUpDelayTime, [this] { ShowRatePopUp(); });
        return true;
    }
    RatePopupCheckDone();
    return false;
}

void AdManager::RatePopupCheckDone() {
    // The slot is emptied before the call, so a callback that registers a new one keeps it.
    RatePopupCallback cb = std::move(RateSuccessEvent);
    RateSuccessEvent = nullptr;
    if (cb) cb();
}

void AdManager::ShowRatePopUp() {
    if (auto* popup = services::find<RatePopup>()) popup->Open();
    else RatePopupCheckDone();  // the popup went away meanwhile: nothing can close it later
}

// --- share check --------------------------------------------------------------------------------

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    const bool due = isWifi_OR_Data_Availble() && contains(SharingPopInLevels, LvlNo) &&
                     SavedKeys::isFBShared() == "false" && services::find<SharePopup>() != nullptr;
    if (!due) return false;
    invoke("ShowSharePopUp", PopUpDelayTime, [this] { ShowSharePopUp(); });
    return true;
}

void AdManager::ShowSharePopUp() {
    if (auto* popup = services::find<SharePopup>()) popup->Open();
}

// --- video upgrade offer check ----------------------------------------------------------------

void AdManager::CheckUpgradeUnlockPopup(int LvlNo, UpgradeUnlockCallback SuccessCallback) {
    plat::log::error(fmt::format("---- CheckUpgradeUnlockPopup LvlNo={}", LvlNo));
    UpgradeSuccessEvent = std::move(SuccessCallback);
    UpgradeOfferPopup* offer = services::find<UpgradeOfferPopup>();
    if (offer && contains(Watchvideoupgradelevelcomplete, LvlNo) && offer->Open(kLevelCompleteBased)) return;
    UpgradeUnlockPopupCheckDone();
}

void AdManager::UpgradeUnlockPopupCheckDone() {
    UpgradeUnlockCallback cb = std::move(UpgradeSuccessEvent);
    UpgradeSuccessEvent = nullptr;
    if (cb) cb();
}

// --- session popup ------------------------------------------------------------------------------

void AdManager::Opensessionbasedpopups() {
    if (Sessionpopupopened || SessionCount < DailyRewardStartFromSessionCount) return;
    SessionRewardPopup* daily = services::find<SessionRewardPopup>();
    if (!daily) return;
    daily->EnableDailyrewardpopup();
    Sessionpopupopened = true;
}

// --- coin rewards -------------------------------------------------------------------------------

plat::Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    co_await plat::seconds(waitTime);
    IAPCallbacksHandler::AddCoins(coins, TypeofDesc, RewardType::Coins);
}

void AdManager::RewardCoinsLater(int coins, RewardDescType TypeofDesc) {
    if (coins > 0) startRoutine(AddCoinsWithDelay(kCoinRewardDelay, coins, TypeofDesc));
}

// --- social actions -----------------------------------------------------------------------------

void AdManager::FacebookShare(int rewardCoins) {
    WebViewController::CallPlugin("FBShare", {ShareUrl});
    RewardCoinsLater(rewardCoins, RewardDescType::Sharing);
}

void AdManager::ShareIT() {
    WebViewController::CallPlugin("shareIt", {std::to_string(static_cast<int>(RewardDescType::Sharing))});
}

void AdManager::socialAction(const std::string& link, void (*markUsed)(std::string_view), int rewardCoins) {
    openLink(link);
    markUsed(SavedKeys::kTrue);
    RewardCoinsLater(rewardCoins, RewardDescType::Sharing);
}

void AdManager::YoutubeSubscribe(int rewardCoins) { socialAction(YoutubeUrl, SavedKeys::setYoutubeUsed, rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { socialAction(TwitterUrl, SavedKeys::setTwitterUsed, rewardCoins); }
void AdManager::FBLike(int rewardCoins) { socialAction(FacebookUrl, SavedKeys::setFacebookUsed, rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) {
    socialAction(InstagramUrl, SavedKeys::setInstagramUsed, rewardCoins);
}

// --- popup registry -----------------------------------------------------------------------------

void AdManager::CloseAllactivepopups() {
    if (!instance) return;
    const auto popups = instance->Allpopups;  // closing may change the registry's owners
    for (const auto& ref : popups) {
        plat::SceneObject* popup = ref.get();
        if (!popup || !popup->activeSelf()) continue;
        popup->setActive(false);
        if (auto* rate = services::on<RatePopup>(*popup)) rate->Close();
    }
}

bool AdManager::Checkanyactivepopupmethod() {
    if (!instance) return false;
    for (const auto& ref : instance->Allpopups)
        if (ref && ref->activeSelf()) return true;
    return false;
}

}  // namespace services
