// The kit's first scene from start to the menu: the menu is loaded once, the session counted
// once per start, the kit kept across the load, and what tools read from it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/scenes/BootScene.h"
#include "platform/core/Engine.h"
#include "platform/services/Network.h"
#include "platform/store/Prefs.h"
#include "platform/TempFolder.h"
#include "platform/services/ServiceAnswers.h"
#include "platform/services/ScreenSleep.h"
#include "services/AdManager.h"
#include "services/KitConsole.h"
#include "services/WelcomePageHandler.h"

using services::AdManager;

namespace {

// One start of the game on a data folder. Building a second one on the same folder acts as a
// restart, which is how the tests see what was saved.
struct BootRun {
    plat::Engine engine;
    std::vector<std::string> loads;

    /// `welcomed`: the player accepted the welcome page in an earlier run.
    explicit BootRun(const std::string& dataDir, bool welcomed = true)
        : engine(plat::EngineConfig{.dataDir = dataDir}) {
        // Has to be set before the boot scene loads, or the start stops at the welcome page and
        // never reaches the menu.
        if (welcomed) plat::Prefs::setString("IsGotWelcomeGift", "true");
        engine.registerScene("Boot", 0, scenes::buildBoot);
        // The menu is an empty scene, so these tests cover the way to it and nothing inside it.
        engine.registerScene("Menu", 1, [](plat::Engine&) {});
        // Registered before the first load so that the boot scene is recorded too. The callback
        // keeps a pointer to this object, which must therefore not be copied or moved.
        engine.onSceneLoaded([this](const std::string& s) { loads.push_back(s); });
        engine.loadScene("Boot");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
};

class BootScene : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Network::setOverride(false);
        plat::ServiceAnswers::reset();
    }
    // The override is static and would otherwise carry over into later tests.
    void TearDown() override { plat::Network::setOverride(std::nullopt); }
    testutil::TempFolder dir;
};

TEST_F(BootScene, ReachesTheMenuOnceAndCountsTheSession) {
    {
        // The inner block ends this run before the next one opens the same folder, so the second
        // count can only come from saved data.
        BootRun run(dir.str());
        run.frames(10);
        EXPECT_EQ(run.loads, (std::vector<std::string>{"Boot", "Menu"}));
        EXPECT_EQ(run.engine.activeScene(), "Menu");
        EXPECT_EQ(plat::Prefs::getInt("SessionCount"), 1);
        ASSERT_NE(AdManager::instance, nullptr);
        EXPECT_TRUE(AdManager::instance->IsMenuLoaded);
        EXPECT_TRUE(AdManager::instance->object().isKept());
        EXPECT_FALSE(AdManager::instance->Loading->activeSelf());
        EXPECT_TRUE(plat::ScreenSleep::isKeptAwake());
        run.frames(240);
        // Many more frames must not load the menu again.
        EXPECT_EQ(run.loads.size(), 2u);
    }
    BootRun second(dir.str());
    second.frames(10);
    EXPECT_EQ(plat::Prefs::getInt("SessionCount"), 2);
    EXPECT_EQ(AdManager::instance->SessionCount, 2);
}

TEST_F(BootScene, AFreshInstallMeetsTheWelcomePageBeforeTheMenu) {
    BootRun run(dir.str(), false);
    run.frames(10);
    // Ten frames are enough for a welcomed player to reach the menu, as the test above shows, so
    // here it is the welcome page that holds the start back.
    EXPECT_EQ(run.loads, std::vector<std::string>{"Boot"});
    ASSERT_NE(services::WelcomePageHandler::instance, nullptr);
    EXPECT_TRUE(services::WelcomePageHandler::instance->isShown());
    services::WelcomePageHandler::instance->Acceptbuttonclicked();
    run.frames(2);
    EXPECT_EQ(run.loads, (std::vector<std::string>{"Boot", "Menu"}));
    // This is the same key that BootRun sets for a welcomed player, so accepting once is enough
    // for later starts.
    EXPECT_EQ(plat::Prefs::getString("IsGotWelcomeGift"), "true");
    EXPECT_FALSE(services::WelcomePageHandler::instance->isShown());
}

TEST_F(BootScene, ToolsSeeTheStartupBarAndTheToasts) {
    BootRun run(dir.str());
    run.frames(10);
    // The menu is reached within these ten frames, yet the bar is still up; it goes during the
    // next 120.
    EXPECT_EQ(services::pagesShown(), std::vector<std::string>{"ImageFillControllernew"});
    run.frames(120);
    EXPECT_TRUE(services::pagesShown().empty());
    AdManager::instance->ShowToast("Coins added");
    AdManager::instance->ShowToast("Please Enter Nickname");
    // The second toast must not replace the first, and they are listed in the order they were
    // shown.
    EXPECT_EQ(services::toastsShown(),
              (std::vector<std::string>{"Coins added", "Please Enter Nickname"}));
    EXPECT_EQ(services::setServiceAnswers({{"rewarded", "sometimes"}}).empty(), false);
}

}  // namespace
