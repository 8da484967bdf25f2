// The asset reader: the order of the folders it looks in, the folder it takes, and what it says
// about a file it cannot read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/TempFolder.h"
#include "platform/assets/AssetReader.h"

namespace {

namespace assets = plat::assets;
namespace fs = std::filesystem;

// Missing parent folders are made first. The stream is a temporary, so the file is flushed and
// closed before the function returns, and binary mode keeps the byte counts exact.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Puts the usual search back for the tests that read the game's own assets after these.
struct Reinstall {
    // Done in a destructor so that it also happens when a failed ASSERT leaves the test early.
    ~Reinstall() { assets::install(nullptr); }
};

TEST(AssetReader, SearchesTheNamedFolderAloneElseBesideTheProgramThenTheInstallData) {
    const auto named = assets::searchOrder("/opt/mine", "/usr/local/bin/");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].folder, "/opt/mine");

    const auto usual = assets::searchOrder(nullptr, "/usr/local/bin/");
    ASSERT_EQ(usual.size(), 2u);
    EXPECT_EQ(usual[0].folder, "/usr/local/bin/assets");
    // Both paths are compared in normal form, so a spelling that goes through the parent folder,
    // such as bin/../share, is accepted.
    EXPECT_EQ(fs::path(usual[1].folder).lexically_normal(), fs::path("/usr/local/share/spinner-arena"));
    EXPECT_EQ(assets::searchOrder("", "/usr/local/bin/").size(), 2u) << "an empty value is no value";
    EXPECT_TRUE(assets::searchOrder(nullptr, "").empty()) << "no program folder, nowhere to look";
}

TEST(AssetReader, TakesTheFirstFolderHoldingTheProbeAndSaysWhereItLooked) {
    Reinstall reinstall;
    testutil::TempFolder tmp;
    // This folder has the names file but not the probe, so it must be passed over although the
    // wanted file is there.
    write(tmp / "empty" / "names" / "online.txt", "x\n");
    write(tmp / "second" / assets::kProbe, "{}");
    write(tmp / "second" / "names" / "online.txt", "Ace\nBee\n");
    // A later folder that also holds the probe. Reading "wrong" below would mean that the search
    // did not stop at the first match.
    write(tmp / "third" / assets::kProbe, "{}");
    write(tmp / "third" / "names" / "online.txt", "wrong\n");

    std::string why;
    ASSERT_TRUE(assets::locate({{(tmp / "empty").string(), "first"}, {(tmp / "second").string(), "second"},
                                {(tmp / "third").string(), "third"}},
                               why));
    std::string text;
    ASSERT_TRUE(assets::read("names/online.txt", text, why)) << why;
    EXPECT_EQ(text, "Ace\nBee\n");

    // Neither folder holds the probe, so the search fails. Its message must name the probe and
    // list each folder with the reason it was tried in brackets.
    EXPECT_FALSE(assets::locate({{(tmp / "empty").string(), "named by SPINNER_ASSETS"}, {"/nowhere", "beside"}}, why));
    EXPECT_NE(why.find(assets::kProbe), std::string::npos) << why;
    EXPECT_NE(why.find((tmp / "empty").string() + " (named by SPINNER_ASSETS)"), std::string::npos) << why;
    EXPECT_NE(why.find("/nowhere (beside)"), std::string::npos) << why;
    ASSERT_TRUE(assets::read("names/online.txt", text, why)) << "a failed search keeps the reader";
    EXPECT_EQ(text, "Ace\nBee\n");
}

TEST(AssetReader, AFileThatCannotBeReadIsNamed) {
    Reinstall reinstall;
    testutil::TempFolder tmp;
    write(tmp / assets::kProbe, "{\"a\": 1}");
    write(tmp / "names" / "online.txt", std::string(20000, 'n'));  // longer than one read
    fs::create_directories(tmp / "names" / "offline.txt");             // a folder where a file belongs
    // The reader is installed directly, without a search, so the test is about reading alone.
    assets::install(std::make_unique<assets::FolderReader>(tmp.str()));

    struct Case { const char* path; bool reads; std::size_t size; };
    // The probe's text {"a": 1} is 8 bytes long. The size is not looked at in the cases that must
    // fail.
    const Case cases[] = {{assets::kProbe, true, 8}, {"names/online.txt", true, 20000},
                          {"names/offline.txt", false, 0}, {"config/Missing.json", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text, why;
        EXPECT_EQ(assets::read(c.path, text, why), c.reads);
        if (c.reads) {
            EXPECT_EQ(text.size(), c.size);
        } else {
            // The message must contain the path as it was asked for, relative to the asset folder.
            EXPECT_NE(why.find(c.path), std::string::npos) << why;
        }
    }
    std::string why;
    // The last two entries both fail, and the message must name the earlier of them.
    EXPECT_FALSE(assets::check({assets::kProbe, "names/online.txt", "names/offline.txt", "config/Missing.json"}, why));
    EXPECT_NE(why.find("names/offline.txt"), std::string::npos) << "the first that fails: " << why;
}

}  // namespace
