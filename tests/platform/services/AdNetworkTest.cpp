// The simulated ad network: loads need a start and a connection, full-screen cards pay and
// close exactly once, the answers for tools, banners at their place.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Network.h"
#include "platform/services/ServiceAnswers.h"

namespace {

using plat::AdKind;

// Sets up an initialized network that is online with default answers, and counts what its
// callbacks report. The connection override and the answers are static, shared by the whole
// process, so they are set before the network is created and put back after each test; otherwise
// one test's offline state would reach the next.
class AdNetworkTest : public ::testing::Test {
protected:
    plat::Engine engine{plat::EngineConfig{}};
    plat::AdNetwork* net = nullptr;
    int earned = 0;
    int closed = 0;
    // Empty until the close callback runs, so a close that earned nothing differs from no close at
    // all.
    std::optional<bool> closedEarned;

    void SetUp() override {
        plat::Network::setOverride(true);
        plat::ServiceAnswers::reset();
        net = engine.createObject("Services")->add<plat::AdNetwork>();
        net->initialize();
        engine.runFrame();
    }
    void TearDown() override {
        plat::Network::setOverride(std::nullopt);
        plat::ServiceAnswers::reset();
    }
    void runSeconds(double s) {
        // Counts 60 frames to a second and rounds up: 4.9 s is 294 frames. The 1e-9 keeps a
        // product a hair above a whole number from adding a frame.
        for (int i = 0; i < static_cast<int>(std::ceil(s * 60 - 1e-9)); ++i) engine.runFrame();
    }
    // Runs past the load time by 0.05 s, three frames. It does not check that the load succeeded,
    // since it is also used offline.
    void loadNow(AdKind kind) {
        net->load(kind);
        runSeconds(net->settings.loadSeconds[static_cast<size_t>(kind)] + 0.05);
    }
    bool show(AdKind kind) {
        return net->showFullScreen(kind, [this] { ++earned; }, [this](bool e) {
            ++closed;
            closedEarned = e;
        });
    }
};

TEST_F(AdNetworkTest, ALoadNeedsAStartedNetworkAConnectionAndAFill) {
    loadNow(AdKind::Interstitial);
    EXPECT_TRUE(net->isLoaded(AdKind::Interstitial));

    plat::Network::setOverride(false);
    loadNow(AdKind::Rewarded);
    EXPECT_FALSE(net->isLoaded(AdKind::Rewarded));

    plat::Network::setOverride(true);
    net->settings.fill[static_cast<size_t>(AdKind::Rewarded)] = 0;
    std::optional<bool> answer;
    net->load(AdKind::Rewarded, [&](bool ok) { answer = ok; });
    EXPECT_TRUE(net->isLoading(AdKind::Rewarded));
    runSeconds(1.6);
    // An empty optional is not equal to false, so this also proves that the callback ran.
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(net->isLoaded(AdKind::Rewarded));
}

TEST_F(AdNetworkTest, RewardedPaysOnceOnlyWhenEarned) {
    struct Case {
        const char* name;
        plat::RewardedAnswer answer;
        bool online;
        double closeAt;   // < 0: never pressed
        bool shows;
        int earned;
    };
    const Case cases[] = {
        {"watched to the end", plat::RewardedAnswer::Player, true, -1, true, 1},
        {"closed early", plat::RewardedAnswer::Player, true, 2.0, true, 0},
        {"answer complete", plat::RewardedAnswer::Complete, true, -1, true, 1},
        {"answer close", plat::RewardedAnswer::Close, true, -1, true, 0},
        {"answer unavailable", plat::RewardedAnswer::Unavailable, true, -1, false, 0},
        {"no connection", plat::RewardedAnswer::Player, false, -1, false, 0},
    };
    for (const Case& c : cases) {
        // One fixture serves all the cases, so each starts from cleared counts and default
        // answers.
        earned = closed = 0;
        closedEarned.reset();
        plat::ServiceAnswers::reset();
        plat::Network::setOverride(true);
        // The load happens online and before the answer is set, so a refusal in the last two cases
        // comes from the show, not from a missing advert.
        loadNow(AdKind::Rewarded);
        plat::ServiceAnswers::current().rewarded = c.answer;
        plat::Network::setOverride(c.online);
        EXPECT_EQ(show(AdKind::Rewarded), c.shows) << c.name;
        if (c.closeAt >= 0) {
            runSeconds(c.closeAt);
            EXPECT_GT(net->rewardSecondsLeft(), 0.0f) << c.name;
            net->closeShowing();
        }
        // Six seconds outlast the five-second countdown, so a reward still running after an early
        // close would show up in the count.
        runSeconds(6);
        net->closeShowing();  // a late press changes nothing
        EXPECT_EQ(earned, c.earned) << c.name;
        EXPECT_EQ(closed, c.shows ? 1 : 0) << c.name;
        if (c.shows) {
            EXPECT_EQ(closedEarned, c.earned == 1) << c.name;
        }
        EXPECT_FALSE(net->showing()) << c.name;
    }
}

// Brackets the countdown: 294 frames leave it running, 12 more take it past 5 s. Nothing presses
// close, so the reward is paid as the time runs out and does not wait for the card to close.
TEST_F(AdNetworkTest, RewardIsEarnedOnlyWhenTheCountdownRunsOut) {
    loadNow(AdKind::Rewarded);
    ASSERT_TRUE(show(AdKind::Rewarded));
    runSeconds(4.9);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(net->showing(), AdKind::Rewarded);
    runSeconds(0.2);
    EXPECT_EQ(earned, 1);
    EXPECT_FALSE(net->isLoaded(AdKind::Rewarded));  // a shown advert is used up
}

// The close button comes between 1.9 s and 2.1 s after the show; a press before then is ignored
// and the card stays up.
TEST_F(AdNetworkTest, InterstitialCanBeClosedOnlyAfterItsCloseButtonAppears) {
    loadNow(AdKind::Interstitial);
    ASSERT_TRUE(show(AdKind::Interstitial));
    EXPECT_FALSE(show(AdKind::Interstitial));  // one card at a time
    runSeconds(1.9);
    net->closeShowing();
    EXPECT_TRUE(net->showing());
    EXPECT_FALSE(net->closeButtonShown());
    runSeconds(0.2);
    EXPECT_TRUE(net->closeButtonShown());
    net->closeShowing();
    EXPECT_FALSE(net->showing());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(earned, 0);
}

// Every full-screen card holds the game's time from its show to its close, however it closes;
// a strip does not.
TEST_F(AdNetworkTest, AFullScreenCardHoldsGameTimeUntilItCloses) {
    struct Case { AdKind kind; double closeAfter; };
    // An interstitial refuses a close at 1.9 s, so it waits 2.1; the rewarded card accepts one at
    // 4 s, inside its five-second countdown.
    const Case cases[] = {{AdKind::Interstitial, 2.1}, {AdKind::Rewarded, 4.0},
                          {AdKind::RewardedInterstitial, 1.0}, {AdKind::AppOpen, 2.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(plat::adKindName(c.kind));
        loadNow(c.kind);
        // Read after the load, whose frames still move the clock.
        const double time = engine.clock().time;
        ASSERT_TRUE(show(c.kind));
        runSeconds(c.closeAfter);
        EXPECT_EQ(engine.timeHolds(), (std::set<std::string>{plat::AdNetwork::kTimeHold}));
        // Exact equality works because held frames add nothing. The card's own timing cannot run
        // on this clock, or the interstitial's close button would never appear.
        EXPECT_EQ(engine.clock().time, time);
        net->closeShowing();
        runSeconds(0.2);
        EXPECT_FALSE(net->showing());
        EXPECT_FALSE(engine.timeHeld());
        EXPECT_GT(engine.clock().time, time);
    }
    net->showBanner(plat::AdPosition::Bottom);
    runSeconds(1);
    EXPECT_TRUE(net->bannerShown());
    EXPECT_FALSE(engine.timeHeld());
}

// No close is pressed here: taking the network away while its card is up has to release the hold,
// or game time would stay stopped. The check follows a frame, once the destruction has gone
// through.
TEST_F(AdNetworkTest, ACardThatGoesWithItsNetworkLetsGoOfTheGame) {
    loadNow(AdKind::Interstitial);
    ASSERT_TRUE(show(AdKind::Interstitial));
    EXPECT_TRUE(engine.timeHeld());
    engine.destroy(&net->object());
    engine.runFrame();
    EXPECT_FALSE(engine.timeHeld());
}

TEST_F(AdNetworkTest, FullScreenAnswersCoverInterstitialsAndAppOpen) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::AppOpen}) {
        // The interstitial answer governs app-open adverts as well, so the loop sets no other.
        plat::ServiceAnswers::current().interstitial = plat::FullScreenAnswer::Unavailable;
        loadNow(kind);
        EXPECT_FALSE(show(kind)) << plat::adKindName(kind);
        plat::ServiceAnswers::current().interstitial = plat::FullScreenAnswer::Show;
        closed = 0;
        EXPECT_TRUE(show(kind)) << plat::adKindName(kind);  // shown without a load
        runSeconds(2.1);
        EXPECT_EQ(closed, 1) << plat::adKindName(kind);      // nobody to press close: it goes
    }
}

