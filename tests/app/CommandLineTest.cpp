// The game binary's command line: good argument lists give the options, bad ones one line on
// the error stream and exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/TempFolder.h"

using app::CommandLine;
using app::CommandLineResult;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and
// empty streams. Within one test the streams are shared by all calls to parse.
class CommandLineTest : public ::testing::Test {
protected:
    // Both streams are emptied first, so after a call they hold only what that call printed. A
    // test that loops over cases must therefore check them before parsing the next one. The last
    // argument is the data folder used when the list names none; placing it inside the temporary
    // folder keeps the test's files away from a real player's data.
    CommandLineResult parse(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return CommandLine::parse(args, out, err, (folder / "default").string());
    }
    testutil::TempFolder folder;
    std::ostringstream out, err;
};

TEST_F(CommandLineTest, GoodArgumentListsGiveTheirOptions) {
    struct Case {
        std::vector<std::string> args;
        bool headless, drive, offline;
        std::uint64_t seed;
        std::string scene;
        // Empty means that no simulation was asked for, which is different from a length of zero:
        // zero is refused as a bad value.
        std::optional<double> simulate;
    };
    // Values are given both as a separate argument and after an equals sign, and both forms must
    // work. The seed 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit number, so
    // reading it through a signed or floating type would lose it. Rows without a seed expect 1.
    const Case cases[] = {
        {{}, false, false, false, 1, "", std::nullopt},
        {{"--headless", "--drive"}, true, true, false, 1, "", std::nullopt},
        {{"--seed", "42", "--scene", "InGame"}, false, false, false, 42, "InGame", std::nullopt},
        {{"--seed=18446744073709551615"}, false, false, false, 18446744073709551615ull, "", std::nullopt},
        {{"--offline", "--scene=Menu"}, false, false, true, 1, "Menu", std::nullopt},
        {{"--simulate", "90"}, true, false, false, 1, "", 90.0},  // the autopilot runs headless
        {{"--simulate", "0.5", "--seed", "7"}, true, false, false, 7, "", 0.5},
        {{"--simulate", "86400"}, true, false, false, 1, "", 86400.0},  // the longest match
        {{"--simulate=1e3"}, true, false, false, 1, "", 1000.0},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = parse(c.args);
        const std::string context = ::testing::PrintToString(c.args);
        // An empty exit code means the game should go on and start; any value, even 0, means it
        // should stop with that code.
        EXPECT_FALSE(r.exitCode.has_value()) << context << ": " << err.str();
        EXPECT_EQ(r.options.headless, c.headless) << context;
        EXPECT_EQ(r.options.drive, c.drive) << context;
        EXPECT_EQ(r.options.offline, c.offline) << context;
        EXPECT_EQ(r.options.seed, c.seed) << context;
        EXPECT_EQ(r.options.scene, c.scene) << context;
        EXPECT_EQ(r.options.simulateSeconds, c.simulate) << context;
        EXPECT_EQ(r.options.dataDir, (folder / "default").string()) << context;
        EXPECT_TRUE(err.str().empty()) << context;
        EXPECT_TRUE(out.str().empty()) << context;
    }
    // No row names a data folder, so this one can only exist because parsing creates the default
    // it was given.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "default"));
}

TEST_F(CommandLineTest, BadArgumentListsGetOneLineAndExitCodeTwo) {
    // Several rows sit just past a limit. 1e308 is a valid double, so only the upper bound of
    // 86400 refuses it, and 86400.5 is half a second over. 1e-400 is too small for a double to
    // hold. Every ordered comparison with nan is false, so a check that only looks for values too
    // low or too high would let it through. The drive and simulate options are each good alone and
    // refused together.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"extra"},
        {"--seed"},
        {"--seed", "abc"},
        {"--seed", "-5"},
        {"--seed", "1.5"},
        {"--simulate", "0"},
        {"--simulate", "-3"},
        {"--simulate", "soon"},
        {"--simulate", ""},
        {"--simulate="},
        {"--simulate", "1e308"},
        {"--simulate", "86400.5"},
        {"--simulate", "nan"},
        {"--simulate", "inf"},
        {"--simulate", "1e-400"},
        {"--simulate", " 5"},
        {"--simulate", "5s"},
        {"--simulate", "+5"},
        {"--drive", "--simulate", "10"},
        {"--scene"},
        {"--scene", ""},
        {"--data-dir"},
        {"--headless=maybe"},
        {"--window-size", "540"},
        {"--window-size", "540x"},
        {"--window-size", "0x720"},
        {"--window-size", "540x1170x2"},
        {"--window-size", "-540x1170"},
        {"--window-size", "100000x720"},
    };
    for (const auto& args : cases) {
        const CommandLineResult r = parse(args);
        const std::string context = ::testing::PrintToString(args);
        EXPECT_EQ(r.exitCode, CommandLine::kBadOptions) << context;
        const std::string message = err.str();
        EXPECT_FALSE(message.empty()) << context;
        // The first line break must be the last character, which proves there is exactly one line.
        // For an empty message both sides would wrap to the same huge value and compare equal, so
        // the check for emptiness above is needed as well.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << context << ": " << message;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix and does not scan the rest of the message.
        EXPECT_EQ(message.rfind("spinner-arena: ", 0), 0u) << context << ": " << message;
        EXPECT_TRUE(out.str().empty()) << context;
    }
}

TEST_F(CommandLineTest, WindowSizeTakesWidthByHeightInPixels) {
    CommandLineResult r = parse({});
    EXPECT_EQ(r.options.windowWidth, 1280);
    EXPECT_EQ(r.options.windowHeight, 720);
    // The height is larger than the width here, so swapping the two numbers would fail the checks
    // below.
    r = parse({"--window-size", "540x1170"});
    EXPECT_FALSE(r.exitCode.has_value()) << err.str();
    EXPECT_EQ(r.options.windowWidth, 540);
    EXPECT_EQ(r.options.windowHeight, 1170);
}

TEST_F(CommandLineTest, DataDirIsCreatedWhenMissingAndRefusedWhenItCannotBe) {
    // Neither level exists yet, so the parent has to be created along with the folder itself.
    const std::string nested = (folder / "a" / "b").string();
    CommandLineResult r = parse({"--data-dir", nested});
    EXPECT_FALSE(r.exitCode.has_value()) << err.str();
    EXPECT_EQ(r.options.dataDir, nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    const std::string file = (folder / "plain-file").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // parsing looks at the path.
    std::ofstream(file) << "x";
    // The two paths fail for different reasons: the first is itself a plain file, the second would
    // need a plain file as its parent.
    for (const std::string& bad : {file, file + "/below"}) {
        r = parse({"--data-dir", bad});
        EXPECT_EQ(r.exitCode, CommandLine::kBadOptions) << bad;
        EXPECT_NE(err.str().find(bad), std::string::npos) << err.str();
    }
}

TEST_F(CommandLineTest, VersionAndHelpPrintAndExitCleanly) {
    CommandLineResult r = parse({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(out.str(), std::string("spinner-arena ") + SPINNER_VERSION + "\n");
    r = parse({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // The limit of 86400 in the help text is the same one the good and bad lists above test, so a
    // change to it has to reach all three places.
    for (const char* option : {"--headless", "--drive", "--seed", "--data-dir", "--scene", "--offline", "--simulate",
                               "--version", "at most 86400"})
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
    EXPECT_TRUE(err.str().empty());
}

}  // namespace
