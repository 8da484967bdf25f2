/*
 * Offers one unused social network at a time and rotates through the four by an index kept in
 * SavedKeys. Each display shows the button at the stored index, or the next unused one, and stores
 * the index after it, so reopening the slot carries on from there even without a press. A press
 * runs the ad manager's action first and picks the next button afterwards, because the pick reads
 * the used flags.
 */
#include "services/SocialBtnsController.h"

#include <string>

#include "platform/ui/UIText.h"
#include "services/AdManager.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

namespace {

// Only the exact text "true" counts as used. An index outside the first three reads the Instagram
// flag, so GetBtnDisplay checks the range before it asks.
bool isUsed(int network) {
    switch (network) {
        case SocialBtnsController::Facebook: return SavedKeys::facebookUsed() == "true";
        case SocialBtnsController::Youtube: return SavedKeys::youtubeUsed() == "true";
        case SocialBtnsController::Twitter: return SavedKeys::twitterUsed() == "true";
        default: return SavedKeys::instagramUsed() == "true";
    }
}

void writeCoins(plat::SceneObject* text, int coins) {
    if (!text) return;
    if (auto* t = text->get<plat::UIText>()) t->text = std::to_string(coins);
}

}  // namespace

void SocialBtnsController::awake() { instance = this; }

void SocialBtnsController::onDestroy() {
    // A newer instance may have taken the pointer over in awake; it must not be cleared by the
    // older one's end.
    if (instance == this) instance = nullptr;
}

plat::SceneObject* SocialBtnsController::button(int network) const {
    switch (network) {
        case Facebook: return FacebookBtn.get();
        case Youtube: return YoutubeBtn.get();
        case Twitter: return TwitterBtn.get();
        default: return InstagramBtn.get();
    }
}

void SocialBtnsController::hideAll() {
    for (int n = 0; n < kNetworks; ++n)
        if (plat::SceneObject* b = button(n)) b->setActive(false);
}

void SocialBtnsController::Open() {
    object().setActive(true);
    writeCoins(FBCoinsTxt.get(), FBRewardCoins);
    writeCoins(YoutubeCoinsTxt.get(), YoutubeRewardCoins);
    writeCoins(TwitterCoinsTxt.get(), TwitterRewardCoins);
    writeCoins(InstagramCoinsTxt.get(), InstagramRewardCoins);
    BtnType = SavedKeys::socialButtonType();
    hideAll();
    GetBtnDisplay();
}

void SocialBtnsController::Close() { object().setActive(false); }

void SocialBtnsController::GetBtnDisplay() {
    // At most one lap over the four networks: each step either shows one or moves on.
    for (int step = 0; step <= kNetworks; ++step) {
        hideAll();
        IsFoundPossibility = false;
        if (isUsed(Facebook) && isUsed(Youtube) && isUsed(Twitter) && isUsed(Instagram)) return;
        BtnType = SavedKeys::socialButtonType();
        // Showing Instagram stores 4, which fails this range test and wraps to 0 below. That uses
        // up one step, so the loop allows five: with 4 stored and only Instagram unused, the steps
        // try 4, 0, 1, 2 and 3.
        if (BtnType >= 0 && BtnType < kNetworks && !isUsed(BtnType)) {
            if (plat::SceneObject* b = button(BtnType)) b->setActive(true);
            IsFoundPossibility = true;
            SavedKeys::setSocialButtonType(BtnType + 1);
            return;
        }
        BtnType = BtnType + 1 > kNetworks - 1 ? 0 : BtnType + 1;
        SavedKeys::setSocialButtonType(BtnType);
    }
}

// Reads the buttons' own active state, so a network whose button is unset is not reported.
std::optional<SocialBtnsController::Network> SocialBtnsController::shown() const {
    for (int n = 0; n < kNetworks; ++n)
        if (plat::SceneObject* b = button(n); b && b->activeSelf()) return static_cast<Network>(n);
    return std::nullopt;
}

void SocialBtnsController::press(void (AdManager::*action)(int), int coins) {
    if (AdManager::instance) (AdManager::instance->*action)(coins);
    GetBtnDisplay();
}

void SocialBtnsController::FacebookBtnClick() { press(&AdManager::FBLike, FBRewardCoins); }
void SocialBtnsController::YoutubeBtnClick() { press(&AdManager::YoutubeSubscribe, YoutubeRewardCoins); }
void SocialBtnsController::TwitterBtnClick() { press(&AdManager::TwitterFollow, TwitterRewardCoins); }
void SocialBtnsController::InstagramBtnClick() { press(&AdManager::InstagramFollow, InstagramRewardCoins); }

}  // namespace services
