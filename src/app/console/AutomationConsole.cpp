/*
 * Runs a loop that reads a line, turns it into a JSON command, looks up the method for its "cmd"
 * and writes the method's answer. Methods return just their own fields and throw ConsoleError to
 * refuse; dispatch adds "ok": true and handleLine turns exceptions into failure answers, so a bad
 * command does not end the loop. Frames run inside step and wait, through the engine's runFrame.
 * The loop ends at end of input, or once finished() sees the console's own quit flag or the
 * engine's quit request.
 */
#include "app/console/AutomationConsole.h"

#include <cmath>
#include <iostream>
#include <istream>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/console/ConsoleArgs.h"
#include "platform/audio/AudioPlayers.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataFile.h"

namespace console {

using nlohmann::json;

namespace {

json failure(const std::string& sentence) { return json{{"ok", false}, {"error", sentence}}; }

std::string lineTooLong() {
    return "The line is longer than " + std::to_string(AutomationConsole::kMaxLineBytes) + " bytes.";
}

/// Reads one line into `line`, keeping at most kMaxLineBytes of it; `tooLong` tells when more
/// was there (the rest is read and dropped). False at the end of input with nothing read.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    // Works on the stream's buffer directly so that an overlong line is dropped byte by byte and
    // never held in memory. The newline is not stored, but a carriage return is and counts towards
    // the limit: 1048576 bytes pass, one more sets tooLong.
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading from the buffer leaves the stream's state untouched, so the end of input is
            // recorded by hand. A last line without a newline still returns true; the call after
            // it returns false.
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        if (line.size() < AutomationConsole::kMaxLineBytes) line.push_back(static_cast<char>(c));
        else tooLong = true;
    }
}

/// While alive, whatever the program writes to std::cout lands on std::cerr instead.
class StdoutGuard {
public:
    // rdbuf(new) returns the buffer it replaces, which is kept for the destructor to put back. An
    // inactive guard holds null and changes nothing.
    explicit StdoutGuard(bool active) : saved_(active ? std::cout.rdbuf(std::cerr.rdbuf()) : nullptr) {}
    ~StdoutGuard() {
        if (saved_) std::cout.rdbuf(saved_);
    }
    // Not copyable: destroying a copy would give std::cout its buffer back while the first guard
    // is still meant to be active.
    StdoutGuard(const StdoutGuard&) = delete;
    StdoutGuard& operator=(const StdoutGuard&) = delete;
    std::streambuf* original() const { return saved_; }

private:
    std::streambuf* saved_;
};

// Fields without a value are left out rather than sent as null, so a reader can tell "no volume
// given" from a volume of 0.
json toJson(const plat::AudioRequest& r) {
    json play{{"player", r.player}, {"op", r.op}};
    if (!r.clip.empty()) play["clip"] = r.clip;
    if (r.volume) play["volume"] = *r.volume;
    if (r.muted) play["muted"] = *r.muted;
    return play;
}

}  // namespace

AutomationConsole::AutomationConsole(plat::Engine& engine, ConsoleGameHooks& hooks, Limits limits)
    : engine_(engine), hooks_(hooks), limits_(limits) {}

// Either flag is enough, so the loop also stops when the game itself asks to quit during a step or
// a wait.
bool AutomationConsole::finished() const { return quit_ || engine_.quitRequested(); }

