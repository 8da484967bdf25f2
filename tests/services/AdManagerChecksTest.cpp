// The ad manager's checks: each continuation runs exactly once whatever order things happen
// in, a missing popup runs it at once; the session popup rule; coin rewards; social actions;
// the popup registry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/store/Prefs.h"
#include "platform/services/DevicePlugin.h"
#include "settings/StoreManager.h"
#include "services/IAPCallbacksHandler.h"
#include "services/KitTestRig.h"
#include "services/WebViewController.h"

using services::AdManager;
using services::IAPCallbacksHandler;
using services::PageType;
using services::RewardDescType;
using services::RewardType;
using settings::StoreManager;

namespace {

using kittest::FakeRatePopup;
using kittest::KitRig;

constexpr int kRatingLevel = 3;

// The kit's canvas as the Boot layout makes it: the popups, then three overlays that the
// popup registry leaves out. Returns the canvas.
plat::SceneObject* kitCanvas(AdManager& ads, const std::vector<std::string>& popups) {
    plat::Engine& engine = *plat::Engine::current();
    plat::SceneObject* canvas = engine.createObject("KitCanvas");
    canvas->keepAcrossLoads();
    // Creation order becomes child order, and the registry drops the last three children by
    // position and not by name. A popup created after the overlays would be dropped in place of
    // one of them.
    for (const std::string& name : popups) engine.createObject(name, canvas);
    for (const char* overlay : {"Loading", "ImageFillControllernew", "FakeLoading"}) engine.createObject(overlay, canvas);
    ads.Canvasobj = canvas;
    return canvas;
}

class RatingCheck : public ::testing::Test {
protected:
    // These two members must stay above rig. Members are initialized in declaration order, and the
    // rig's constructor runs the callback that sets popup; declared later, popup would be
    // overwritten with nullptr again.
    FakeRatePopup* popup = nullptr;
    int runs = 0;
    KitRig rig{true, [this](AdManager& a) {
        a.RatingPopInLevels = {kRatingLevel, 8};
        plat::SceneObject* rate = kitCanvas(a, {"RatePopHandler"})->child(0);
        popup = rate->add<FakeRatePopup>();
        // Starts hidden, so no popup counts as active until the manager opens this one.
        rate->setActive(false);
    }};

