// The request lives in the match driver's static mode state, where tools read and set it.
#include "match/MatchRequest.h"

#include "match/GameManager.h"

namespace match {

MatchRequest requested() {
    // Filled by position, so the order must follow MatchRequest's fields. Note that
    // isForceOfflineMode is the one that carries `online`.
    return {GameManager::isOfflineMode,       GameManager::isForceOfflineMode, GameManager::challengeModeType,
            GameManager::selectedFidgetIndex, GameManager::joyStickType,       GameManager::startWithBigSize,
            GameManager::levelNumber};
}

// Overwrites the whole request: one built from defaults would put level back to 0, so partial
// changes go through amendRequest().
void request(const MatchRequest& next) {
    GameManager::isOfflineMode = next.offline;
    GameManager::isForceOfflineMode = next.online;
    GameManager::challengeModeType = next.challengeKind;
    GameManager::selectedFidgetIndex = next.design;
    GameManager::joyStickType = next.hand;
    GameManager::startWithBigSize = next.bigStart;
    GameManager::levelNumber = next.level;
}

void requestMode(MatchMode mode, int challengeKind) {
    amendRequest([&](MatchRequest& next) {
        next.offline = true;
        next.online = mode == MatchMode::Online;
        // A kind passed with another mode is dropped: requestMode(MatchMode::Computer, 2) stores
        // 0, so no earlier challenge carries over.
        next.challengeKind = mode == MatchMode::Challenge ? challengeKind : 0;
    });
}

int takeLastFinalSize() {
    const int mass = GameManager::myPlayerMass;
    GameManager::myPlayerMass = 0;
    return mass;
}

}  // namespace match
