// The simulated remote configuration: values from remote-config.json in the data folder,
// handed over about half a second after the fetch; a missing or unreadable file fails.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/TempFolder.h"
#include "platform/services/RemoteConfig.h"

namespace {

struct Fetch {
    std::optional<bool> ok;
    nlohmann::json values;
};

// Starts, signs in and fetches; runs `frames` frames after the fetch.
Fetch fetchOnce(plat::Engine& engine, int frames) {
    Fetch f;
    auto* rc = engine.createObject("Services")->add<plat::RemoteConfig>();
    rc->addFetchHandler([&f](const nlohmann::json& v) { f.values = v; });
    rc->start([rc, &f](bool ok) {
        if (ok) rc->signInAnonymously([rc, &f](bool ok2) {
            if (ok2) rc->fetch([&f](bool done) { f.ok = done; });
        });
    });
    engine.runFrame();
    engine.runFrame();
    for (int i = 0; i < frames; ++i) engine.runFrame();
    return f;
}

TEST(RemoteConfig, HandsTheFileValuesOverHalfASecondAfterTheFetch) {
    testutil::TempFolder dir;
    std::ofstream(dir / "remote-config.json") << R"({"BannerAd": false, "MrecAd": true})";
    plat::Engine engine(plat::EngineConfig{.dataDir = dir.str()});
    Fetch early = fetchOnce(engine, 28);
    EXPECT_FALSE(early.ok.has_value());
    engine.runFrame();
    engine.runFrame();
    EXPECT_EQ(early.ok, true);
    EXPECT_EQ(early.values, (nlohmann::json{{"BannerAd", false}, {"MrecAd", true}}));
}

TEST(RemoteConfig, AMissingOrUnreadableFileIsAFailedFetch) {
    struct Case { const char* name; const char* content; bool dataFolder; };
    const Case cases[] = {{"missing", nullptr, true}, {"not json", "{BannerAd", true},
                          {"not an object", "[true]", true}, {"no data folder", nullptr, false}};
    for (const Case& c : cases) {
        testutil::TempFolder dir;
        if (c.content) std::ofstream(dir / "remote-config.json") << c.content;
        plat::Engine engine(plat::EngineConfig{.dataDir = c.dataFolder ? dir.str() : std::string()});
        Fetch f = fetchOnce(engine, 40);
        EXPECT_EQ(f.ok, false) << c.name;
        EXPECT_TRUE(f.values.is_null()) << c.name;  // handlers never called
    }
}

}  // namespace
