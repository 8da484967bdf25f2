// The ad wrapper over the simulated services: the rewarded action runs once only when earned,
// the remote switches gate every kind, the first-install event is sent once per installation;
// the remote switches' fetch, the consent flow's start of the advertiser, the banner rule, and
// the back key's web views.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Network.h"
#include "platform/store/Prefs.h"
#include "platform/TempFolder.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentService.h"
#include "platform/services/DevicePlugin.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceAnswers.h"
#include "services/AD_Wrapper.h"
#include "services/BannerController.h"
#include "services/GDPRAndATT.h"
#include "services/RemoteConfigHandler.h"
#include "services/WebViewController.h"

using services::AD_Wrapper;
using services::BannerController;
using services::GDPRAndATT;
using services::RemoteConfigHandler;
using services::WebViewController;

namespace {

// The services, the remote switches and the wrapper, as the Boot scene puts them together.
struct WrapperRig {
    // The raw pointers below refer to components created through this engine. They are valid only
    // while it lives, so tests must not keep them beyond the rig.
    plat::Engine engine;
    plat::AdNetwork* net = nullptr;
    RemoteConfigHandler* remote = nullptr;
    AD_Wrapper* wrapper = nullptr;

    explicit WrapperRig(plat::EngineConfig config = {}, std::function<void(RemoteConfigHandler&)> setUp = {})
        : engine(config) {
        // The network override and the service answers are global, so they are put into a known
        // state, online with default answers, before a service is created.
        plat::Network::setOverride(true);
        plat::ServiceAnswers::reset();
        engine.beginBuild();
        plat::SceneObject* services = engine.createObject("Services");
        net = services->add<plat::AdNetwork>();
        services->add<plat::RemoteConfig>();
        services->add<plat::Analytics>();
        services->add<plat::ConsentService>();
        services->add<plat::DevicePlugin>();
        remote = engine.createObject("RemoteConfigHandler")->add<RemoteConfigHandler>();
        // Runs while the scene is still being built, so a test can change the switches' fields
        // before the first frame acts on them.
        if (setUp) setUp(*remote);
        wrapper = engine.createObject("AD_Wrapper")->add<AD_Wrapper>();
        engine.endBuild();
        engine.runFrame();
    }
    ~WrapperRig() {
        // Lifts the override and clears the answers again, so a test that went offline or chose an
        // answer doesn't influence the next one.
        plat::Network::setOverride(std::nullopt);
        plat::ServiceAnswers::reset();
    }
    void runSeconds(double s) {
        // Turns seconds into frames at 60 a second, rounding up: 2 s is 120 frames and 1.01 s is
        // 61. Subtracting 1e-9 keeps a rounding error just above a whole number from adding a
        // frame.
        for (int i = 0; i < static_cast<int>(std::ceil(s * 60 - 1e-9)); ++i) engine.runFrame();
    }
    void startAds() {
        // The two seconds let the initialization and the first loads finish, so tests start with
        // adverts in stock.
        wrapper->InitializeADS();
        runSeconds(2);
    }
};

TEST(AD_Wrapper, RewardedActionRunsOnceOnlyWhenEarned) {
    struct Case { const char* name; plat::RewardedAnswer answer; bool online; bool switchOn; int runs; };
    const Case cases[] = {
        {"complete", plat::RewardedAnswer::Complete, true, true, 1},
        {"watched by the player", plat::RewardedAnswer::Player, true, true, 1},
        {"closed early", plat::RewardedAnswer::Close, true, true, 0},
        {"unavailable", plat::RewardedAnswer::Unavailable, true, true, 0},
        {"no connection", plat::RewardedAnswer::Complete, false, true, 0},
        {"switched off", plat::RewardedAnswer::Complete, true, false, 0},
    };
    for (const Case& c : cases) {
        WrapperRig rig;
        rig.startAds();
        // The switch, the answer and the connection change only after the adverts are loaded. Each
        // row therefore differs at the moment of showing and not in what was loaded.
        rig.remote->RewardedAd = c.switchOn;
        plat::ServiceAnswers::current().rewarded = c.answer;
        plat::Network::setOverride(c.online);
        int runs = 0;
        // Counts the calls instead of setting a flag, so an action that ran twice would fail as
        // well.
        rig.wrapper->ShowRewarded([&] { ++runs; });
        rig.runSeconds(6);
        EXPECT_EQ(runs, c.runs) << c.name;
    }
}

TEST(AD_Wrapper, WithoutALoadedAdvertItSaysSoAndLoadsOne) {
    WrapperRig rig;
    rig.startAds();
    // Goes straight to the network, past the wrapper, so the stock is emptied without a rewarded
    // action being involved.
    rig.net->showFullScreen(plat::AdKind::Rewarded);  // uses up the preloaded advert
    rig.runSeconds(6);
    // Marks the place in the log, so only lines written by the following ShowRewarded are
    // searched.
    const auto seq = plat::log::nextSeq();
    int runs = 0;
    rig.wrapper->ShowRewarded([&] { ++runs; });
    bool said = false;
    for (const auto& l : plat::log::since(seq)) said = said || l.text == "Rewarded ad is not ready yet.";
    EXPECT_TRUE(said);
    // The new load may still be running or already be finished. Either one proves that the refused
    // call asked for an advert.
    EXPECT_TRUE(rig.net->isLoading(plat::AdKind::Rewarded) || rig.net->isLoaded(plat::AdKind::Rewarded));
    rig.runSeconds(6);
    // The refused action isn't kept for later: it stays unrun even after the new advert has had
    // six seconds to load.
    EXPECT_EQ(runs, 0);
}

TEST(AD_Wrapper, AppOpenFallsBackToABottomBannerWhenNoneIsReady) {
    WrapperRig rig;
    // Must be off before startAds, so that the start already sees the switch.
    rig.wrapper->useAppOpenAd = false;
    rig.startAds();
    rig.wrapper->ShowAppOpen();
    rig.runSeconds(1);
    EXPECT_FALSE(rig.net->showing());
    EXPECT_TRUE(rig.net->bannerShown());
}

TEST(AD_Wrapper, TheFirstInstallEventIsSentOncePerInstallation) {
    testutil::TempFolder dir;
    // Both rigs use the same data folder one after the other, so the second run acts as a restart
    // of the same installation with its preferences kept.
    for (int run = 0; run < 2; ++run) {
        WrapperRig rig(plat::EngineConfig{.dataDir = dir.str()});
        rig.startAds();
        EXPECT_EQ(plat::Prefs::getInt("FirstTimeUser"), 1);
    }
    // The event log holds one JSON object per line and is read after both runs have ended. Events
    // without an event key count as an empty name.
    std::ifstream in(dir / "analytics.jsonl");
    int installs = 0;
    for (std::string line; std::getline(in, line);)
        if (nlohmann::json::parse(line).value("event", "") == "App_First_Install") ++installs;
    EXPECT_EQ(installs, 1);
}

TEST(RemoteSwitches, FetchedValuesReplaceTheSceneValues) {
    // A null file means that no configuration is written, so the fetch fails. Then the scene
    // values stay and isInitialized remains false, unlike in test mode, which keeps the values but
    // does finish.
    struct Case { const char* name; const char* file; bool testMode; bool banner; bool mrec; bool initialized; };
    const Case cases[] = {
        {"fetched", R"({"BannerAd": false, "MrecAd": false})", false, false, false, true},
        {"no MrecAd key keeps it", R"({"BannerAd": false})", false, false, true, true},
        {"not a boolean reads false", R"({"BannerAd": "no"})", false, false, true, true},
        {"test mode keeps the scene values", R"({"BannerAd": false})", true, true, true, true},
        {"failed fetch", nullptr, false, true, true, false},
    };
    for (const Case& c : cases) {
        testutil::TempFolder dir;
        if (c.file) std::ofstream(dir / "remote-config.json") << c.file;
        // Test mode goes in through the set-up callback, because the rig runs a frame before its
        // constructor returns and the handler must know the mode by then.
        WrapperRig rig(plat::EngineConfig{.dataDir = dir.str()}, [&](RemoteConfigHandler& r) { r.isTestMode = c.testMode; });
        rig.runSeconds(1);
        EXPECT_EQ(rig.remote->BannerAd, c.banner) << c.name;
        EXPECT_EQ(rig.remote->MRECAd, c.mrec) << c.name;
        EXPECT_EQ(rig.remote->isInitialized, c.initialized) << c.name;
    }
}

TEST(RemoteSwitches, ASwitchedOffKindShowsNothing) {
    WrapperRig rig;
    rig.startAds();
    // The same rig is asked twice with only the switch changed. The second call succeeding proves
    // that the first was stopped by the switch and not by a missing advert.
    rig.remote->InterstitialAd = false;
    rig.wrapper->ShowInterstitial();
    EXPECT_FALSE(rig.net->showing());
    rig.remote->InterstitialAd = true;
    rig.wrapper->ShowInterstitial();
    EXPECT_EQ(rig.net->showing(), plat::AdKind::Interstitial);
}

// The consent flow on top of the wrapper rig.
struct ConsentRig : WrapperRig {
    GDPRAndATT* flow = nullptr;
    // The base constructor has already built the services, so the consent service exists and can
    // be prepared here. Both the requirement and the stored consent are set before the flow object
    // is created. No frame runs afterwards, so tests measure time from the flow's start.
    explicit ConsentRig(bool flowControl, bool required, int storedConsent) {
        plat::ConsentService::instance()->required = required;
        plat::Prefs::setInt("GDPRConsent", storedConsent);
        engine.beginBuild();
        flow = engine.createObject("GDPRAndATT")->add<GDPRAndATT>();
        flow->use_AdsFlowControl = flowControl;
        engine.endBuild();
    }
};

TEST(ConsentFlow, StartsTheAdvertiserOnceAfterConsentOrAfterThreeSeconds) {
    struct Case {
        const char* name;
        bool flowControl, required;
        int stored;
        plat::ConsentAnswer answer;
        // The advertiser must start inside this window: not yet at notBefore, and certainly at by.
        // Both are seconds since the flow was created.
        double notBefore, by;
        int consentAfter;
    };
    // A decline stores 1 just as a form that isn't required does, so the value marks the question
    // as settled and not as agreed to. Only the form left unanswered keeps 0.
    const Case cases[] = {
        {"consent stored", true, true, 1, plat::ConsentAnswer::Player, 0.9, 1.2, 1},
        {"form not required", true, false, 0, plat::ConsentAnswer::Player, 0.9, 1.3, 1},
        {"declined at once", true, true, 0, plat::ConsentAnswer::Decline, 0.9, 1.3, 1},
        {"no answer, flow control off", false, true, 0, plat::ConsentAnswer::Player, 2.9, 3.2, 0},
    };
    for (const Case& c : cases) {
        ConsentRig rig(c.flowControl, c.required, c.stored);
        // Can't be set earlier, because the rig's constructor resets the answers. It is still in
        // time, as the flow hasn't had a frame yet.
        plat::ServiceAnswers::current().consent = c.answer;
        rig.runSeconds(c.notBefore);
        EXPECT_FALSE(rig.net->isInitialized()) << c.name;
        // Runs only the rest of the window. For the row from 0.9 to 1.3 that is 54 frames and then
        // 24 more.
        rig.runSeconds(c.by - c.notBefore);
        EXPECT_TRUE(rig.net->isInitialized()) << c.name;
        EXPECT_EQ(plat::Prefs::getInt("GDPRConsent"), c.consentAfter) << c.name;
    }
}

TEST(ConsentFlow, ALateConsentDoesNotStartTheAdvertiserAgain) {
    ConsentRig rig(false, true, 0);
    // Long enough for the three-second limit to start the advertiser while the form is still open.
    // The two asserts make sure that this is the situation being tested.
    rig.runSeconds(3.2);
    ASSERT_TRUE(rig.flow->initializationDone());
    ASSERT_TRUE(plat::ConsentService::instance()->formShown());
    const auto seq = plat::log::nextSeq();
    plat::ConsentService::instance()->answer(true);
    rig.runSeconds(1.5);
    int starts = 0;
    for (const auto& l : plat::log::since(seq)) starts += l.text == "Initializing Advertiser...";
    EXPECT_EQ(starts, 0);
    // The late answer is still stored, although it no longer starts anything.
    EXPECT_EQ(plat::Prefs::getInt("GDPRConsent"), 1);
}

TEST(BannerRule, APageWithTheControllerHidesTheBannerWhileShown) {
    WrapperRig rig;
    rig.startAds();
    plat::SceneObject* page = rig.engine.createObject("upgradePage");
    // The controller is added while the page is inactive, so it first takes effect when the page
    // is shown, as it would in the game.
    page->setActive(false);
    page->add<BannerController>();
    page->setActive(true);
    EXPECT_FALSE(rig.net->bannerShown());
    page->setActive(false);
    // Hiding the banner is checked at once, but its return is given a second.
    rig.runSeconds(1);
    EXPECT_TRUE(rig.net->bannerShown());
    page->setActive(true);
    EXPECT_FALSE(rig.net->bannerShown());
}

TEST(WebViews, BackKeyThreeTimesShowsHidesAndShowsTheExitView) {
    WrapperRig rig;
    auto* web = rig.engine.createObject("WebViewController")->add<WebViewController>();
    auto exitViewUp = [&] { return rig.engine.find("ExitWebView") != nullptr; };
    web->BackPressedAction();
    EXPECT_TRUE(web->showExitView);
    EXPECT_TRUE(exitViewUp());
    web->BackPressedAction();
    EXPECT_FALSE(web->showExitView);
    // The flag changes within the call, while the view object is gone only after the next frame.
    // Looking for it earlier could still find it.
    rig.engine.runFrame();
    EXPECT_FALSE(exitViewUp());
    web->BackPressedAction();
    EXPECT_TRUE(web->showExitView);
    EXPECT_TRUE(exitViewUp());
}

TEST(WebViews, ThePluginsExitMessageLeavesTheGame) {
    WrapperRig rig;
    rig.engine.createObject("WebViewController")->add<WebViewController>();
    // Calls the plugin's message hook directly, in place of a message from the device. The quit
    // request must be there without another frame.
    plat::DevicePlugin::instance()->onMessage("ExitApp", "");
    EXPECT_TRUE(rig.engine.quitRequested());
}

}  // namespace
