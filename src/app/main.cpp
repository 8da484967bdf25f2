// spinner-arena: the game in a window, headless, driven by the automation console, or as a
// simulated match.
#include <future>
#include <iostream>

#include "app/CommandLine.h"
#include "app/ConsoleSetup.h"
#include "app/Game.h"
#include "app/GameHooks.h"
#include "app/PageInspection.h"
#include "app/Simulation.h"
#include "app/art/AppIcon.h"
#include "app/console/AutomationConsole.h"
#include "match/GameManager.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapPages.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/render/Fonts.h"
#include "platform/services/Network.h"
#include "platform/store/DataFolderLock.h"
#include "settings/SavedKeys.h"

using app::CommandLine;
using app::CommandLineOptions;
using app::CommandLineResult;
using app::GameHooks;
using app::runSimulation;
using app::teachConsoleControls;
using console::AutomationConsole;
using match::GameManager;

namespace {

// The window's icon, drawn on a thread of its own where there are threads, so the first frame
// does not wait for it.
std::shared_future<plat::Image> drawIconBehind() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    constexpr std::launch policy = std::launch::deferred;
#else
    constexpr std::launch policy = std::launch::async;
#endif
    return std::async(policy, [] { return art::drawAppIcon(64); }).share();
}

}  // namespace

int main(int argc, char** argv) {
    plat::reserveHugePageHeap();  // a choice for the whole process, made before anything fills the heap
    CommandLineResult cl = CommandLine::parse(argc, argv, std::cout, std::cerr);
    if (cl.exitCode) return *cl.exitCode;
    const CommandLineOptions& opt = cl.options;
    const bool headless = opt.headless || opt.simulateSeconds.has_value();

    // Before the log file is opened: a second copy must not write into the first one's files.
    const plat::DataFolderLock folderLock(opt.dataDir);
    if (folderLock.state() == plat::DataFolderLock::State::InUse) {
        std::cerr << "spinner-arena: " << folderLock.message() << '\n';
        return CommandLine::kDataFolderInUse;
    }
    plat::log::configure(opt.dataDir, true);
    if (!folderLock.note().empty()) plat::log::warning(folderLock.note());
    // A driven or simulated run answers the same on every machine, whatever its network: the
    // device counts as online there until `--offline` or the console says otherwise.
    if (opt.offline)
        plat::Network::setOverride(false);
    else if (opt.drive || opt.simulateSeconds)
        plat::Network::setOverride(true);
    if (std::string why; !app::checkAssets(why)) {
        std::cerr << "spinner-arena: " << why << "\n";
        return CommandLine::kMissingAssets;
    }
    if (const std::string why = plat::missingFontWhy(); !why.empty()) {
        plat::log::error("The game cannot start: " + why);
        std::cerr << "spinner-arena: " << why << "\n";
        return CommandLine::kMissingAssets;
    }

    // The art is made from here on, behind the rest of the start (the first frame's pictures
    // first, while the window opens), and the icon beside it.
    app::loadArt();
    const std::shared_future<plat::Image> icon = drawIconBehind();
    plat::EngineConfig config;
    config.headless = headless;
    config.fixedFrameTime = headless || opt.drive;
    config.dataDir = opt.dataDir;
    config.seed = opt.seed;
    config.windowWidth = opt.windowWidth;
    config.windowHeight = opt.windowHeight;
    plat::Engine engine(config);
    // What the player does while the store cannot be read is merged into it once it can.
    engine.prefs().setLateMergeRule(settings::SavedKeys::lateMerge);
    app::registerScenes(engine);
    GameManager::resetStatics();

    if (opt.simulateSeconds) {
        std::cout << runSimulation(engine, *opt.simulateSeconds).dump() << std::endl;
        return 0;
    }

    const std::string scene = opt.scene.empty() ? app::firstScene(engine) : opt.scene;
    if (!engine.hasScene(scene)) {
        std::cerr << "spinner-arena: there is no scene named '" << scene << "'\n";
        return CommandLine::kBadOptions;
    }
    engine.loadScene(scene);
    engine.applyPendingLoad();

    if (opt.drive) {
        GameHooks hooks(engine);
        AutomationConsole console(engine, hooks);
        teachConsoleControls(console.controls());
        engine.backend().setIcon(icon.get());
        return console.run(std::cin, std::cout);
    }
    if (!engine.backend().hasWindow()) {
        std::cerr << "spinner-arena: no window could be opened (is a display available?); "
                     "use --headless with --drive or --simulate to play without one\n";
        return 1;
    }
    app::offerPageInspection(engine);
    // The icon goes on once the splash is on screen.
    return plat::runMainLoop(engine, [&engine, icon] { engine.backend().setIcon(icon.get()); });
}
