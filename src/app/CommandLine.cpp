/*
 * Turns the program's arguments into options and, when the program should stop at once, an exit
 * code. The argc/argv overload forwards to the one that takes a vector, which builds a fresh
 * Parser, lets CLI11 fill its fields, answers help and version, and only then calls finish.
 * Options with numbers in them arrive as text and are converted in finish, so their error messages
 * are written here. The data folder is created as the last step, and a bad option ends in
 * badOptions.
 */
#include "app/CommandLine.h"

#include "platform/core/DataFolder.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace app {

#ifndef SPINNER_VERSION
#define SPINNER_VERSION "0.0.0"
#endif

namespace {

constexpr const char* kProgram = "spinner-arena";

/// One line: CLI11 messages sometimes span several.
std::string oneLine(std::string text) {
    // Line breaks become spaces before the trim, so a message ending in one loses it: "a\nb\n"
    // becomes "a b".
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The result carries default options, not the ones parsed so far, so a caller must look at
// exitCode before using them.
CommandLineResult badOptions(std::ostream& err, const std::string& why) {
    err << kProgram << ": " << oneLine(why) << " (see --help)\n";
    CommandLineResult r;
    r.exitCode = CommandLine::kBadOptions;
    return r;
}

// CLI11 keeps references to the fields bound in the constructor, so a Parser has to stay in place
// until parsing is over.
struct Parser {
    CLI::App app{"Spinner Arena: spinners that eat food and each other by mass.", kProgram};
    CommandLineOptions options;
    // Raw text that finish converts. Whether an option was given is asked of app.count, since an
    // empty string could also be a value typed by the user.
    std::string simulate;
    std::string seed;
    std::string windowSize;
    bool version = false;

    Parser() {
        app.add_flag("--headless", options.headless, "No window and no sound device");
        auto* drive = app.add_flag("--drive", options.drive, "Answer JSON commands on standard input");
        app.add_option("--seed", seed, "Seed of the random generator (a whole number from 0)")->type_name("N");
        app.add_option("--data-dir", options.dataDir, "Folder of saved settings and logs")->type_name("DIR");
        app.add_option("--scene", options.scene, "Scene to load first")->type_name("NAME");
        app.add_flag("--offline", options.offline, "Behave as if there were no network");
        app.add_option("--window-size", windowSize,
                       fmt::format("Window size in pixels (headless: the screenshots' size), from {}x{} to {}x{}",
                                   CommandLine::kMinWindowSide, CommandLine::kMinWindowSide,
                                   CommandLine::kMaxWindowSide, CommandLine::kMaxWindowSide))
            ->type_name("WxH");
        auto* sim = app.add_option("--simulate", simulate,
                                   fmt::format("Play headless with the autopilot for SECONDS (above 0, at most {:g}), "
                                               "then print a summary",
                                               CommandLine::kMaxSimulateSeconds))
                        ->type_name("SECONDS");
        // CLI11 refuses the pair in whichever order the two are given.
        sim->excludes(drive);
        app.add_flag("--version", version, "Print the version and exit");
    }
    std::string finish(const std::string& defaultDataDir);
};

std::optional<std::uint64_t> seedValue(const std::string& text);
std::optional<double> secondsValue(const std::string& text);
std::optional<std::pair<int, int>> windowSizeValue(const std::string& text);

/// Checks and completes the options after parsing; returns what is wrong, or empty.
std::string Parser::finish(const std::string& defaultDataDir) {
    // An empty scene is the default and means the first scene, so only an option that was really
    // given can be faulted for it.
    if (app.count("--scene") && options.scene.empty()) return "--scene needs a scene name";
    if (app.count("--data-dir") && options.dataDir.empty()) return "--data-dir needs a folder";
    // Without --seed the default from CommandLineOptions stays.
    if (app.count("--seed")) {
        const auto value = seedValue(seed);
        if (!value) return "--seed must be a whole number from 0 to 18446744073709551615, not \"" + seed + "\"";
        options.seed = *value;
    }
    if (app.count("--window-size")) {
        const auto size = windowSizeValue(windowSize);
        if (!size) return fmt::format("--window-size needs WIDTHxHEIGHT, each from {} to {} pixels, not \"{}\"",
                                      CommandLine::kMinWindowSide, CommandLine::kMaxWindowSide, windowSize);
        options.windowWidth = size->first;
        options.windowHeight = size->second;
    }
    if (app.count("--simulate")) {
        const auto seconds = secondsValue(simulate);
        // from_chars reads a leading minus, so "-5" reaches this test as a number and fails the
        // lower bound, as 0 does; 86400 itself passes.
        if (!seconds || !(*seconds > 0 && *seconds <= CommandLine::kMaxSimulateSeconds))
            return fmt::format("--simulate needs a number of seconds above 0 and at most {:g}, not \"{}\"",
                               CommandLine::kMaxSimulateSeconds, simulate);
        options.simulateSeconds = seconds;
        options.headless = true;  // the autopilot never opens a window
    }

    // --data-dir wins, then the caller's default, then the user's folder, which may come back
    // empty and is therefore tested again below.
    if (options.dataDir.empty()) options.dataDir = defaultDataDir.empty() ? CommandLine::userDataDir() : defaultDataDir;
    if (options.dataDir.empty()) return "cannot find the user's data folder; give --data-dir";
    std::string why;
    // Kept after the other checks because it can create a folder on disk: a refused seed or window
    // size leaves nothing behind.
    if (!CommandLine::ensureFolder(options.dataDir, why))
        return "cannot use the data folder \"" + options.dataDir + "\": " + why;
    return {};
}

/// Reads an unsigned 64-bit seed written in decimal digits only (no sign, no fraction).
std::optional<std::uint64_t> seedValue(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // For an unsigned type from_chars takes no sign, and it reports overflow in ec:
    // 18446744073709551616 is refused. The ptr test turns away trailing text, as in "12a" or
    // "1.5".
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

/// Reads "WIDTHxHEIGHT" in whole pixels, each side within the window limits.
std::optional<std::pair<int, int>> windowSizeValue(const std::string& text) {
    // Splits at the first lower-case x. In "1280x720x2" the second part is "720x2", which is not
    // read to its end, so the whole text is refused; "800x" fails on its empty second part.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto side = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
        // The range test also removes negative numbers, which from_chars accepts for int.
        if (value < CommandLine::kMinWindowSide || value > CommandLine::kMaxWindowSide) return std::nullopt;
        return value;
    };
    const auto w = side(std::string_view(text).substr(0, x));
    const auto h = side(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

/// Reads a number of seconds written as a plain decimal (digits, a point, an exponent; no sign,
/// no spaces, nothing after it).
std::optional<double> secondsValue(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", hence the finite test.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

CommandLineResult CommandLine::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name; the other overload puts kProgram in its place, so
    // help shows the same name however the binary was started.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args, out, err);
}

CommandLineResult CommandLine::parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                     const std::string& defaultDataDir) {
    Parser p;
    // These pointers borrow from the strings in args, which outlive the call.
    std::vector<const char*> argv{kProgram};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // CallForHelp derives from ParseError, so it must be caught first, or a request for help would
    // end as a bad option.
    try {
        p.app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        out << p.app.help();
        return {p.options, 0};
    } catch (const CLI::ParseError& e) {
        return badOptions(err, e.what());
    }
    // Answered before finish, so "--version --seed abc" still prints the version, and no data
    // folder is created.
    if (p.version) {
        out << kProgram << ' ' << SPINNER_VERSION << '\n';
        return {p.options, 0};
    }
    if (const std::string why = p.finish(defaultDataDir); !why.empty()) return badOptions(err, why);
    // An empty exit code tells the caller to go on and run the game.
    return {p.options, std::nullopt};
}

std::string CommandLine::userDataDir() { return plat::userDataFolder(); }

bool CommandLine::ensureFolder(const std::string& path, std::string& why) { return plat::ensureFolder(path, why); }

}  // namespace app
