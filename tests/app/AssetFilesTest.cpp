// The check of the game's assets at start: it names every file the game reads, and refuses,
// without waiting on it or reading without end, anything at each of their places that is not a
// regular file of a sane size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/TempFolder.h"
#include "platform/assets/AssetReader.h"
#include "platform/store/FaultKit.h"

namespace {

namespace fs = std::filesystem;

#ifndef SPINNER_BINARY
#define SPINNER_BINARY "spinner-arena"
#endif

// The assets the build copies beside the game.
fs::path builtAssets() { return fs::path(SPINNER_BINARY).parent_path() / "assets"; }

// Puts the usual search back for the tests that read the game's own assets after these.
struct Reinstall {
    ~Reinstall() { plat::assets::install(nullptr); }
};

TEST(AssetFiles, TheCheckNamesEveryFileShipped) {
    std::vector<std::string> shipped;
    for (const auto& entry : fs::recursive_directory_iterator(builtAssets()))
        if (entry.is_regular_file()) shipped.push_back(fs::relative(entry.path(), builtAssets()).generic_string());
    std::vector<std::string> checked = app::assetFiles();
    std::sort(shipped.begin(), shipped.end());
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, shipped);
}

TEST(AssetFiles, AnythingButASaneRegularFileAtAnyAssetIsRefusedByName) {
    struct Thing {
        const char* name;
        std::function<bool(const std::string&)> make;
    };
    const Thing things[] = {
        {"nothing", [](const std::string&) { return true; }},
        {"a folder", fault::makeFolder},
        {"a named pipe", fault::makeFifo},
        {"a link to a device", [](const std::string& p) { return fault::makeLink("/dev/zero", p); }},
        {"a link to a named pipe",
         [](const std::string& p) { return fault::makeFifo(p + ".fifo") && fault::makeLink(p + ".fifo", p); }},
        {"a file past the size limit",
         [](const std::string& p) { return fault::makeSparseFile(p, plat::assets::kMaxAssetBytes + 1); }},
    };
    Reinstall reinstall;
    for (const std::string& asset : app::assetFiles()) {
        for (const Thing& thing : things) {
            SCOPED_TRACE(asset + ": " + thing.name);
            testutil::TempFolder copy;
            fs::copy(builtAssets(), copy.path(), fs::copy_options::recursive);
            fs::remove(copy / asset);
            ASSERT_TRUE(thing.make((copy / asset).string()));
            const std::string verdict = fault::inChild(
                [&]() -> std::string {
                    std::string why;
                    // Without its probe file the folder is not taken at all, which names that file.
                    const bool located = plat::assets::locate({{copy.str(), "the test's copy"}}, why);
                    if (located && app::checkAssets(why)) return "the check passed";
                    if (why.find(asset) == std::string::npos) return "the refusal does not name the file: " + why;
                    return {};
                },
                10);
            EXPECT_EQ(verdict, "");
        }
    }
}

}  // namespace