TEST_F(AdNetworkTest, BannerShowsAtItsPlaceAfterItsLoadAndAHideCancelsIt) {
    net->showBanner(plat::AdPosition::Bottom);
    net->hideBanner();
    // Long enough for the load to finish (0.6 s is enough below), so a banner that ignored the
    // hide would be up by now.
    runSeconds(1);
    EXPECT_FALSE(net->bannerShown());
    net->showBanner(plat::AdPosition::Bottom);
    runSeconds(0.6);
    ASSERT_TRUE(net->bannerShown());
    plat::SceneObject* banner = engine.find("BannerAd");
    ASSERT_NE(banner, nullptr);
    // The canvas is 720 units high with its origin in the middle, so the bottom edge is at -360
    // and the banner's centre sits half its height above it.
    EXPECT_FLOAT_EQ(banner->localPosition().y, -360 + plat::AdSize::banner().height / 2);
    net->hideBanner();
    engine.runFrame();
    EXPECT_FALSE(net->bannerShown());
    EXPECT_EQ(engine.find("BannerAd"), nullptr);
}

// Positions are advert centres on a 1280 by 720 canvas centred on the origin: top is 360 - 100 / 2
// = 310 and right is 640 - 200 / 2 = 540.
TEST(AdNetworkPlacement, PutsAdvertsAgainstTheirEdges) {
    const plat::AdSize s{200, 100};
    struct Case { plat::AdPosition p; plat::Vec2 at; };
    const Case cases[] = {{plat::AdPosition::Top, {0, 310}},        {plat::AdPosition::Center, {0, 0}},
                          {plat::AdPosition::BottomLeft, {-540, -310}}, {plat::AdPosition::TopRight, {540, 310}}};
    for (const Case& c : cases) EXPECT_EQ(plat::AdNetwork::placement(c.p, s), c.at);
}

}  // namespace
