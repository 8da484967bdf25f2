// The live leaderboard: the spinners in play, ranked by mass every second into the rows; in the
// "online" mode the same refresh notices a lost connection.
#include "match/GameManager.h"

#include <string>
#include <utility>
#include <vector>

#include "arena/SpinnerState.h"
#include "arena/enemyController.h"
#include "platform/core/Build.h"
#include "platform/services/Network.h"
#include "services/AdManager.h"

using arena::spinnerMassOf;
using arena::spinnerOf;
using arena::SpinnerState;
using services::AdManager;

namespace match {

void GameManager::spinnerJoined(plat::SceneObject& spinner) { playersListLB.emplace_back(&spinner); }

void GameManager::spinnerLeft(plat::SceneObject& spinner) {
    std::erase_if(playersListLB, [&](const plat::Ref<plat::SceneObject>& r) { return !r || r.get() == &spinner; });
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

}  // namespace match
