// The game binary's command line:
//
//   spinner-arena [--headless] [--drive] [--seed N] [--data-dir DIR] [--scene NAME] [--offline]
//                 [--window-size WxH] [--simulate SECONDS] [--version] [--help]
//
//   CommandLineResult cl = CommandLine::parse(argc, argv, std::cout, std::cerr);
//   if (cl.exitCode) return *cl.exitCode;        // help, version, or a bad option (2)
//   run(cl.options);
//
// A bad option gets one clear line on the error stream and exit code 2 (--simulate takes a
// number of seconds above 0 and at most kMaxSimulateSeconds). The data folder is
// --data-dir, else the user's data folder for the game; either is created when missing, and a
// folder that cannot be created is a bad option too.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLineOptions {
    /// No window and no sound device.
    bool headless = false;
    /// Run the automation console on standard input and output.
    bool drive = false;
    /// Seed of the random generator.
    std::uint64_t seed = 1;
    /// The data folder (preference store, log, service files); exists once parsing succeeded.
    std::string dataDir;
    /// Scene to load first; empty: the game's first scene.
    std::string scene;
    /// The device counts as offline whatever the system says.
    bool offline = false;
    /// The window's size in pixels (headless: the size screenshots are drawn at).
    int windowWidth = 1280;
    int windowHeight = 720;
    /// Play this many seconds headless with the autopilot, then print a summary.
    std::optional<double> simulateSeconds;
};

struct CommandLineResult {
    CommandLineOptions options;
    /// Set when the program should exit at once with this code (after help, version or an error).
    std::optional<int> exitCode;
};

class CommandLine {
public:
    /// Exit code for options that cannot be used.
    static constexpr int kBadOptions = 2;
    /// Exit code when another copy of the game already uses the data folder.
    static constexpr int kDataFolderInUse = 3;
    /// Exit code when the game's assets are missing or cannot be read.
    static constexpr int kMissingAssets = 4;
    /// The smallest and largest side --window-size takes, in pixels.
    static constexpr int kMinWindowSide = 180;
    static constexpr int kMaxWindowSide = 8192;
    /// The longest match --simulate plays: a day of game time.
    static constexpr double kMaxSimulateSeconds = 86400;

    /// Parses the program's arguments; help and version go to `out`, errors to `err`.
    static CommandLineResult parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
    /// Parses `args` (without the program name). `defaultDataDir` replaces the user's data folder
    /// when not empty.
    static CommandLineResult parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                   const std::string& defaultDataDir = {});
    /// The user's data folder for the game, as SDL names it; empty when it cannot be found.
    static std::string userDataDir();
    /// Creates `path` (and its parents) when missing; false with `why` filled when that fails.
    static bool ensureFolder(const std::string& path, std::string& why);
};

}  // namespace app