    void ask(int level) { rig.ads->ShowRatePopWithCallback(level, [this] { ++runs; }); }
};

TEST_F(RatingCheck, RunsAtOnceWhenNoRatingIsDue) {
    struct Case { const char* why; bool online; int level; const char* isRated; };
    const Case cases[] = {
        {"offline", false, kRatingLevel, "false"},
        {"level not listed", true, kRatingLevel + 1, "false"},
        {"already rated", true, kRatingLevel, "true"},
    };
    // One rig serves the three rows, so the counter, the connection and the stored rating are set
    // anew each time. Each row breaks one condition and keeps the other two.
    for (const Case& c : cases) {
        runs = 0;
        plat::Network::setOverride(c.online);
        plat::Prefs::setString("IsRated", c.isRated);
        ask(c.level);
        EXPECT_EQ(runs, 1) << c.why;
        // Waits past the popup delay, so a popup scheduled in spite of the immediate run, or a
        // second run, would show up.
        rig.runSeconds(2);
        EXPECT_EQ(popup->opened, 0) << c.why;
        EXPECT_EQ(runs, 1) << c.why;
    }
}

TEST_F(RatingCheck, ContinuationRunsOnceWhateverOrderThePopupClosesIn) {
    using Step = std::function<void()>;
    // The steps read popup when they are called, not when the table is built. Close and
    // CloseAllactivepopups both end in the same continuation, so whichever comes second must find
    // nothing left to run.
    const Step closeButton = [this] { popup->Close(); };
    const Step closeAll = [] { AdManager::CloseAllactivepopups(); };
    const Step checkDone = [this] { rig.ads->RatePopupCheckDone(); };
    struct Case { const char* name; std::vector<Step> steps; };
    const std::vector<Case> cases = {
        {"close button", {closeButton}},
        {"close all", {closeAll}},
        {"close button, then close all", {closeButton, closeAll}},
        {"close all, then close button", {closeAll, closeButton}},
        {"check done twice, then close", {checkDone, checkDone, closeButton}},
    };
    for (const Case& c : cases) {
        runs = 0;
        // The fake popup is shared by the rows, and its counter would otherwise carry on from the
        // row before.
        popup->opened = 0;
        ask(kRatingLevel);
        EXPECT_EQ(runs, 0) << c.name;
        rig.runSeconds(1.05);  // the popup opens PopUpDelayTime later
        ASSERT_EQ(popup->opened, 1) << c.name;
        EXPECT_TRUE(AdManager::Checkanyactivepopupmethod()) << c.name;
        for (const Step& s : c.steps) s();
        // In the row with two checks, the first check runs the continuation, the second finds
        // none, and the closing only hides the popup. The count is 1 there as in the simpler rows.
        EXPECT_EQ(runs, 1) << c.name;
        EXPECT_FALSE(AdManager::Checkanyactivepopupmethod()) << c.name;
    }
}

TEST_F(RatingCheck, APopupGoneBeforeItOpensRunsTheContinuationThen) {
    ask(kRatingLevel);
    // The popup disappears between the request and its delayed opening. When the delay ends the
    // manager must notice that and run the continuation, or the game would wait for a popup that
    // can't be closed.
    rig.engine.destroy(&popup->object());
    rig.runSeconds(1.05);
    EXPECT_EQ(runs, 1);
}

TEST_F(RatingCheck, ANewRegistrationReplacesThePendingOne) {
    int first = 0;
    rig.ads->ShowRatePopWithCallback(kRatingLevel, [&] { ++first; });
    ask(kRatingLevel);
    rig.runSeconds(1.05);
    popup->Close();
    // The replaced continuation is dropped, not run early. Callers may rely only on the one they
    // registered last.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(runs, 1);
}

TEST(RatingCheckWithoutPopup, RunsTheContinuationAtOnce) {
    // Unlike the fixture, this rig has no rating popup at all. The level is listed, so only the
    // missing popup explains the immediate run.
    KitRig rig(true, [](AdManager& a) { a.RatingPopInLevels = {kRatingLevel}; });
    int runs = 0;
    rig.ads->ShowRatePopWithCallback(kRatingLevel, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    rig.runSeconds(2);
    EXPECT_EQ(runs, 1);
}

TEST(UpgradeOfferCheck, RunsTheContinuationExactlyOnce) {
    struct Case { const char* name; bool offerExists; bool opens; int level; int runsAtOnce; };
    // Only the last row leaves the continuation waiting. In the other three it runs inside the
    // call, because no offer is on screen that could finish later.
    const Case cases[] = {
        {"no offer", false, true, 2, 1},
        {"level not listed", true, true, 3, 1},
        {"offer declines to open", true, false, 2, 1},
        {"offer opens", true, true, 2, 0},
    };
    for (const Case& c : cases) {
        KitRig rig(true, [](AdManager& a) { a.Watchvideoupgradelevelcomplete = {2, 4}; });
        kittest::FakeUpgradeOffer* offer = nullptr;
        if (c.offerExists) {
            offer = rig.addPopup<kittest::FakeUpgradeOffer>("Watchvideoupgradescript");
            offer->willOpen = c.opens;
        }
        int runs = 0;
        rig.ads->CheckUpgradeUnlockPopup(c.level, [&] { ++runs; });
        EXPECT_EQ(runs, c.runsAtOnce) << c.name;
        if (offer) {
            // Finishing twice covers both dangers: the first call must run a waiting continuation,
            // and the second must not repeat it. In rows where it already ran, both calls must add
            // nothing.
            offer->Finish();
            offer->Finish();
        }
        EXPECT_EQ(runs, 1) << c.name;
        if (offer && c.level == 2) {
            // The level is passed on even when the offer declines, since the offer itself decides
            // that only after being asked.
            EXPECT_EQ(offer->openedWith, std::vector<int>{2}) << c.name;
        }
    }
}

TEST(ShareCheck, OffersTheSharePopupOnlyWhenDue) {
    struct Case { const char* name; bool online; int level; const char* shared; bool exists; bool offered; };
    const Case cases[] = {
        {"due", true, 5, "false", true, true},
        {"offline", false, 5, "false", true, false},
        {"level not listed", true, 6, "false", true, false},
        {"already shared", true, 5, "true", true, false},
        {"no popup", true, 5, "false", false, false},
    };
    for (const Case& c : cases) {
        KitRig rig(c.online, [](AdManager& a) { a.SharingPopInLevels = {5, 12}; });
        auto* popup = c.exists ? rig.addPopup<kittest::FakeSharePopup>("SharePopHandler") : nullptr;
        plat::Prefs::setString("IsFBShared", c.shared);
        // The answer is known at once, while the popup itself opens about a second later. The
        // caller learns from it whether a popup is coming.
        EXPECT_EQ(rig.ads->CheckAndDisplayPopUp(c.level), c.offered) << c.name;
        rig.runSeconds(1.1);
        if (popup) {
            EXPECT_EQ(popup->opened, c.offered ? 1 : 0) << c.name;
        }
    }
}

TEST(SessionPopup, DailyRewardOnceFromTheSecondSessionOnTheFirstMenuReport) {
    struct Case { int session; bool exists; int opened; };
    const Case cases[] = {{1, true, 0}, {2, true, 1}, {5, true, 1}, {2, false, 0}};
    for (const Case& c : cases) {
        KitRig rig;
        // Replaces the number that the manager counted when it started, so later sessions can be
        // tested without restarting.
        rig.ads->SessionCount = c.session;
        auto* daily = c.exists ? rig.addPopup<kittest::FakeDailyReward>("Dailyrewardscript") : nullptr;
        rig.ads->RunActions(static_cast<int>(PageType::Menu), 0, 0);
        // The reward is due about a second after the menu report: still closed at 0.9 s, open by
        // 1.1 s. The second report then gets its own 1.1 s and must not open it again.
        rig.runSeconds(0.9);
        if (daily) {
            EXPECT_EQ(daily->opened, 0);
        }
        rig.runSeconds(0.2);
        rig.ads->RunActions(static_cast<int>(PageType::Menu), 0, 0);
        rig.runSeconds(1.1);
        if (daily) {
            EXPECT_EQ(daily->opened, c.opened) << "session " << c.session;
        }
        // In session 2 without a popup the flag stays false, so it records an actual opening and
        // not just a session that was due.
        EXPECT_EQ(rig.ads->Sessionpopupopened, c.opened == 1) << "session " << c.session;
    }
}

TEST(CoinRewards, CreditTheWalletAndThankUnlessAGiftOrASecondVideo) {
    struct Case { RewardType type; bool claimPopup; };
    const Case cases[] = {{RewardType::Coins, true}, {RewardType::DoubleCoins, true},
                          {RewardType::WelcomeGift, false}, {RewardType::WatchVideoAgain, false}};
    for (const Case& c : cases) {
        // A fresh rig for each row keeps the wallet from adding up, so the balance is exactly 40
        // each time, with or without the claim popup.
        KitRig rig;
        auto* claim = rig.addPopup<kittest::FakeCoinsClaim>("CoinsClaimPopHandler");
        IAPCallbacksHandler::AddCoins(40, RewardDescType::Rating, c.type);
        EXPECT_EQ(StoreManager::GetCoins(), 40);
        EXPECT_EQ(claim->opened.size(), c.claimPopup ? 1u : 0u);
    }
}

TEST(CoinRewards, VideoRewardPaysOnlyCoinKindsWhenRewarded) {
    KitRig rig;
    auto* handler = rig.engine.createObject("IAPCallbacksHandler")->add<IAPCallbacksHandler>();
    // The amount and the kind are given when the video is requested, and the callback brings only
    // the result. A failed result leaves them in place, so the following success still pays 30.
    rig.ads->ShowRewardVideo(30, RewardType::Coins);
    handler->VideoRewardCallback(false);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    handler->VideoRewardCallback(true);
    EXPECT_EQ(StoreManager::GetCoins(), 30);
    // A resume reward carries an amount too, but its kind isn't one of coins, so the balance stays
    // at 30 instead of reaching 60.
    rig.ads->ShowRewardVideo(30, RewardType::Resume);
    handler->VideoRewardCallback(true);
    EXPECT_EQ(StoreManager::GetCoins(), 30);
}

class SocialActions : public ::testing::Test {
protected:
    KitRig rig;
    plat::DevicePlugin* plugin = nullptr;
    kittest::FakeCoinsClaim* claim = nullptr;
    void SetUp() override {
        plugin = rig.engine.createObject("Services")->add<plat::DevicePlugin>();
        claim = rig.addPopup<kittest::FakeCoinsClaim>("CoinsClaimPopHandler");
        rig.ads->YoutubeUrl = "https://spinner-arena.example/videos";
        rig.ads->ShareUrl = "https://spinner-arena.example/play";
    }
};

TEST_F(SocialActions, OpenThePageMarkItUsedAndPayTwoSecondsLater) {
    rig.ads->YoutubeSubscribe(75);
    EXPECT_EQ(plugin->openedLinks(), std::vector<std::string>{"https://spinner-arena.example/videos"});
    EXPECT_EQ(plat::Prefs::getString("YoutubeUsed"), "true");
    // The page opens and is marked at once, but the coins arrive at 2 s: none at 1.9 s, 75 at 2.1
    // s.
    rig.runSeconds(1.9);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    rig.runSeconds(0.2);
    EXPECT_EQ(StoreManager::GetCoins(), 75);
    ASSERT_EQ(claim->opened.size(), 1u);
    // The second value of a recorded opening is the reason shown to the player. Subscribing is
    // thanked for as sharing.
    EXPECT_EQ(claim->opened[0].second, RewardDescType::Sharing);
}

TEST_F(SocialActions, ARewardOfZeroOpensAndMarksButPaysNothing) {
    rig.ads->InstagramFollow(0);
    EXPECT_EQ(plat::Prefs::getString("InstagramUsed"), "true");
    // Waits past the two-second payment, so a delayed thank-you for zero coins would be seen.
    rig.runSeconds(3);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_TRUE(claim->opened.empty());
}

TEST_F(SocialActions, ShareGoesThroughThePluginAndAFailedCallPaysNothing) {
    rig.ads->FacebookShare(20);
    EXPECT_EQ(plugin->openedLinks().back(), "https://spinner-arena.example/play");
    // The first share's payment is still pending here and must survive the plugin. The frame lets
    // the destruction take effect before the next share is tried.
    rig.engine.destroy(&plugin->object());
    rig.engine.runFrame();
    // The failure has to leave the call before a payment is scheduled. Otherwise the balance below
    // would be 40.
    EXPECT_THROW(rig.ads->FacebookShare(20), plat::PluginError);
    rig.runSeconds(2.5);
    EXPECT_EQ(StoreManager::GetCoins(), 20);  // only the first share paid
}

TEST(PopupRegistry, LeavesOutTheLastThreeChildrenOfTheKitCanvas) {
    struct Case { std::vector<std::string> popups; };
    const Case cases[] = {{{}}, {{"RatePopHandler"}}, {{"RatePopHandler", "SharePopHandler"}}};
    for (const Case& c : cases) {
        // The canvas is made in the set-up callback so that it is there when the manager collects
        // its popups.
        KitRig rig(true, [&](AdManager& a) { kitCanvas(a, c.popups); });
        std::vector<std::string> names;
        for (const auto& p : rig.ads->Allpopups) names.push_back(p->name());
        EXPECT_EQ(names, c.popups);
        // The popups are created active, so a registry with at least one entry reports an active
        // popup until everything is closed. With none, only the three overlays exist, and they
        // must not count.
        EXPECT_EQ(AdManager::Checkanyactivepopupmethod(), !c.popups.empty());
        AdManager::CloseAllactivepopups();
        EXPECT_FALSE(AdManager::Checkanyactivepopupmethod());
        for (const auto& p : rig.ads->Allpopups) EXPECT_FALSE(p->activeSelf());
    }
}

}  // namespace
