/*
 * Filters each line the page sends by its command name before the automation console sees it, and
 * returns the console's JSON answer as text. offerPageInspection builds one console and registers
 * a callback, and each line then goes through answerPageLine. That function takes the console as a
 * parameter, so the filter runs without an engine.
 */
#include "app/PageInspection.h"

#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/ConsoleSetup.h"
#include "app/GameHooks.h"
#include "app/console/AutomationConsole.h"
#include "platform/core/PageInspector.h"

using console::AutomationConsole;

namespace app {

namespace {

constexpr std::array<const char*, 5> kReadingCommands = {"state", "prefs", "find", "object", "log"};

bool isReadingCommand(const std::string& line) {
    // With exceptions off, malformed text parses to a discarded value, which is not an object and
    // so is refused below.
    const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string()) return false;
    const std::string name = command["cmd"].get<std::string>();
    for (const char* reading : kReadingCommands)
        if (name == reading) return true;
    return false;
}

}  // namespace

std::string answerPageLine(const std::string& line, const std::function<std::string(const std::string&)>& console) {
    // The length is tested first, so an over-long line is never parsed.
    if (line.size() > AutomationConsole::kMaxLineBytes || !isReadingCommand(line))
        return R"({"ok":false,"error":"The page may only read the game: state, prefs, find, object or log."})";
    return console(line);
}

void offerPageInspection(plat::Engine& engine) {
    if (!plat::pageInspectorWanted()) return;
    // They live as long as the page: the frames go on after main has handed over to the browser.
    static GameHooks hooks(engine);
    static AutomationConsole reader(engine, hooks);
    teachConsoleControls(reader.controls());
    // The callback captures nothing because the console is static. Invalid UTF-8 in an answer is
    // replaced, where the default dump would throw.
    plat::offerPageInspector([](const std::string& line) {
        return answerPageLine(line, [](const std::string& l) {
            return reader.handleLine(l).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        });
    });
}

}  // namespace app
