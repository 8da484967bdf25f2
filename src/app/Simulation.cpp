/*
 * Plays the match scene for a fixed number of frames and measures what it cost. The scene has to
 * be loaded before the autopilot is added, and both before the first frame. Each frame is followed
 * by a check for a lost spinner, and the summary is taken from the game manager and the engine
 * clock once the loop ends.
 */
#include "app/Simulation.h"

#include <chrono>

#include <sys/resource.h>

#include "app/Autopilot.h"
#include "arena/enemyController.h"
#include "arena/playerController.h"
#include "match/GameManager.h"

namespace app {

using arena::spinnerMassOf;
using match::GameManager;

double peakMemoryMegabytes() {
    // This is the highest value the process has reached so far, not its current use.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Adds user and system time over all threads, so a difference of two readings can exceed the wall
// time between them.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

nlohmann::json runSimulation(plat::Engine& engine, double seconds) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    engine.loadScene("InGame");
    engine.applyPendingLoad();
    engine.createObject("Autopilot")->add<Autopilot>();

    int deaths = 0;
    // Runs 60 frames per game second, rounded to the nearest frame: 1.01 seconds is 60.6 and
    // becomes 61.
    const std::int64_t frames = static_cast<std::int64_t>(seconds * 60.0 + 0.5);
    for (std::int64_t f = 0; f < frames && !engine.quitRequested(); ++f) {
        engine.runFrame();
        // Fetched again after each frame, so a manager replaced or removed during the frame is not
        // used.
        GameManager* gm = GameManager::mee;
        if (gm && gm->isPlayerBlasted && gm->playerToDestory) {
            ++deaths;
            gm->ResetGame();
        }
    }

    nlohmann::json summary;
    summary["seconds"] = seconds;
    summary["frames"] = engine.clock().frameCount;
    summary["steps"] = engine.clock().stepCount;
    // Without a manager, the player, enemies, kills and coins keys are absent from the summary.
    if (GameManager* gm = GameManager::mee) {
        nlohmann::json pieces = nlohmann::json::array();
        for (auto& p : gm->myPlayerList)
            if (p) pieces.push_back(spinnerMassOf(*p));
        nlohmann::json enemies = nlohmann::json::array();
        for (auto& e : gm->AIPlayers)
            if (e && e->activeSelf()) enemies.push_back(spinnerMassOf(*e));
        summary["player"] = {{"masses", pieces}, {"deaths", deaths}, {"bestMass", GameManager::myPlayerMass}};
        summary["enemies"] = enemies;
        summary["kills"] = gm->enemiesKilledCount;
        summary["coins"] = gm->coinsCollectedCount;
    }
    // The clock was started before the scene load, so loading counts in both the wall and CPU
    // figures.
    summary["wallSeconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary["cpuSeconds"] = cpuSeconds() - cpuStart;
    summary["peakMemoryMB"] = peakMemoryMegabytes();
    return summary;
}

}  // namespace app
