/*
 * Runs the level-up popup from its hidden start to the return to the menu. Opening it first closes
 * the before-advert page, then waits for the rating check before the content slides in. Claiming
 * pays the coins at once and leaves for the menu after the video-offer check. The callbacks hold a
 * Ref to the popup and test it, because the answer may come after the popup is gone.
 */
#include "pages/LevelUpPop.h"

#include <string>

#include "match/GameManager.h"
#include "pages/PageSteps.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "settings/StoreManager.h"
#include "services/AdTypes.h"

using match::GameManager;
using services::PageType;
using settings::StoreManager;

namespace pages {

void LevelUpPop::awake() {
    mee = this;
    mygamemanager = GameManager::mee;
    object().setActive(false);
    // Remembered before any slideIn, which moves the panel away from this place.
    if (popUp) popUpPlace_ = popUp->localPosition();
}

void LevelUpPop::onDestroy() {
    // Clears the pointer only if it is still this popup's, so a newer instance stays published.
    if (mee == this) mee = nullptr;
}

GameManager* LevelUpPop::manager() {
    // Looks the driver up again in case it had not been published when awake ran.
    if (!mygamemanager) mygamemanager = GameManager::mee;
    return mygamemanager.get();
}

void LevelUpPop::Open() {
    pages::closeBeforeAdPage(manager());
    object().setActive(true);
    plat::Ref<LevelUpPop> self(this);
    pages::afterRatingCheck(GameManager::levelNumber, [self] {
        if (self) self->showContent();
    });
}

void LevelUpPop::showContent() {
    object().setActive(true);
    object().setLocalPosition({0, 0, 0});
    build::setText(RewardValueTxt.get(), std::to_string(kLevelUpCoins));
    pages::slideIn(popUp.get(), popUpPlace_, 0.5f, 0);
    // The buttons overlap the panel's half-second slide: claim grows from 0.3 to 0.7 s, the video
    // button from 0.4 to 0.8 s.
    pages::popIn(claimBtn.get(), 0.3f);
    pages::popIn(watchVideoBtn.get(), 0.4f);
    const int level = GameManager::levelNumber;
    plat::log::info("------ result page levelNumber=" + std::to_string(level));
    if (GameManager::ShowVideoInResultPage)
        invoke("OpenRewardVideo", pages::lcAdDelay(), [this] { OpenRewardVideo(); });
    pages::reportPage(static_cast<int>(PageType::LCPage), level);
}

void LevelUpPop::claimClick() {
    pages::buttonSound();
    // One claim per level-up, however often the button is pressed before the menu loads.
    if (claimed_) return;
    claimed_ = true;
    StoreManager::AddCoins(kLevelUpCoins);
    plat::Ref<LevelUpPop> self(this);
    pages::afterVideoOfferCheck(GameManager::levelNumber, [self] {
        if (!self) return;
        self->engine().loadScene("Menu");
        pages::reportPage(static_cast<int>(PageType::LC), GameManager::levelNumber);
    });
}

void LevelUpPop::homeBtnClick() {
    pages::buttonSound();
    plat::log::info("homeBtnClick");
    engine().loadScene("Menu");
}

void LevelUpPop::watchVideoBtnClick() {
    plat::log::info("watchVideoBtnClick");
    pages::buttonSound();
    pages::videoForCoins(kVideoCoins);
}

void LevelUpPop::OpenRewardVideo() { pages::followUpVideo(); }

}  // namespace pages
