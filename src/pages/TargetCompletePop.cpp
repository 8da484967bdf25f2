/*
 * Shows the result of a finished challenge match and leads on to the next match, the menu or a
 * rewarded video. Open runs the page steps first, and showContent fills and animates the panel
 * from their callback. The figures come from GameManager, partly statics and partly the live
 * instance. The next match is set up through the same statics, so loadNextChallenge overwrites the
 * kind that showContent reads.
 */
#include "pages/TargetCompletePop.h"

#include "arena/playerController.h"
#include "match/GameManager.h"
#include "pages/PageSteps.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "services/AdTypes.h"
#include "settings/SavedKeys.h"
#include "util/ClockText.h"

using arena::playerController;
using match::GameManager;
using services::PageType;
namespace SavedKeys = settings::SavedKeys;

namespace pages {

// The panel's position is taken here, before showContent first slides it, because slideIn is given
// this place on each opening.
void TargetCompletePop::awake() {
    mee = this;
    mygamemanager = GameManager::mee;
    object().setActive(false);
    if (popUp) popUpPlace_ = popUp->localPosition();
}

void TargetCompletePop::onDestroy() {
    // A newer popup may already have put itself in mee; the check keeps an older one from clearing
    // it.
    if (mee == this) mee = nullptr;
}

// Looks again when awake ran before a GameManager had published itself. The result can still be
// null, so callers must check it.
GameManager* TargetCompletePop::manager() {
    if (!mygamemanager) mygamemanager = GameManager::mee;
    return mygamemanager.get();
}

// Kind 3 with 4 kills gives "Kills : 4". An unlisted kind gives an empty string, which showContent
// takes to mean that the label keeps its text.
std::string TargetCompletePop::resultText(int kind, int mass, int kills, float playSeconds) {
    switch (kind) {
        case 3: return "Kills : " + std::to_string(kills);
        case 2: return "Size : " + std::to_string(mass);
        case 1: return "Time : " + util::clockText(playSeconds);
        default: return "";
    }
}

void TargetCompletePop::Open() {
    pages::closeBeforeAdPage(manager());
    object().setActive(true);
    // The callback may run after this popup is destroyed, so it holds a Ref and tests it instead
    // of capturing this.
    plat::Ref<TargetCompletePop> self(this);
    pages::afterRatingCheck(GameManager::levelNumber, [self] {
        if (self) self->showContent();
    });
}

void TargetCompletePop::showContent() {
    object().setActive(true);
    object().setLocalPosition({0, 0, 0});
    const int kind = GameManager::challengeModeType;
    plat::log::info("---- Target Complete challengeModeType=" + std::to_string(kind));
    const GameManager* gm = manager();
    // Without a manager the kills and time fall back to 0; the mass is static and needs no
    // instance.
    const std::string line = resultText(kind, GameManager::myPlayerMass, gm ? gm->enemiesKilledCount : 0,
                                        gm ? gm->currentPlayTime : 0.0f);
    if (!line.empty()) build::setText(challengeResultTxt.get(), line);
    pages::slideIn(popUp.get(), popUpPlace_, 0.5f, 0);
    pages::popIn(homeBtn.get(), 0.25f);
    pages::popIn(watchVideoBtn.get(), 0.3f);
    pages::popIn(nextBtn.get(), 0.35f);
    if (homeBtn) homeBtn->setLocalPosition({-150, -265, 0});
    if (nextBtn) nextBtn->setLocalPosition({150, -265, 0});
    const int level = GameManager::levelNumber;
    plat::log::info("------ result page levelNumber=" + std::to_string(level));
    if (GameManager::ShowVideoInResultPage)
        invoke("OpenRewardVideo", pages::lcAdDelay(), [this] { OpenRewardVideo(); });
    pages::reportPage(static_cast<int>(PageType::LCPage), level);
}

void TargetCompletePop::nextClick() {
    pages::buttonSound();
    plat::Ref<TargetCompletePop> self(this);
    pages::afterVideoOfferCheck(GameManager::levelNumber, [self] {
        if (!self) return;
        self->loadNextChallenge();
        pages::reportPage(static_cast<int>(PageType::LC), GameManager::levelNumber);
    });
}

void TargetCompletePop::playChallengeMode() {
    pages::buttonSound();
    loadNextChallenge();
}

// These values are static, so they outlive this popup and its scene. They are set before loadScene
// so that the new match finds them.
void TargetCompletePop::loadNextChallenge() {
    GameManager::isOfflineMode = true;
    GameManager::isForceOfflineMode = false;
    GameManager::challengeModeType = SavedKeys::challengeType();
    playerController::isStartMoving = false;
    engine().loadScene("InGame");
    plat::log::info("------------ InGame challenge mode=" + std::to_string(GameManager::challengeModeType));
}

void TargetCompletePop::homeBtnClick() {
    pages::buttonSound();
    plat::log::info("homeBtnClick");
    engine().loadScene("Menu");
    pages::reportPage(static_cast<int>(PageType::LC), GameManager::levelNumber);
}

void TargetCompletePop::watchVideoBtnClick() {
    plat::log::info("watchVideoBtnClick");
    pages::buttonSound();
    pages::videoForCoins(kVideoCoins);
}

void TargetCompletePop::OpenRewardVideo() { pages::followUpVideo(); }

}  // namespace pages
