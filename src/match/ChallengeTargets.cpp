// The challenges: their targets by the player's level and their texts, the introduction, the
// survive clock and the tests that notice a reached target.
#include "match/GameManager.h"

#include <string>

#include "arena/enemyController.h"
#include "arena/playerController.h"
#include "platform/core/Build.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/physics/CircleCollider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIText.h"
#include "services/BeforeAdPage.h"
#include "settings/SavedKeys.h"
#include "util/ClockText.h"

using arena::enemyController;
using services::BeforeAdPage;
using util::twoDigits;
namespace SavedKeys = settings::SavedKeys;

namespace match {

// Computes all three targets whatever the kind, then writes the text of the active one. Level 3
// gives 90 seconds, size 150 and 25 kills; level 1 gives 30, 50 and 5. A kind outside 1 to 3 still
// gets its targets but leaves the texts alone.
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

// Slides the pop-up in, holds it, slides it out and only then opens play. The pop-up is tested
// again after the waits because the object may have gone in the meantime.
plat::Routine GameManager::challengeIntroduction() {
    co_await plat::seconds(0);
    if (challengeModeInfoPop) {
        plat::SceneObject* pop = challengeModeInfoPop.get();
        pop->setLocalPosition({0, 0, 0});
        const plat::Vec3 place = pop->position();
        // The tween runs from -1000 to the centred place because of from(); the later one has no
        // from() and runs the other way.
        plat::Tween::move(pop, {place.x, -1000, place.z}, 0.5f).from().world().ease(plat::Ease::Spring);
    }
    co_await plat::seconds(2);
    if (challengeModeInfoPop) {
        plat::SceneObject* pop = challengeModeInfoPop.get();
        const plat::Vec3 place = pop->position();
        plat::Tween::move(pop, {place.x, -1000, place.z}, 0.5f).world().ease(plat::Ease::EaseInBack);
    }
    // As long as the slide out, so the pop-up is not hidden halfway.
    co_await plat::seconds(0.5f);
    showParent(challengeModeInfoPop, false);
    // The survive clock stands still until this is set, so the introduction does not count towards
    // the target.
    isStartGamePlay = true;
}

void GameManager::advanceSurviveClock() {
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

void GameManager::showTargetReached() {
    // A blasted player cannot win: the flag stays false and nothing is saved.
    if (isPlayerBlasted) return;
    // Set early because the three target tests return on it, so the win is handled once and the
    // display keeps its last value.
    isTargetReached = true;
    refreshPauseButton();
    // Without their shapes the player's pieces no longer collide while the end page is on its way.
    for (auto& piece : myPlayerList)
        if (piece)
            if (auto* body = piece->get<plat::CircleCollider>()) body->setShapeEnabled(false);
    for (auto& ai : AIPlayers)
        if (ai)
            if (auto* e = ai->get<enemyController>()) e->removeNearObj();
    plat::Prefs::Transaction targetReached;  // the level, the next kind and the match end, together
    int page = 2;
    // Kind 3 closes a level: the level moves on and the kinds start again at 1. Kinds 1 and 2 keep
    // the level and advance the kind only.
    if (challengeModeType == 3) {
        SavedKeys::setPlayerLevel(SavedKeys::nextCount(SavedKeys::playerLevel()));
        SavedKeys::setChallengeType(1);
        page = 3;
    } else {
        SavedKeys::setChallengeType(SavedKeys::nextCount(challengeModeType));
    }
    recordMatchEnd();
    FinishPageType = page;
    if (mybeforeadpage) {
        if (auto* before = mybeforeadpage->get<BeforeAdPage>()) before->Open(FinishPageType);
        else mybeforeadpage->setActive(true);
    }
    invoke("callRunactions", 0.5f, [this] { callRunactions(); });
    plat::log::info("-------- show target reached");
}

}  // namespace match
