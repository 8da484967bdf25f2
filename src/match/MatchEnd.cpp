// How a match ends: the loss of the last piece and its blast, the bookkeeping at every end, the
// pages that follow, and the continue that brings the spinner back.
#include "match/GameManager.h"

#include "arena/SpawnArea.h"
#include "arena/playerController.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/store/Prefs.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"

using arena::playerController;
namespace SavedKeys = settings::SavedKeys;
using sound::AudioClipManager;

namespace match {

void GameManager::recordMatchEnd() {
    plat::Prefs::Transaction matchEnd;  // the best size and the match counters reach the file together
    if (SavedKeys::bestScore() < myPlayerMass) SavedKeys::setBestScore(myPlayerMass);
    // The count goes up before openResultPage() asks for result(), so the level a page receives
    // includes this match.
    levelNumber = SavedKeys::nextCount(levelNumber);
    SavedKeys::setPlayedCount(levelNumber);
    SavedKeys::setPlayedCountForVideo(SavedKeys::nextCount(SavedKeys::playedCountForVideo()));
    SavedKeys::setPlayedCountForUpgrade(SavedKeys::nextCount(SavedKeys::playedCountForUpgrade()));
    closePauseForEndPage();
}

void GameManager::showResultPage(plat::SceneObject* playerObj) {
    // A reached target ends the match in its own way, so a piece lost afterwards must not start a
    // second ending.
    if (isTargetReached) return;
    // canPause() reads this flag, so it is set before the button is refreshed.
    isPlayerBlasted = true;
    refreshPauseButton();
    if (playerObj) {
        plat::log::info("destroy and show particle effect");
        playerToDestory = playerObj;
        destroyPlayer();
    }
    AudioClipManager::PlayIfPresent(2);
    invoke("openResultPage", 2.0f, [this] { openResultPage(); });
}

void GameManager::destroyPlayer() {
    plat::SceneObject* body = playerToDestory.get();
    if (!body) return;
    auto* piece = body->get<playerController>();
    // The body is switched off, not destroyed, because ResetGame() brings this same object back
    // after a continue. Its quad, name and arrow were moved under the player parent when the piece
    // was placed, so each has to be hidden by itself.
    body->setActive(false);
    if (piece) {
        if (piece->playerQuad) piece->playerQuad->setActive(false);
        if (piece->playerNameParent) piece->playerNameParent->setActive(false);
        if (piece->playerDirectionArrow) piece->playerDirectionArrow->setActive(false);
    }
    if (blastParticles) blastParticles->setLocalPosition(body->localPosition());
    if (piece && piece->blastParticles) {
        plat::SceneObject* blast = piece->blastParticles.get();
        // A child of an inactive object does not show, so the blast moves up to the body's parent
        // before it plays.
        blast->setParent(body->parent());
        blast->setActive(true);
        if (auto* fx = blast->get<plat::ParticleEffect>()) fx->play();
    }
}

void GameManager::openResultPage() {
    // Repeated calls neither record the end nor open a page twice; ResetGame() lifts this guard
    // for the next loss.
    if (IsOpenResultPageCalled) return;
    recordMatchEnd();
    IsOpenResultPageCalled = true;
    if (!IsPauseYesClicked && !continueTaken_) {
        pageDue.emit(EndPage::Continue, result());
        return;
    }
    plat::log::info("resume page does not followed");
    FinishPageType = 1;
    plat::log::info("------ result page open call restricted from Gamemanager 11111111");
    callRunactions();
}

void GameManager::callRunactions() {
    switch (FinishPageType) {
        case 3: pageDue.emit(EndPage::LevelUp, result()); break;
        case 2: pageDue.emit(EndPage::TargetComplete, result()); break;
        // Only the result page waits another second, so after a continue it comes about 3 seconds
        // after the loss: 2 from showResultPage() and 1 here. The result is read when the page is
        // due, not when the wait begins.
        case 1: invoke("openResultPageNow", 1.0f, [this] { pageDue.emit(EndPage::Result, result()); }); break;
        default: break;
    }
    plat::log::info("------ result page open call restricted from ResumePage 22222222");
}

MatchEnding* MatchEnding::current() { return GameManager::mee; }

MatchResult GameManager::result() const {
    // The values match MatchResult's fields by position. Two swapped ints would still compile, so
    // keep to the struct's order.
    return {myPlayerMass,    enemiesKilledCount, coinsCollectedCount,   currentPlayTime,
            levelNumber,     challengeModeType,  FinishPageType,        ShowVideoInResultPage};
}

void GameManager::continueMatch() {
    continueTaken_ = true;
    ResetGame();
}

// Announces the page at once, without the delay in callRunactions(). The bookkeeping already ran
// in openResultPage() before the continue was offered, so it is not repeated here.
void GameManager::endWithResultPage() {
    FinishPageType = 1;
    pageDue.emit(EndPage::Result, result());
}

plat::Vec2 GameManager::generatePos() {
    // The continue's draws share one count for the whole match: repeatCount never starts over.
    return arena::SpawnArea{settings.Min, settings.Max}.spinnerSpot(settings.otherPlayerMask, repeatCount);
}

void GameManager::ResetGame() {
    IsPauseYesClicked = false;
    IsOpenResultPageCalled = false;
    ShowVideoInResultPage = true;
    isPlayerBlasted = false;
    refreshPauseButton();
    const plat::Vec2 p = generatePos();
    plat::SceneObject* body = playerToDestory.get();
    if (!body) return;
    // The new spot is set while the body is still inactive, so it reappears there and not where it
    // was lost.
    body->setLocalPosition({p.x, p.y, 0});
    body->setActive(true);
    if (auto* piece = body->get<playerController>()) {
        if (piece->playerQuad) piece->playerQuad->setActive(true);
        if (piece->playerNameParent) piece->playerNameParent->setActive(true);
        if (piece->playerDirectionArrow) piece->playerDirectionArrow->setActive(true);
        if (plat::SceneObject* blast = piece->blastParticles.get()) {
            // Reverses destroyPlayer(): the blast is switched off and goes back under the body,
            // ready for the next loss.
            blast->setActive(false);
            blast->setParent(body, false);
            blast->setLocalPosition({0, 0, -1});
        }
        piece->followBody();
    }
    playerToDestory.reset();
}

}  // namespace match
