// The scenes' settings: a value in a scene's file replaces its default only when it has the
// right type, the file's keys that nothing read are named, and every shipped file holds exactly
// the defaults written in code and no key the game ignores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneConfig.h"
#include "app/scenes/BootSettings.h"
#include "app/scenes/FreeModeSettings.h"
#include "app/scenes/InGameSettings.h"
#include "app/scenes/MenuSettings.h"

using app::SceneConfig;

namespace {

struct Values {
    int count = 7;
    float delay = 1.5f;
    bool on = true;
    std::string link = "default";
    plat::Vec2 margin{1, 2};
    std::vector<int> levels{3, 8};
    std::vector<std::string> names{"a"};
    std::vector<plat::Color> colours{plat::Color::hex(0x112233)};
    bool operator==(const Values&) const = default;

    void read(const SceneConfig& cfg) {
        cfg.read("count", count);
        cfg.read("delay", delay);
        cfg.read("on", on);
        cfg.read("link", link);
        cfg.read("margin", margin);
        cfg.read("levels", levels);
        cfg.read("names", names);
        cfg.read("colours", colours);
    }
};

Values readText(const std::string& text) {
    Values v;
    v.read(SceneConfig::fromText(text));
    return v;
}

TEST(SceneConfig, AValueReplacesItsDefaultOnlyWithTheRightType) {
    Values taken;
    taken.count = 12;
    taken.delay = 3;  // a whole number is a good number of seconds
    taken.on = false;
    taken.link = "https://spinner-arena.example/x";
    taken.margin = {-1.5f, 4};
    taken.levels = {};
    taken.names = {"b", "c"};
    taken.colours = {plat::Color::hex(0xFF9500), plat::Color::hex(0x000000)};
    EXPECT_TRUE(readText(R"({"count": 12, "delay": 3, "on": false, "link": "https://spinner-arena.example/x",
                             "margin": [-1.5, 4], "levels": [], "names": ["b", "c"],
                             "colours": ["#FF9500", "#000000"]})") == taken);

    const char* mistyped[] = {
        R"({"count": 2.5})",          R"({"count": "12"})",      R"({"delay": "fast"})",
        R"({"on": 1})",               R"({"link": null})",       R"({"margin": [1]})",
        R"({"margin": [1, "2"]})",    R"({"levels": [1, 2.5]})", R"({"levels": 3})",
        R"({"names": ["b", 3]})",     R"({"colours": ["red"]})", R"({"colours": ["#12345"]})",
        R"({"colours": ["#12345G"]})", R"([1, 2])",               R"({"count": )",
    };
    for (const char* text : mistyped) EXPECT_TRUE(readText(text) == Values{}) << text;
    EXPECT_TRUE(readText("{}") == Values{});
}

TEST(SceneConfig, NamesTheKeysNothingHasAskedFor) {
    const SceneConfig cfg = SceneConfig::fromText(R"({"count": 1, "cuont": 2, "delay": "late", "extra": []})");
    Values v;
    v.read(cfg);
    // A mistyped value was asked for; a misspelt key and a key nothing knows were not.
    EXPECT_EQ(cfg.unreadKeys(), (std::vector<std::string>{"cuont", "extra"}));
}

// Each scene's shipped file, read into its settings, against the defaults written in code: a
// value changed in one place only, a key misspelt in the file or in the reader, or a key the
// game no longer reads shows here.
template <class Settings>
void expectShippedFileMatchesTheDefaults(const std::string& scene) {
    const SceneConfig cfg = SceneConfig::load(scene);
    EXPECT_FALSE(cfg.json().empty()) << "config/" << scene << ".json was not found";
    EXPECT_TRUE(Settings::read(cfg) == Settings{}) << "config/" << scene << ".json differs from the defaults in code";
    EXPECT_EQ(cfg.unreadKeys(), std::vector<std::string>{}) << "config/" << scene << ".json";
}

TEST(SceneSettings, EachShippedFileHoldsTheDefaultsInCodeAndNothingElse) {
    expectShippedFileMatchesTheDefaults<scenes::BootSettings>("Boot");
    expectShippedFileMatchesTheDefaults<scenes::MenuSettings>("Menu");
    expectShippedFileMatchesTheDefaults<scenes::InGameSettings>("InGame");
    expectShippedFileMatchesTheDefaults<scenes::FreeModeSettings>("FreeMode");
}

TEST(SceneSettings, TheAdNetworkReadsEveryKindOfAdvertUnderItsOwnKeys) {
    const scenes::BootSettings s = scenes::BootSettings::read(SceneConfig::fromText(
        R"({"interstitialLoadSeconds": 4, "mediumRectangleLoadSeconds": 9, "appOpenFill": 0.25,
            "bannerFill": 0.5, "interstitialCloseDelay": 3, "rewardedSeconds": 8})"));
    const plat::AdNetworkSettings defaults;
    plat::AdNetworkSettings expected = defaults;
    expected.loadSeconds[static_cast<std::size_t>(plat::AdKind::Interstitial)] = 4;
    expected.loadSeconds[static_cast<std::size_t>(plat::AdKind::MediumRectangle)] = 9;
    expected.fill[static_cast<std::size_t>(plat::AdKind::AppOpen)] = 0.25f;
    expected.fill[static_cast<std::size_t>(plat::AdKind::Banner)] = 0.5f;
    expected.closeButtonDelay = 3;
    expected.rewardSeconds = 8;
    EXPECT_TRUE(s.adNetwork == expected);
}

}  // namespace
