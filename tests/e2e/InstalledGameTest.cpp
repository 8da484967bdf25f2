// The game as installed: a copy of the binary in a prefix's bin folder with the assets in the
// prefix's data folder starts from any working folder; missing or unreadable assets stop it at
// once with a message naming the file and exit code 4.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/TempFolder.h"

#ifndef SPINNER_BINARY
#define SPINNER_BINARY "spinner-arena"
#endif

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs `binary` from the root folder with `env` before it (VAR=value ...).
Outcome run(const testutil::TempFolder& tmp, const fs::path& binary, const std::string& env, const std::string& args) {
    const std::string cmd = "cd / && env -u SPINNER_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " '" +
                            binary.string() + "' " + args + " --data-dir '" + (tmp / "data").string() + "' >'" +
                            (tmp / "out").string() + "' 2>'" + (tmp / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(tmp / "out");
    r.err = slurp(tmp / "err");
    return r;
}

// A prefix laid out as the install rules lay it: bin/spinner-arena, share/spinner-arena/...
fs::path installInto(const fs::path& prefix) {
    const fs::path built(SPINNER_BINARY);
    fs::create_directories(prefix / "bin");
    fs::copy_file(built, prefix / "bin" / "spinner-arena");
    fs::create_directories(prefix / "share");
    fs::copy(built.parent_path() / "assets", prefix / "share" / "spinner-arena", fs::copy_options::recursive);
    return prefix / "bin" / "spinner-arena";
}

TEST(InstalledGame, StartsFromAnyFolderWithItsPrefixsData) {
    testutil::TempFolder tmp;
    const fs::path game = installInto(tmp / "prefix");
    const Outcome r = run(tmp, game, "", "--simulate 2 --seed 3");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"steps\""), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("could not"), std::string::npos) << r.err;
}

TEST(InstalledGame, MissingOrUnreadableAssetsOrFontStopItWithTheirName) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& data)> spoil;
        std::string env;          // a folder, relative to the temporary folder, that `variable` names
        const char* named;        // what the message must name
        const char* variable = "SPINNER_ASSETS";
    };
    const Case cases[] = {
        {"a name list gone", [](const fs::path& d) { fs::remove(d / "names" / "offline.txt"); }, "", "names/offline.txt"},
        {"a folder where a file belongs",
         [](const fs::path& d) {
             fs::remove(d / "config" / "Menu.json");
             fs::create_directories(d / "config" / "Menu.json");
         },
         "", "config/Menu.json"},
        {"a named pipe where a file belongs",
         [](const fs::path& d) {
             fs::remove(d / "config" / "FreeMode.json");
             ::mkfifo((d / "config" / "FreeMode.json").c_str(), 0644);
         },
         "", "config/FreeMode.json"},
        {"a link to an endless device",
         [](const fs::path& d) {
             fs::remove(d / "names" / "online.txt");
             fs::create_symlink("/dev/zero", d / "names" / "online.txt");
         },
         "", "names/online.txt"},
        {"no assets at all", [](const fs::path& d) { fs::remove_all(d); }, "", "config/Boot.json"},
        {"SPINNER_ASSETS naming an empty folder", [](const fs::path&) {}, "empty", "SPINNER_ASSETS"},
        // Text never silently disappears: without its font the game does not start either.
        {"no font", [](const fs::path&) {}, "nofonts", "DejaVuSans.ttf", "SPINNER_FONT_DIR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder tmp;
        const fs::path game = installInto(tmp / "prefix");
        c.spoil(tmp / "prefix" / "share" / "spinner-arena");
        std::string env;
        if (!c.env.empty()) {
            fs::create_directories(tmp / c.env);
            env = std::string(c.variable) + "='" + (tmp / c.env).string() + "'";
        }
        const Outcome r = run(tmp, game, env, "--headless --simulate 1");
        EXPECT_EQ(r.exitCode, 4) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
