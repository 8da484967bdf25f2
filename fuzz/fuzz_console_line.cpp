// Fuzzes the automation console: every line of the input is one command line, answered by the
// console of a headless game (its scenes, its hooks, a store in memory), as a script's lines
// are. Frames per command are kept few so each input runs fast. "screenshot" (it writes a file
// wherever it is told) and "quit" (it would end every later input) are left out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ConsoleSetup.h"
#include "app/Game.h"
#include "app/GameHooks.h"
#include "app/console/AutomationConsole.h"
#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Network.h"
#include "platform/store/DataFile.h"

using app::GameHooks;
using app::teachConsoleControls;
using console::AutomationConsole;
using console::ConsoleLimits;
using match::GameManager;

namespace {

struct Game {
    plat::Engine engine{plat::EngineConfig{}};
    GameHooks hooks{engine};
    AutomationConsole console{engine, hooks, ConsoleLimits{4, 0.05}};

    Game() {
        plat::Network::setOverride(false);
        app::loadArt();
        app::registerScenes(engine);
        GameManager::resetStatics();
        engine.loadScene(app::firstScene(engine));
        engine.applyPendingLoad();
        teachConsoleControls(console.controls());
    }
};

Game& theGame() {
    static Game g;
    return g;
}

bool leftOut(std::string_view line) {
    std::string why;
    const auto command = plat::datafile::parseJson(line, why, AutomationConsole::kMaxLineDepth);
    if (!command || !command->is_object()) return false;
    const auto cmd = command->find("cmd");
    return cmd != command->end() && cmd->is_string() && (*cmd == "screenshot" || *cmd == "quit");
}

}  // namespace

// The game is built once, before the first input: drawing its art takes a while.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    theGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game& g = theGame();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (leftOut(line)) continue;
        const nlohmann::json answer = g.console.handleLine(line);
        if (!answer.is_object() || !answer.contains("ok")) __builtin_trap();
        (void)answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}
