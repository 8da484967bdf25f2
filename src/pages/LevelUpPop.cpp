/*
 * Shows the level-up reward and leads the player back to the menu. Opening and claiming both pass
 * through asynchronous ad checks, so their callbacks hold a Ref to the popup and do nothing if it
 * has gone by then. The claim pays its coins before its check starts, while the menu load waits
 * for the answer. Match number and follow-up flag are read from the match driver's static fields.
 */
#include "pages/LevelUpPop.h"

#include <string>

#include "match/GameManager.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/PageCalls.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using match::GameManager;
using services::PageType;
using settings::StoreManager;
using sound::AudioClipManager;

namespace pages {

void LevelUpPop::awake() {
    Page::awake();
    mygamemanager = GameManager::mee;
    // Must be read before the first slide-in, which moves the panel away from this place and needs
    // it as the target.
    if (popUp) popUpPlace_ = popUp->localPosition();
}

void LevelUpPop::Open() {
    services::closeBeforeAdPage();
    openPage();
    plat::Ref<LevelUpPop> self(this);
    services::afterRatingCheck(GameManager::levelNumber, [self] {
        if (self) self->showContent();
    });
}

void LevelUpPop::showContent() {
    openPage();
    object().setLocalPosition({0, 0, 0});
    build::setText(RewardValueTxt.get(), std::to_string(kLevelUpCoins));
    util::slideIn(popUp.get(), popUpPlace_, util::below(popUpPlace_), 0.5f);
    util::popInAll({{claimBtn, 0.3f}, {watchVideoBtn, 0.4f}});
    const int level = GameManager::levelNumber;
    plat::log::info("------ result page levelNumber=" + std::to_string(level));
    // The delayed video is tied to this component through invoke, and is only scheduled when the
    // match driver's flag asks for it.
    if (GameManager::ShowVideoInResultPage)
        invoke("OpenRewardVideo", services::lcAdDelay(), [this] { OpenRewardVideo(); });
    services::reportPage(PageType::LCPage, level);
}

void LevelUpPop::claimClick() {
    AudioClipManager::PlayButton();
    // One claim per level-up, however often the button is pressed before the menu loads.
    if (claimed_) return;
    // Nothing sets this back to false, so one popup instance pays a single time even if it is
    // opened again.
    claimed_ = true;
    StoreManager::AddCoins(kLevelUpCoins);
    plat::Ref<LevelUpPop> self(this);
    services::afterVideoOfferCheck(GameManager::levelNumber, [self] {
        if (!self) return;
        self->engine().loadScene("Menu");
        services::reportPage(PageType::LC, GameManager::levelNumber);
    });
}

void LevelUpPop::homeBtnClick() {
    AudioClipManager::PlayButton();
    plat::log::info("homeBtnClick");
    engine().loadScene("Menu");
}

void LevelUpPop::watchVideoBtnClick() {
    plat::log::info("watchVideoBtnClick");
    AudioClipManager::PlayButton();
    // Leaves claimed_ alone, so the video's coins and the claim's coins are independent.
    services::videoForCoins(kVideoCoins);
}

void LevelUpPop::OpenRewardVideo() { services::followUpVideo(); }

}  // namespace pages
