// How a match ends: challenge targets and their texts, the tests that notice a reached target,
// the loss of the last piece, the bookkeeping at every end, the continue, and the leaderboard.
#include <cstdio>
#include <string>

#include "arena/SpawnArea.h"
#include "arena/SpinnerState.h"
#include "arena/enemyController.h"
#include "arena/playerController.h"
#include "match/GameManager.h"
#include "platform/Build.h"
#include "platform/CircleCollider.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/ParticleEffect.h"
#include "platform/TextLabel.h"
#include "platform/UIText.h"
#include "platform/physics/PhysicsWorld.h"
#include "progression/StoreManager.h"
#include "services/AdManager.h"
#include "services/BeforeAdPage.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"

namespace {

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

void GameManager::setChallengeType() {
    const int level = SavedKeys::playerLevel();
    surviveTime = 30 * level;
    surviveSize = 50 * level;
    enemyKillsTarget = 10 * level - 5;
    std::string intro;
    switch (challengeModeType) {
        case 1: intro = "survive for " + twoDigits(surviveTime / 60) + ":" + twoDigits(surviveTime % 60) + " sec"; break;
        case 2: intro = "Grow and reach size of " + std::to_string(surviveSize); break;
        case 3: intro = "Destroy " + std::to_string(enemyKillsTarget) + " Fidget and grow!"; break;
        default: return;
    }
    build::setText(challengeModeInfo.get(), intro);
    if (challengeModeInfoPop) {
        if (auto* t = challengeModeInfoPop->getInChildren<plat::UIText>()) t->text = intro;
    }
}

void GameManager::update() {
    if (challengeModeType != 1 || isTargetReached || isPlayerBlasted || !isStartGamePlay) return;
    currentPlayTime += plat::Time::deltaTime();
    checkTargetTime();
}

void GameManager::checkTargetTime() {
    if (isTargetReached) return;
    const int t = static_cast<int>(currentPlayTime);
    build::setText(playTimeDisplay.get(), twoDigits(t / 60) + ":" + twoDigits(t % 60));
    if (currentPlayTime >= static_cast<float>(surviveTime)) {
        plat::log::info("---- show Target reached");
        showTargetReached();
    }
}

void GameManager::checkTargetSize(int playerMass) {
    if (isTargetReached) return;
    build::setText(playTimeDisplay.get(), "Size: " + std::to_string(playerMass));
    if (playerMass >= surviveSize) {
        plat::log::info("---- show Target reached");
        myPlayerMass = playerMass;
        showTargetReached();
    }
}

void GameManager::checkTargetKills() {
    if (isTargetReached) return;
    build::setText(playTimeDisplay.get(), "Kills: " + std::to_string(enemiesKilledCount));
    if (enemiesKilledCount >= enemyKillsTarget) {
        plat::log::info("---- show Target reached");
        showTargetReached();
    }
}

void GameManager::saveBestSize() {
    if (SavedKeys::bestScore() < myPlayerMass) SavedKeys::setBestScore(myPlayerMass);
}

void GameManager::advanceMatchCounters() {
    levelNumber = SavedKeys::nextCount(levelNumber);
    SavedKeys::setPlayedCount(levelNumber);
    SavedKeys::setPlayedCountForVideo(SavedKeys::nextCount(SavedKeys::playedCountForVideo()));
    SavedKeys::setPlayedCountForUpgrade(SavedKeys::nextCount(SavedKeys::playedCountForUpgrade()));
}

void GameManager::showTargetReached() {
    if (isPlayerBlasted) return;
    isTargetReached = true;
    for (auto& piece : myPlayerList)
        if (piece)
            if (auto* body = piece->get<plat::CircleCollider>()) body->setShapeEnabled(false);
    for (auto& ai : AIPlayers)
        if (ai)
            if (auto* e = ai->get<enemyController>()) e->removeNearObj();
    int page = 2;
    if (challengeModeType == 3) {
        SavedKeys::setPlayerLevel(SavedKeys::nextCount(SavedKeys::playerLevel()));
        SavedKeys::setChallengeType(1);
        page = 3;
    } else {
        SavedKeys::setChallengeType(SavedKeys::nextCount(challengeModeType));
    }
    saveBestSize();
    advanceMatchCounters();
    if (pausePop) pausePop->setActive(false);
    FinishPageType = page;
    if (mybeforeadpage) {
        if (auto* before = mybeforeadpage->get<BeforeAdPage>()) before->Open();
        else mybeforeadpage->setActive(true);
    }
    invoke("callRunactions", 0.5f, [this] { callRunactions(); });
    plat::log::info("-------- show target reached");
}

void GameManager::showResultPage(plat::SceneObject* playerObj) {
    if (isTargetReached) return;
    isPlayerBlasted = true;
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
    body->setActive(false);
    if (piece) {
        if (piece->playerQuad) piece->playerQuad->setActive(false);
        if (piece->playerNameParent) piece->playerNameParent->setActive(false);
        if (piece->playerDirectionArrow) piece->playerDirectionArrow->setActive(false);
    }
    if (blastParticles) blastParticles->setLocalPosition(body->localPosition());
    if (piece && piece->blastParticles) {
        plat::SceneObject* blast = piece->blastParticles.get();
        blast->setParent(body->parent());
        blast->setActive(true);
        if (auto* fx = blast->get<plat::ParticleEffect>()) fx->play();
    }
}

void GameManager::openResultPage() {
    if (IsOpenResultPageCalled) return;
    saveBestSize();
    advanceMatchCounters();
    if (pausePop) pausePop->setActive(false);
    IsOpenResultPageCalled = true;
    const bool continueUsed = continueWasUsed ? continueWasUsed() : false;
    if (!IsPauseYesClicked && !continueUsed) {
        if (openContinuePage) openContinuePage();
        return;
    }
    plat::log::info("resume page does not followed");
    FinishPageType = 1;
    plat::log::info("------ result page open call restricted from Gamemanager 11111111");
    callRunactions();
}

void GameManager::callRunactions() {
    switch (FinishPageType) {
        case 3: if (openLevelUpPage) openLevelUpPage(); break;
        case 2: if (openTargetCompletePage) openTargetCompletePage(); break;
        case 1: invoke("openResultPageNow", 1.0f, [this] { if (openResultPageNow) openResultPageNow(); }); break;
        default: break;
    }
    plat::log::info("------ result page open call restricted from ResumePage 22222222");
}

plat::Vec2 GameManager::generatePos() {
    // The continue's draws share one count for the whole match: repeatCount never starts over.
    return arena::SpawnArea{Min, Max}.spinnerSpot(otherPlayerMask, repeatCount);
}

void GameManager::ResetGame() {
    IsPauseYesClicked = false;
    IsOpenResultPageCalled = false;
    ShowVideoInResultPage = true;
    isPlayerBlasted = false;
    const plat::Vec2 p = generatePos();
    plat::SceneObject* body = playerToDestory.get();
    if (!body) return;
    body->setLocalPosition({p.x, p.y, 0});
    body->setActive(true);
    if (auto* piece = body->get<playerController>()) {
        if (piece->playerQuad) piece->playerQuad->setActive(true);
        if (piece->playerNameParent) piece->playerNameParent->setActive(true);
        if (piece->playerDirectionArrow) piece->playerDirectionArrow->setActive(true);
        if (plat::SceneObject* blast = piece->blastParticles.get()) {
            blast->setActive(false);
            blast->setParent(body, false);
            blast->setLocalPosition({0, 0, -1});
        }
        piece->followBody();
    }
    playerToDestory.reset();
}

void GameManager::setPlayersLB() {
    auto& list = playersListLB;
    std::erase_if(list, [](const plat::Ref<plat::SceneObject>& r) { return !r; });
    // In-place exchange order, largest first; the masses are read once, not at every compare.
    std::vector<int> mass;
    mass.reserve(list.size());
    for (const auto& entry : list) mass.push_back(spinnerMassOf(*entry));
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (mass[i] < mass[j]) {
                std::swap(list[i], list[j]);
                std::swap(mass[i], mass[j]);
            }
    for (std::size_t k = 0; k < playersNameListLB.size(); ++k) {
        plat::SceneObject* row = playersNameListLB[k].get();
        if (!row) continue;
        if (k < list.size()) {
            row->setActive(true);
            plat::SceneObject* entry = list[k].get();
            const SpinnerState* spinner = spinnerOf(*entry);
            const std::string name = spinner ? spinner->playerName : std::string();
            build::setText(row, name);
            build::setText(row->child(0), std::to_string(mass[k]));
        } else {
            row->setActive(false);
        }
    }
    if (isOfflineMode && isForceOfflineMode) {
        // The kit answers when it is there; a match started on its own asks the device.
        const bool online = AdManager::instance ? AdManager::instance->isWifi_OR_Data_Availble()
                                                : plat::Network::isReachable();
        if (!online) timeOutNGoBackToMenu();
    }
}
