/*
 * Sets up the two warmed-up scenes the benchmarks time. Both constructors keep one order: create
 * the engine, register the scenes, reset the game manager's statics, request a scene, apply the
 * request, then run a fixed number of frames. A match also puts its scaled settings into the
 * static "InGame" override before its scene loads, and its destructor clears them so that they
 * don't carry over into a later scene.
 */
#include "BenchRigs.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "app/SceneConfig.h"
#include "match/GameManager.h"
#include "platform/physics/internal/PhysicsJournal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PreferenceStore.h"

using app::Autopilot;
using app::SceneConfig;
using match::GameManager;

namespace bench {
namespace {

constexpr int kMenuWarmFrames = 180;  // the pages have slid in and the buttons grown

// Counts grow with the scale but lengths with its square root, so area and counts keep pace: scale
// 4 gives 80 opponents in an arena from -50 to 50, four times the area.
nlohmann::json scaledSettings(int scale) {
    const float grow = std::sqrt(static_cast<float>(scale));
    return {{"opponentCount", 20 * scale},   {"foodCount", 400 * scale},
            {"coinCount", 10 * scale},       {"boosterCount", 6 * scale},
            {"Min", {-25.0f * grow, -25.0f * grow}}, {"Max", {25.0f * grow, 25.0f * grow}},
            {"wallMargin", {5.0f * grow, 5.0f * grow}}, {"scatterMargin", {2.5f * grow, 3.0f * grow}}};
}

}  // namespace

Match::Match(int scale, plat::PhysicsJournal* journal) {
    SceneConfig::setOverride("InGame", scaledSettings(scale));
    engine = std::make_unique<plat::Engine>(plat::EngineConfig{});
    engine->physics().setJournal(journal);  // from the empty world on
    app::registerScenes(*engine);
    GameManager::resetStatics();
    engine->loadScene("InGame");
    engine->applyPendingLoad();
    engine->createObject("Autopilot")->add<Autopilot>();
    for (int i = 0; i < kMatchWarmFrames; ++i) engine->runFrame();
    // The index of the first entry recorded after the warm-up, in the form BareReplay's
    // constructor takes it.
    if (journal != nullptr) measuredFrom = journal->entries.size();
}

Match::~Match() { SceneConfig::setOverride("InGame", nullptr); }

Menu::Menu() {
    engine = std::make_unique<plat::Engine>(plat::EngineConfig{});
    engine->prefs().setString("HelpFirstTime", "true");  // a returning player: the main menu
    app::registerScenes(*engine);
    GameManager::resetStatics();
    engine->loadScene("Menu");
    engine->applyPendingLoad();
    for (int i = 0; i < kMenuWarmFrames; ++i) engine->runFrame();
}

}  // namespace bench
