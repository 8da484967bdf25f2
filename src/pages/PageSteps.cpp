/*
 * Holds the steps the match pages have in common, as free functions with no state of their own.
 * Most of the advert steps go through AdManager::instance. When it is null, the two checks run
 * their continuation directly so a page never gets stuck, while reports, toasts and the follow-up
 * video do nothing.
 */
#include "pages/PageSteps.h"

#include "match/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/ui/UIButton.h"
#include "services/AdManager.h"
#include "services/BeforeAdPage.h"
#include "services/RewardedVideo.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"

using match::GameManager;
using services::AdManager;
using services::BeforeAdPage;
using settings::StoreManager;
using sound::AudioClipManager;

namespace pages {

void buttonSound() {
    AudioClipManager::PlayIfPresent(AudioClipManager::InGameSounds::Button);
}

void slideIn(plat::SceneObject* panel, plat::Vec3 place, float seconds, float delay) {
    if (!panel) return;
    // An unfinished move from an earlier opening would otherwise keep pulling the panel while the
    // new one runs. For a place at y 50 the slide starts at y -950.
    plat::Tween::stopAll(panel);
    panel->setLocalPosition({place.x, place.y + kSlideOffset, place.z});
    plat::Tween::move(panel, place, seconds).delay(delay).ease(plat::Ease::Spring);
}

void popIn(plat::SceneObject* button, float delay, std::function<void()> done) {
    if (!button) return;
    plat::Tween::stopAll(button);
    // Hidden (scale 0) while it waits, so it appears by growing.
    button->setLocalScale({0, 0, 1});
    auto grow = plat::Tween::scale(button, {1, 1, 1}, kPopSeconds).delay(delay).ease(plat::Ease::Spring);
    // The callback is attached only when one was given; the default is an empty function.
    if (done) grow.onComplete(std::move(done));
}

// The ad manager decides when the content runs, possibly after the caller is gone, so callers
// should capture a Ref and test it.
void afterRatingCheck(int level, std::function<void()> content) {
    if (AdManager::instance) AdManager::instance->ShowRatePopWithCallback(level, std::move(content));
    else if (content) content();
}

void afterVideoOfferCheck(int level, std::function<void()> next) {
    if (AdManager::instance) AdManager::instance->CheckUpgradeUnlockPopup(level, std::move(next));
    else if (next) next();
}

void reportPage(int pageType, int level) {
    if (AdManager::instance) AdManager::instance->RunActions(pageType, level, 0);
}

float lcAdDelay() {
    return AdManager::instance ? AdManager::instance->LcAdDelay : AdManager::kDefaultLcAdDelay;
}

void toast(const std::string& message) {
    if (AdManager::instance) AdManager::instance->ShowToast(message);
}

void closeBeforeAdPage(const GameManager* gm) {
    if (!gm || !gm->mybeforeadpage) return;
    // An object without a BeforeAdPage component is simply switched off.
    if (auto* page = gm->mybeforeadpage->get<BeforeAdPage>()) page->Close();
    else gm->mybeforeadpage->setActive(false);
}

void videoForCoins(int coins) {
    // The amount is captured by value because the answer can arrive after this function has
    // returned. Coins are added only in the earned branch.
    services::showRewardedVideo([coins](bool earned) {
        if (!earned) {
            plat::log::info("Not Watched Video No Reward....." + std::to_string(coins));
            return;
        }
        plat::log::info("watched Video reward here..." + std::to_string(coins));
        StoreManager::AddCoins(coins);
        toast("Coins added");
    });
}

void followUpVideo() {
    if (!AdManager::instance) return;
    AdManager::instance->ShowRewardVideoWithCallback([](bool rewarded) {
        if (rewarded) plat::log::info("Watched video after resume");
    });
}

void setInteractable(plat::SceneObject* button, bool interactable) {
    if (!button) return;
    // An object without a UIButton is left as it is.
    if (auto* b = button->get<plat::UIButton>()) b->interactable = interactable;
}

}  // namespace pages
