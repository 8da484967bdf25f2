#include "pages/TargetCompletePop.h"

#include "arena/playerController.h"
#include "match/MatchRequest.h"
#include "platform/core/Build.h"
#include "settings/SavedKeys.h"
#include "util/ClockText.h"

using arena::playerController;
namespace SavedKeys = settings::SavedKeys;
using sound::AudioClipManager;

namespace pages {

std::string TargetCompletePop::resultText(int kind, int mass, int kills, float playSeconds) {
    switch (kind) {
        case 3: return "Kills : " + std::to_string(kills);
        case 2: return "Size : " + std::to_string(mass);
        case 1: return "Time : " + util::clockText(playSeconds);
        default: return "";
    }
}

void TargetCompletePop::showContent() {
    slidePanelIn();
    const int kind = result_.challengeKind;
    plat::log::info("---- Target Complete challengeModeType=" + std::to_string(kind));
    const std::string line = resultText(kind, result_.mass, result_.kills, result_.playSeconds);
    if (!line.empty()) build::setText(challengeResultTxt.get(), line);
    util::popInAll({{homeBtn, 0.25f}, {watchVideoBtn, 0.3f}, {nextBtn, 0.35f}});
    if (homeBtn) homeBtn->setLocalPosition({-150, -265, 0});
    if (nextBtn) nextBtn->setLocalPosition({150, -265, 0});
    logLevel();
    followUpAndReport();
}

void TargetCompletePop::nextClick() {
    AudioClipManager::PlayButton();
    leaveAfterVideoOffer([](TargetCompletePop& page) { page.loadNextChallenge(); });
}

void TargetCompletePop::playChallengeMode() {
    AudioClipManager::PlayButton();
    loadNextChallenge();
}

void TargetCompletePop::loadNextChallenge() {
    const int kind = SavedKeys::challengeType();
    match::requestMode(match::MatchMode::Challenge, kind);
    playerController::isStartMoving = false;
    engine().loadScene("InGame");
    plat::log::info("------------ InGame challenge mode=" + std::to_string(kind));
}

void TargetCompletePop::homeBtnClick() {
    AudioClipManager::PlayButton();
    plat::log::info("homeBtnClick");
    goHome();
}

}  // namespace pages