int AutomationConsole::run(std::istream& in, std::ostream& out) {
    // The redirect applies only when the answers go to std::cout itself; any other stream is left
    // alone.
    const StdoutGuard guard(&out == &std::cout);
    // Must come after the guard and use its saved buffer: by now out.rdbuf() on std::cout is the
    // buffer of std::cerr, and the answers would go there.
    std::ostream answers(guard.original() ? guard.original() : out.rdbuf());
    std::string line;
    bool tooLong = false;
    // finished() is tested before reading, so after "quit" the loop does not block waiting for one
    // more line.
    while (!finished() && readLine(in, line, tooLong)) {
        const json answer = tooLong ? failure(lineTooLong()) : handleLine(line);
        // An indent of -1 keeps the answer on one line. The replace handler swaps invalid UTF-8,
        // such as a bad byte echoed from a name, for a replacement character; the default handler
        // would throw out of run.
        answers << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}

json AutomationConsole::handleLine(const std::string& line) {
    // Checked again here because callers can use this method directly, without the limit readLine
    // applies.
    if (line.size() > kMaxLineBytes) return failure(lineTooLong());
    std::string_view text = line;
    // Lines are split at the newline alone, so input with CRLF endings still carries a carriage
    // return.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::string why;
    bool tooDeep = false;
    std::optional<json> parsed = plat::datafile::parseJson(text, why, kMaxLineDepth, &tooDeep);
    if (!parsed) {
        return failure(tooDeep ? "The command nests deeper than " + std::to_string(kMaxLineDepth) + " levels."
                               : std::string("The line is not valid JSON."));
    }
    const json command = std::move(*parsed);
    if (!command.is_object()) return failure("A command must be a JSON object.");
    // ConsoleError is itself a std::exception, so its handler has to come first; otherwise its
    // ready-made sentence would get the "The command failed" prefix.
    try {
        return dispatch(command);
    } catch (const ConsoleError& e) {
        return failure(e.what());
    } catch (const std::exception& e) {
        return failure(std::string("The command failed: ") + e.what());
    }
}

json AutomationConsole::dispatch(const json& command) {
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return failure("The command has no \"cmd\" string.");
    const auto& table = commands();
    auto it = table.find(cmd->get<std::string>());
    if (it == table.end()) return failure("Unknown command \"" + cmd->get<std::string>() + "\".");
    // ConsoleArgs keeps a reference to the command, which outlives this call. "ok" is set only
    // after the method has returned, so a throw cannot leave a half-built success answer.
    json answer = (this->*(it->second))(ConsoleArgs(command));
    answer["ok"] = true;
    return answer;
}

const std::map<std::string, AutomationConsole::Command>& AutomationConsole::commands() {
    // Built once, on first use. A new command needs an entry here as well as its method; names are
    // matched exactly, including case.
    static const std::map<std::string, Command> table{
        {"step", &AutomationConsole::step},         {"wait", &AutomationConsole::wait},
        {"state", &AutomationConsole::state},       {"object", &AutomationConsole::object},
        {"find", &AutomationConsole::find},         {"press", &AutomationConsole::press},
        {"pointer", &AutomationConsole::pointer},   {"key", &AutomationConsole::key},
        {"text", &AutomationConsole::text},         {"load", &AutomationConsole::load},
        {"set", &AutomationConsole::set},           {"setmass", &AutomationConsole::setMass},
        {"move", &AutomationConsole::move},         {"prefs", &AutomationConsole::prefs},
        {"setpref", &AutomationConsole::setPref},   {"delpref", &AutomationConsole::delPref},
        {"network", &AutomationConsole::network},   {"ads", &AutomationConsole::ads},
        {"focus", &AutomationConsole::focus},
        {"log", &AutomationConsole::log},           {"audio", &AutomationConsole::audio},
        {"screenshot", &AutomationConsole::screenshot}, {"quit", &AutomationConsole::quit},
    };
    return table;
}

// --- time --------------------------------------------------------------------------------

void AutomationConsole::runFrames(std::int64_t frames) {
    // A quit request stops the run early, so fewer frames than asked may have run; the frame
    // number in the answer shows how far it got.
    for (std::int64_t i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.runFrame();
}

json AutomationConsole::timeAnswer() const {
    return json{{"time", engine_.clock().time}, {"frame", engine_.clock().frameCount}};
}

json AutomationConsole::step(const ConsoleArgs& args) {
    // One frame by default. The limit is tested before any frame runs, so a refused step moves no
    // time.
    const std::int64_t frames = args.wholeNumber("frames", 1, 1);
    if (frames > limits_.maxStepFrames)
        throw ConsoleError("\"frames\" must be at most " + std::to_string(limits_.maxStepFrames) +
                           "; send several steps for more.");
    runFrames(frames);
    return timeAnswer();
}

json AutomationConsole::wait(const ConsoleArgs& args) {
    // "seconds" has no default. With 0 the target already lies just behind the clock and no frame
    // runs; a part frame is rounded up, so 0.51 s at 1/60 s a frame runs 31 frames.
    const double seconds = args.number("seconds", std::nullopt, 0.0);
    if (seconds > limits_.maxWaitSeconds)
        throw ConsoleError(fmt::format("\"seconds\" must be at most {:g}", limits_.maxWaitSeconds) +
                           "; send several waits for more.");
    // Whole frames until that much unscaled time has passed; the small margin keeps 0.5 s at
    // exactly 30 frames of 1/60 s despite rounding in the running sum.
    const double until = engine_.clock().unscaledTime + seconds - 1e-9;
    while (engine_.clock().unscaledTime < until && !engine_.quitRequested()) engine_.runFrame();
    return timeAnswer();
}

// --- inspection ----------------------------------------------------------------------------

json AutomationConsole::state(const ConsoleArgs&) {
    const plat::Clock& clock = engine_.clock();
    // A set, so a hold reported by both the engine and the game hooks is listed once, and the
    // names come out sorted.
    std::set<std::string> pausedBy = engine_.timeHolds();
    for (std::string& hold : hooks_.pausedBy()) pausedBy.insert(std::move(hold));
    json snapshot{{"scene", engine_.activeScene()},
                  {"scenes", engine_.loadedScenes()},
                  {"time", clock.time},
                  {"unscaledTime", clock.unscaledTime},
                  {"timeScale", clock.timeScale},
                  {"pausedBy", pausedBy},
                  {"frame", clock.frameCount}};
    // Each hook may return nothing, in which case its key is missing from the snapshot instead of
    // being null.
    if (auto coins = hooks_.coins()) snapshot["coins"] = *coins;
    if (auto statics = hooks_.statics()) snapshot["statics"] = *statics;
    if (auto pages = hooks_.pages()) snapshot["pages"] = *pages;
    if (auto toasts = hooks_.toasts()) snapshot["toasts"] = *toasts;
    if (auto links = hooks_.links()) snapshot["links"] = *links;
    if (auto match = hooks_.match()) snapshot["match"] = *match;
    if (auto progression = hooks_.progression()) snapshot["progression"] = *progression;
    if (auto kit = hooks_.kit()) snapshot["kit"] = *kit;
    return snapshot;
}

json AutomationConsole::log(const ConsoleArgs& args) {
    // The minimum of 0 is what makes the cast to unsigned keep the value.
    const auto since = static_cast<std::uint64_t>(args.wholeNumber("since", 0, 0));
    json lines = json::array();
    for (const plat::log::Line& l : plat::log::since(since))
        lines.push_back({{"seq", l.seq}, {"level", plat::log::levelName(l.level)}, {"text", l.text}});
    return json{{"lines", lines}};
}

json AutomationConsole::audio(const ConsoleArgs&) {
    json plays = json::array();
    for (const plat::AudioRequest& r : engine_.audio().takeRequests()) plays.push_back(toJson(r));
    return json{{"plays", plays}};
}

json AutomationConsole::screenshot(const ConsoleArgs& args) {
    const std::string file = args.text("file");
    int width = 0, height = 0;
    if (!engine_.backend().screenshot(engine_, file, width, height))
        throw ConsoleError("The screenshot could not be written to \"" + file + "\".");
    return json{{"width", width}, {"height", height}};
}

// --- scenes --------------------------------------------------------------------------------

json AutomationConsole::load(const ConsoleArgs& args) {
    const std::string scene = args.text("scene");
    // Tested before the load is requested, so a misspelt name changes nothing.
    if (!engine_.hasScene(scene)) throw ConsoleError("There is no scene named \"" + scene + "\".");
    engine_.loadScene(scene);
    return json::object();
}

json AutomationConsole::quit(const ConsoleArgs&) {
    // Only flags are set here; run still writes this answer before its next test of finished().
    quit_ = true;
    engine_.requestQuit();
    return json::object();
}

}  // namespace console
