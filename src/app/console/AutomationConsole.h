// The automation console: lets a program play and inspect the game as a player would. It reads
// one JSON object per line and answers each with exactly one JSON object on one line, in order,
// flushing after every answer:
//
//   AutomationConsole console(engine, hooks);
//   ... teach console.controls() the interface controls (see ConsoleControls.h) ...
//   return console.run(std::cin, std::cout);     // returns 0 at end of input or on "quit"
//
//   > {"cmd":"step","frames":30}
//   < {"ok":true,"time":0.5,"frame":30}
//   > {"cmd":"press","name":"ResultPage/homeBtn"}
//   < {"ok":false,"error":"\"ResultPage/homeBtn\" is hidden."}
//
// Time moves only on "step" and "wait"; every other command acts at once, between frames:
// - "press" and "pointer" go straight to the user interface's pointer routing, as a finger's
//   events do in a frame's input phase;
// - "key" events are queued on the engine's input and applied in the next frame's input phase
//   (a "tap" is a down then an up in that same frame: the key reads as pressed in that frame);
// - "load" asks the engine for a scene load, which happens with the next frame;
// - "screenshot" draws the current state at once.
// A command whose arguments are wrong, or that cannot act now, answers {"ok":false,"error":...}
// and leaves the game unchanged. So does a line longer than kMaxLineBytes, one nested deeper
// than kMaxLineDepth, a "step" of more than ConsoleLimits::maxStepFrames frames and a "wait" of
// more than ConsoleLimits::maxWaitSeconds seconds. A "setpref" or "delpref" whose change the
// preference store could not put on disk answers ok: false too (the game keeps the change in
// memory, and the store saves it when it can). While run() writes to std::cout, anything else
// the program writes to std::cout goes to std::cerr, so standard output carries answers only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/console/ConsoleControls.h"
#include "app/console/ConsoleGameHooks.h"

namespace plat { class Engine; }

namespace console {

class ConsoleArgs;

/// How much one console command may ask for; more is refused with ok: false.
struct ConsoleLimits {
    /// Frames one "step" runs at most: 100 minutes of play at 60 frames a second.
    std::int64_t maxStepFrames = 360000;
    /// Seconds one "wait" runs at most: the same 100 minutes.
    double maxWaitSeconds = 6000;
};

class AutomationConsole {
public:
    using Limits = ConsoleLimits;
    /// Longest input line; a longer one is read to its end and answered with ok: false.
    static constexpr std::size_t kMaxLineBytes = 1024 * 1024;
    /// Deepest nesting of arrays and objects in a command.
    static constexpr int kMaxLineDepth = 32;

    AutomationConsole(plat::Engine& engine, ConsoleGameHooks& hooks, ConsoleLimits limits = ConsoleLimits());

    /// Answers every line of `in` on `out` until end of input or "quit"; returns the exit code (0).
    int run(std::istream& in, std::ostream& out);
    /// Answers one input line. Never throws.
    nlohmann::json handleLine(const std::string& line);
    /// True once "quit" was answered or the game asked to quit.
    bool finished() const;
    /// How the console reads, presses and types into the program's interface controls.
    ConsoleControls& controls() { return controls_; }

private:
    using Command = nlohmann::json (AutomationConsole::*)(const ConsoleArgs&);
    static const std::map<std::string, Command>& commands();
    nlohmann::json dispatch(const nlohmann::json& command);

    // time
    nlohmann::json step(const ConsoleArgs& args);
    nlohmann::json wait(const ConsoleArgs& args);
    nlohmann::json timeAnswer() const;
    void runFrames(std::int64_t frames);
    // inspection
    nlohmann::json state(const ConsoleArgs& args);
    nlohmann::json object(const ConsoleArgs& args);
    nlohmann::json find(const ConsoleArgs& args);
    nlohmann::json log(const ConsoleArgs& args);
    nlohmann::json audio(const ConsoleArgs& args);
    nlohmann::json screenshot(const ConsoleArgs& args);
    // input
    nlohmann::json press(const ConsoleArgs& args);
    nlohmann::json pointer(const ConsoleArgs& args);
    nlohmann::json key(const ConsoleArgs& args);
    nlohmann::json text(const ConsoleArgs& args);
    // scenes and the game
    nlohmann::json load(const ConsoleArgs& args);
    nlohmann::json set(const ConsoleArgs& args);
    nlohmann::json setMass(const ConsoleArgs& args);
    nlohmann::json move(const ConsoleArgs& args);
    nlohmann::json network(const ConsoleArgs& args);
    nlohmann::json ads(const ConsoleArgs& args);
    nlohmann::json focus(const ConsoleArgs& args);
    nlohmann::json quit(const ConsoleArgs& args);
    // preference store
    nlohmann::json prefs(const ConsoleArgs& args);
    nlohmann::json setPref(const ConsoleArgs& args);
    nlohmann::json delPref(const ConsoleArgs& args);

    plat::Engine& engine_;
    ConsoleGameHooks& hooks_;
    ConsoleControls controls_;
    Limits limits_;
    bool quit_ = false;
};

}  // namespace console
