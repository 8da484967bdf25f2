// What the match does for its arena: the arena's questions answered (ArenaHost), the food
// scattered by an eaten spinner, and what follows a piece's new mass.
#include "match/GameManager.h"

#include <optional>
#include <string>

#include "arena/SpinnerModel.h"
#include "arena/camFallower.h"
#include "arena/foodPickUpType2.h"
#include "arena/playerController.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

using arena::camFallower;
using arena::foodPickUpType2;
using arena::MassChange;
using arena::playerController;
using arena::SpinnerState;

namespace match {

// The request is read and cleared in one step, so one big start serves one caller: the first call
// returns true, later calls false until it is asked for again.
bool GameManager::takeBigStart() {
    const bool big = startWithBigSize;
    startWithBigSize = false;
    return big;
}

void GameManager::opponentEaten() {
    // The kill is counted before the check, so checkTargetKills() sees it. Kills still count after
    // the target is reached but no longer trigger the check.
    enemiesKilledCount += 1;
    if (challengeModeType == 3 && !isTargetReached) checkTargetKills();
}

void GameManager::coinCollected(int coins) {
    // The counter on screen follows the wallet already (balanceChanged).
    coinsCollectedCount += coins;
}

plat::SceneObject* GameManager::nextFoodGhost() {
    if (dummyPlayers.empty()) return nullptr;
    // The index starts at -1, so three ghosts are handed out as 0, 1, 2 and then 0 again.
    dummyPlayerIndex += 1;
    if (dummyPlayerIndex >= static_cast<int>(dummyPlayers.size())) dummyPlayerIndex = 0;
    return dummyPlayers[static_cast<std::size_t>(dummyPlayerIndex)].get();
}

std::optional<std::string> GameManager::nextOpponentName() {
    // Steps before it reads, so from index 0 a list of three names gives entries 1, 2, 0. An empty
    // list puts the index back to 0 and yields no name.
    AIPlayerNameIndex += 1;
    const auto& names = isForceOfflineMode ? AIOnlinePlayrNames : AIOfflinePlayrNames;
    if (AIPlayerNameIndex >= static_cast<int>(names.size())) AIPlayerNameIndex = 0;
    if (names.empty()) return std::nullopt;
    return names[static_cast<std::size_t>(AIPlayerNameIndex)];
}

float GameManager::nextOpponentLookout() {
    // Online opponents look out over a random range; against the computer always 8.
    return isForceOfflineMode ? static_cast<float>(plat::Random::range(8, 13)) : 8.0f;
}

void GameManager::generateFoodForDie(plat::SceneObject& obj) {
    const int count = arena::foodToScatter(obj.localScale().x, settings.maxFoodToGenerateAtDie);
    for (int i = 0; i < count; ++i) {
        plat::SceneObject* item = plat::ObjectPool::spawn("food_Die");
        // When the pool yields nothing the scatter ends early; food already spawned stays.
        if (!item) return;
        if (!dotSprites.empty()) {
            if (auto* sprite = item->get<plat::SpriteRenderer>())
                sprite->sprite = dotSprites[static_cast<size_t>(plat::Random::range(0, static_cast<int>(dotSprites.size())))];
        }
        if (auto* scattered = item->get<foodPickUpType2>()) scattered->setPosition(obj);
    }
}

void GameManager::onPieceMassChanged(const SpinnerState& piece, MassChange cause) {
    // After a split each piece holds only part of the mass, so myPlayerMass keeps the whole: a
    // spinner of 60 that splits still counts as 60. Otherwise the new mass is stored before
    // setCamearaSize(), which reads it.
    if (cause != MassChange::Spawn && cause != MassChange::Split) {
        myPlayerMass = piece.mass();
        setCamearaSize();
    }
    if (cause != MassChange::Spawn) checkSplitBtnActive();
    if (challengeModeType == 2 && !isTargetReached) checkTargetSize(piece.mass());
}

void GameManager::setCamearaSize() {
    if (myPlayerMass > settings.zoomOut.afterMass && camFallower::mee) camFallower::mee->isZoomOut = true;
}

void GameManager::checkSplitBtnActive() {
    if (!splitBtn) return;
    bool allowed = false;
    if (myPlayerList.size() == 1 && myPlayerList.front()) {
        // With the default splitActiveCount of 40, a lone piece of 39 hides the button and one of
        // 40 shows it. Two pieces hide it whatever their mass.
        if (auto* piece = myPlayerList.front()->get<playerController>()) allowed = piece->mass() >= settings.splitActiveCount;
    }
    splitBtn->setActive(allowed);
}

}  // namespace match
