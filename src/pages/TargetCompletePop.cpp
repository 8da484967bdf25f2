/*
 * Shows the result of a finished challenge match and sends the player on from it. Open waits for
 * the rating check, showContent then fills and animates the panel, and the button handlers load
 * the next scene or ask for a video. The figures shown come from GameManager, partly from static
 * fields and partly from the live instance. A new match is set up by writing static fields before
 * the InGame scene is loaded, so those writes must stay ahead of the load.
 */
#include "pages/TargetCompletePop.h"

#include "arena/playerController.h"
#include "match/GameManager.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "services/PageCalls.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"
#include "util/ClockText.h"
#include "util/PageMotion.h"

using arena::playerController;
using match::GameManager;
using services::PageType;
namespace SavedKeys = settings::SavedKeys;
using sound::AudioClipManager;

namespace pages {

void TargetCompletePop::awake() {
    Page::awake();
    mygamemanager = GameManager::mee;
    // Taken before showContent first slides the panel, so every later slide has the layout
    // position to end at.
    if (popUp) popUpPlace_ = popUp->localPosition();
}

// Looks the driver up again while the reference is empty, which covers a driver that did not exist
// yet at awake. The result can still be null, so callers must test it.
GameManager* TargetCompletePop::manager() {
    if (!mygamemanager) mygamemanager = GameManager::mee;
    return mygamemanager.get();
}

std::string TargetCompletePop::resultText(int kind, int mass, int kills, float playSeconds) {
    // Only the argument matching the kind is used: kind 3 with 4 kills gives "Kills : 4", whatever
    // the mass and time.
    switch (kind) {
        case 3: return "Kills : " + std::to_string(kills);
        case 2: return "Size : " + std::to_string(mass);
        case 1: return "Time : " + util::clockText(playSeconds);
        default: return "";
    }
}

void TargetCompletePop::Open() {
    services::closeBeforeAdPage();
    openPage();
    plat::Ref<TargetCompletePop> self(this);
    services::afterRatingCheck(GameManager::levelNumber, [self] {
        // The check may answer after Open has returned, so the reference is tested before the
        // popup is touched.
        if (self) self->showContent();
    });
}

void TargetCompletePop::showContent() {
    openPage();
    object().setLocalPosition({0, 0, 0});
    const int kind = GameManager::challengeModeType;
    plat::log::info("---- Target Complete challengeModeType=" + std::to_string(kind));
    const GameManager* gm = manager();
    // Without a driver, kills and time fall back to 0; the kind and the mass are static and need
    // no instance.
    const std::string line = resultText(kind, GameManager::myPlayerMass, gm ? gm->enemiesKilledCount : 0,
                                        gm ? gm->currentPlayTime : 0.0f);
    // A kind with no result line leaves the label's present text alone.
    if (!line.empty()) build::setText(challengeResultTxt.get(), line);
    util::slideIn(popUp.get(), popUpPlace_, util::below(popUpPlace_), 0.5f);
    util::popInAll({{homeBtn, 0.25f}, {watchVideoBtn, 0.3f}, {nextBtn, 0.35f}});
    // Home and next sit at mirrored x positions on one row; the video button is not moved here.
    if (homeBtn) homeBtn->setLocalPosition({-150, -265, 0});
    if (nextBtn) nextBtn->setLocalPosition({150, -265, 0});
    const int level = GameManager::levelNumber;
    plat::log::info("------ result page levelNumber=" + std::to_string(level));
    if (GameManager::ShowVideoInResultPage)
        invoke("OpenRewardVideo", services::lcAdDelay(), [this] { OpenRewardVideo(); });
    services::reportPage(PageType::LCPage, level);
}

void TargetCompletePop::nextClick() {
    AudioClipManager::PlayButton();
    plat::Ref<TargetCompletePop> self(this);
    services::afterVideoOfferCheck(GameManager::levelNumber, [self] {
        if (!self) return;
        self->loadNextChallenge();
        services::reportPage(PageType::LC, GameManager::levelNumber);
    });
}

// Unlike nextClick, this starts the match at once, with no video-offer check and no page report.
void TargetCompletePop::playChallengeMode() {
    AudioClipManager::PlayButton();
    loadNextChallenge();
}

void TargetCompletePop::loadNextChallenge() {
    GameManager::isOfflineMode = true;
    GameManager::isForceOfflineMode = false;
    // Until this line the field still holds the finished match's kind, which showContent needs for
    // the result line.
    GameManager::challengeModeType = SavedKeys::challengeType();
    // A static flag outlives the scene, so it is cleared here or the next match would begin with
    // the old value.
    playerController::isStartMoving = false;
    engine().loadScene("InGame");
    plat::log::info("------------ InGame challenge mode=" + std::to_string(GameManager::challengeModeType));
}

void TargetCompletePop::homeBtnClick() {
    AudioClipManager::PlayButton();
    plat::log::info("homeBtnClick");
    engine().loadScene("Menu");
    services::reportPage(PageType::LC, GameManager::levelNumber);
}

void TargetCompletePop::watchVideoBtnClick() {
    plat::log::info("watchVideoBtnClick");
    AudioClipManager::PlayButton();
    services::videoForCoins(kVideoCoins);
}

void TargetCompletePop::OpenRewardVideo() { services::followUpVideo(); }

}  // namespace pages
