/*
 * Lets pages call on adverts, ratings, sharing and rewards without testing first whether the kit
 * is there. The singletons are looked up at each call, and nothing is stored between calls. A
 * check hands its continuation to the ad manager or, without one, runs it immediately, so the page
 * flow goes on; other requests simply do nothing. The button functions play the click clip before
 * they forward the press.
 */
#include "services/PageCalls.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "services/AD_Wrapper.h"
#include "services/AdManager.h"
#include "services/BeforeAdPage.h"
#include "services/RewardedVideo.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"

using settings::StoreManager;
using sound::AudioClipManager;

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

// Without an ad manager this is false, so a timed reveal is not held back.
bool menuAdpageCovers() { return AdManager::instance && AdManager::instance->IsMenuadloaded; }

void closeBeforeAdPage() {
    if (BeforeAdPage::instance) BeforeAdPage::instance->Close();
}

void videoForCoins(int coins) {
    // The amount is captured by value, since the callback may run after this function has
    // returned. Coins are added only on the earned path.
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

void rateButton() {
    AudioClipManager::PlayButton();
    if (AdManager::instance) AdManager::instance->ShowRatePopUp();
}

void shareButton() {
    AudioClipManager::PlayButton();
    shareGame(0);
}

bool shareGame(int rewardCoins) {
    if (!AdManager::instance) return false;
    try {
        AdManager::instance->FacebookShare(rewardCoins);
        // True means that FacebookShare returned without throwing; it says nothing about the
        // coins, which are paid later.
        return true;
    } catch (const std::exception& e) {
        plat::log::error(std::string("share failed: ") + e.what());
        return false;
    }
}

void moreGamesButton() {
    AudioClipManager::PlayButton();
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

void sessionPopupOpened() {
    if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
}

void interstitial() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
}

void fakeLoading(bool interstitialAfter) {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowFakeLoading(interstitialAfter);
}

void rewardedAdvert(plat::Component& page, std::function<void()> reward) {
    // Unlike the rating and offer checks, a missing wrapper does not run the callback: no advert
    // means no reward.
    if (!AD_Wrapper::instance) return;
    // The Ref tests false once the page is destroyed, so a reward that captures the page is not
    // run on a dead object.
    plat::Ref<plat::Component> alive(&page);
    AD_Wrapper::instance->ShowRewarded([alive, reward = std::move(reward)] {
        if (alive && reward) reward();
    });
}

void videoButton(plat::Component& page, std::function<void()> reward) {
    plat::log::info("watchVideoBtnClick");
    AudioClipManager::PlayButton();
    rewardedAdvert(page, std::move(reward));
}

void followUpVideo() {
    if (!AdManager::instance) return;
    // The callback grants nothing, whatever the result; the request is made for the video alone.
    AdManager::instance->ShowRewardVideoWithCallback([](bool rewarded) {
        if (rewarded) plat::log::info("Watched video after resume");
    });
}

}  // namespace services
