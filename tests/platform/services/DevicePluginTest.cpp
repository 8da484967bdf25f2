// The simulated device plug-in: which links open, toasts recorded and timed, the plug-in
// class's static methods and the messages it sends back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DevicePlugin.h"

namespace {

// Each test gets a new engine with a default configuration and one plug-in on an object of that
// engine. The tests drive the plug-in directly or by class and method name through callStatic,
// then read back what it recorded: link requests, toasts, the web view's link and the quit request
// on the engine. Time passes only when a test runs frames, so a toast's end is checked by counting
// frames.
class DevicePluginTest : public ::testing::Test {
protected:
    plat::Engine engine{plat::EngineConfig{}};
    // Must stay declared after the engine, since members are initialised in declaration order and
    // this initialiser uses it.
    plat::DevicePlugin* plugin = engine.createObject("Services")->add<plat::DevicePlugin>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
};

TEST_F(DevicePluginTest, OpensOnlyHttpHttpsAndStoreLinks) {
    struct Case { const char* link; bool opens; };
    const Case cases[] = {
        {"https://spinner-arena.example/privacy", true},
        {"HTTP://spinner-arena.example", true},
        {"market://details?id=com.spinnerarena.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"https://", false},
        {"spinner-arena.example", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Taken before the call, so an error logged for an earlier link cannot count as the
        // refusal of this one.
        const auto seq = plat::log::nextSeq();
        EXPECT_EQ(plugin->openLink(c.link), c.opens) << c.link;
        bool refusalLogged = false;
        for (const auto& line : plat::log::since(seq))
            refusalLogged = refusalLogged || (line.level == plat::log::Level::Error &&
                                              line.text.find("Refused to open the link") != std::string::npos);
        EXPECT_EQ(refusalLogged, !c.opens) << c.link;
    }
    EXPECT_EQ(plugin->openedLinks().size(), 3u);
    // Every request is kept, the refused ones marked.
    ASSERT_EQ(plugin->linkRequests().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(plugin->linkRequests()[i].url, cases[i].link);
        EXPECT_EQ(plugin->linkRequests()[i].opened, cases[i].opens) << cases[i].link;
    }
}

TEST_F(DevicePluginTest, RecordsEveryToastAndShowsEachForTwoSeconds) {
    plugin->callStatic(plat::DevicePlugin::kPluginClass, "ShowToastMessage", {"Coins added"});
    plugin->showToast("Please check your internet connection..");
    EXPECT_EQ(plugin->toasts(), (std::vector<std::string>{"Coins added", "Please check your internet connection.."}));
    // Both toasts come in the same frame, and the later one takes the screen at once instead of
    // waiting for the first.
    EXPECT_EQ(plugin->toastOnScreen(), "Please check your internet connection..");
    // At 60 frames a second two seconds are 120 frames, so the toast must still show after 115 and
    // be gone after 125.
    frames(115);
    EXPECT_NE(plugin->toastOnScreen(), "");
    frames(10);
    EXPECT_EQ(plugin->toastOnScreen(), "");
    EXPECT_EQ(plugin->toasts().size(), 2u);
}

TEST_F(DevicePluginTest, UnknownClassesMethodsAndArgumentCountsThrow) {
    EXPECT_THROW(plugin->callStatic("com.example.Other", "ShowToastMessage", {"x"}), plat::PluginError);
    EXPECT_THROW(plugin->callStatic(plat::DevicePlugin::kPluginClass, "launchRocket", {}), plat::PluginError);
    // FBShare needs its link, while SetToastObj below is accepted without arguments.
    EXPECT_THROW(plugin->callStatic(plat::DevicePlugin::kPluginClass, "FBShare", {}), plat::PluginError);
    EXPECT_NO_THROW(plugin->callStatic(plat::DevicePlugin::kPluginClass, "SetToastObj", {}));
}

TEST_F(DevicePluginTest, WebViewsNameTheirLinkAndShareOpensTheShareLink) {
    std::vector<std::string> messages;
    // Gathers whatever the plug-in sends back, so that the last check can show that none of these
    // calls sends a message.
    plugin->onMessage = [&](const std::string& m, const std::string& a) { messages.push_back(m + ":" + a); };
    plugin->callStatic(plat::DevicePlugin::kPluginClass, "showExitView", {"https://spinner-arena.example/see-you"});
    EXPECT_EQ(plugin->webViewLink(), "https://spinner-arena.example/see-you");
    plugin->callStatic(plat::DevicePlugin::kPluginClass, "hideWebView", {});
    engine.runFrame();
    EXPECT_EQ(plugin->webViewLink(), "");
    plugin->callStatic(plat::DevicePlugin::kPluginClass, "FBShare", {"https://spinner-arena.example/play"});
    // A share lands in the same list as links opened through openLink, as its latest entry.
    EXPECT_EQ(plugin->openedLinks().back(), "https://spinner-arena.example/play");
    plugin->exitApp();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(messages.empty());
}

}  // namespace
