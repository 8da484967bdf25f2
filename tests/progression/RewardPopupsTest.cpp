// The reward popups with the ad manager that opens them: the daily reward once per run with
// its looks in turn across runs, its buttons revealed after 3 s of visible time (not counting
// the menu advert page), 500 coins for the claim and 1000 for a watched video; the video offer
// walking its list, skipping unlocked spinners, and its check's continuation running once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "../services/KitTestRig.h"
#include "app/scenes/InGameSettings.h"
#include "app/scenes/MenuSettings.h"
#include "app/scenes/RewardPopups.h"
#include "platform/core/Build.h"
#include "platform/store/Prefs.h"
#include "progression/Dailyrewardscript.h"
#include "progression/Watchvideoupgradescript.h"
#include "settings/StoreManager.h"

using progression::Dailyrewardscript;
using progression::Watchvideoupgradescript;
using settings::StoreManager;

namespace {

using kittest::KitRig;

// The kit with one of the reward popups laid out on a canvas, as its scene builds it.
struct PopupRig : KitRig {
    // The layout runs between beginBuild and endBuild, so the whole popup exists before the first
    // frame. The kit starts online and with no changes to the ad manager's settings; a derived rig
    // makes its changes afterwards.
    explicit PopupRig(const std::function<void(plat::Engine&, plat::SceneObject*)>& layout,
                      plat::EngineConfig engineConfig = {})
        : KitRig(true, {}, std::move(engineConfig)) {
        engine.beginBuild();
        layout(engine, build::canvas(engine, "Canvas", 0));
        engine.endBuild();
        frames(1);
    }
    // False covers an object that does not exist, one that is inactive and one under an inactive
    // parent, so a test that expects false needs another check to show that the name is right.
    bool shown(const std::string& name) {
        plat::SceneObject* o = engine.find(name);
        return o && o->activeInHierarchy();
    }
    // Object names count from 1 and looks from 0: a visible "Rewardpopuptype3" gives 2. The result
    // is -1 when none of the three is visible.
    int shownLook() {
        for (int i = 1; i <= 3; ++i)
            if (shown("Rewardpopuptype" + std::to_string(i))) return i - 1;
        return -1;
    }
};

struct DailyRig : PopupRig {
    explicit DailyRig(plat::EngineConfig config = {})
        : PopupRig(
              [](plat::Engine& e, plat::SceneObject* canvas) {
                  scenes::buildDailyReward(e, canvas, scenes::MenuSettings{}.dailyRewardLooks);
              },
              std::move(config)) {
        // The popup stays shut in the first session, so the rig moves on to the second. This comes
        // after the base rig's frame and replaces the count made at start.
        ads->SessionCount = 2;
    }
    bool buttonsShown() {
        return shown("ClaimRewardbuttonfunction") && shown("Watchvideorewardbuttonfunction");
    }
};

TEST(Dailyrewardscript, OpensOncePerRunWithItsLooksInTurnAcrossRuns) {
    // The folder outlives the loop while each pass builds a new engine on it. The stored look
    // therefore carries from run to run, 0, 1, 2 and back to 0, while the ad manager's
    // once-per-run flag starts afresh.
    testutil::TempFolder data;
    const int expected[] = {0, 1, 2, 0};
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        DailyRig rig(plat::EngineConfig{.dataDir = data.str()});
        EXPECT_FALSE(rig.shown("Dailyrewardscript"));
        rig.ads->Opensessionbasedpopups();
        EXPECT_TRUE(rig.shown("Dailyrewardscript"));
        EXPECT_EQ(rig.shownLook(), expected[run]);
        EXPECT_TRUE(rig.ads->Sessionpopupopened);
        // Claiming closes the popup first; otherwise the last check would see the popup from the
        // first call and could not tell whether the second one opened it again.
        Dailyrewardscript::Obj->ClaimRewardbuttonfunction();
        rig.ads->Opensessionbasedpopups();
        EXPECT_FALSE(rig.shown("Dailyrewardscript")) << "once per run";
    }
}

TEST(Dailyrewardscript, NoPopupInTheFirstSession) {
    DailyRig rig;
    rig.ads->SessionCount = 1;
    rig.ads->Opensessionbasedpopups();
    EXPECT_FALSE(rig.shown("Dailyrewardscript"));
}

TEST(Dailyrewardscript, AStoredLookThatIsNotOneOfTheLooksShowsTheFirst) {
    // The looks are 0 to 2, so 3 is the first value past the end, 17 lies far past it and -1
    // before the start.
    for (int stored : {3, 17, -1}) {
        SCOPED_TRACE(stored);
        plat::EngineConfig config;
        testutil::TempFolder data;
        config.dataDir = data.str();
        {
            // The inner block ends this engine before the rig creates its own on the same folder,
            // so the value reaches the rig only through the stored preferences.
            plat::Engine writer(config);
            plat::Prefs::setInt("Dailyrewardpopup", stored);
        }
        DailyRig rig(config);
        rig.ads->Opensessionbasedpopups();
        EXPECT_EQ(rig.shownLook(), 0);
        // Look 0 was shown, so the next run's look is 1: the bad value is replaced, not counted on
        // from. The default of -9 makes a missing key fail here.
        EXPECT_EQ(plat::Prefs::getInt("Dailyrewardpopup", -9), 1);
    }
}

TEST(Dailyrewardscript, ButtonsAppearAfterThreeSecondsOfVisibleTimeNotCountingTheMenuAdvert) {
    DailyRig rig;
    rig.ads->Opensessionbasedpopups();
    EXPECT_FALSE(rig.buttonsShown());
    // Visible time adds up to 1.0 + 1.9 = 2.9 s at the last check for hidden buttons and 3.05 s
    // when they must show. The 10 s under the advert would have revealed them long before if they
    // counted.
    rig.runSeconds(1.0);
    rig.ads->IsMenuadloaded = true;  // the menu advert page covers the popup
    rig.runSeconds(10.0);
    EXPECT_FALSE(rig.buttonsShown());
    rig.ads->IsMenuadloaded = false;
    rig.runSeconds(1.9);
    EXPECT_FALSE(rig.buttonsShown());
    rig.runSeconds(0.15);
    EXPECT_TRUE(rig.buttonsShown());
    // The buttons grow in after they become active, so their scale is read only once half a second
    // has passed.
    rig.runSeconds(0.5);
    EXPECT_NEAR(rig.engine.find("ClaimRewardbuttonfunction")->localScale().x, 1, 1e-3) << "grown in";
}

TEST(Dailyrewardscript, ClaimPays500AndAWatchedVideo1000BothClosing) {
    struct Case { const char* how; int coins; bool closes; };
    const Case cases[] = {{"claim", 500, true}, {"watched", 1000, true}, {"not watched", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A new rig for each case starts without coins, so the balance afterwards is exactly what
        // the popup paid.
        DailyRig rig;
        rig.ads->Opensessionbasedpopups();
        rig.runSeconds(3.1);
        const std::string how = c.how;
        // The video's result is handed straight to CheckRewardData, so no advert has to play. An
        // unwatched video pays nothing and leaves the popup open for another choice.
        if (how == "claim") Dailyrewardscript::Obj->ClaimRewardbuttonfunction();
        else Dailyrewardscript::Obj->CheckRewardData(how == "watched");
        EXPECT_EQ(StoreManager::GetCoins(), c.coins);
        EXPECT_EQ(rig.shown("Dailyrewardscript"), !c.closes);
    }
}

// --- the video offer -----------------------------------------------------------------------------

// The offer with spinners 5, 10 and 13 (keys "s4", "s9", "s12") listed after match 3.
struct OfferRig : PopupRig {
    OfferRig()
        : PopupRig([](plat::Engine& e, plat::SceneObject* canvas) {
              scenes::buildVideoOffer(e, canvas, scenes::InGameSettings{}.videoOfferLooks, {5, 10, 13});
          }) {
        // Only match 3 leads to an offer. The numbers in the list are spinner numbers, while
        // positions are indices 0 to 2 into that list: spinner 10 is position 1 and its key is
        // "s9".
        ads->Watchvideoupgradelevelcomplete = {3};
    }
    int continued = 0;
    // The continuation stands for whatever follows the match page. Counting its calls shows both
    // that it waits for an open offer and that it is not run twice.
    void leaveMatchPage(int level = 3) {
        ads->CheckUpgradeUnlockPopup(level, [this] { ++continued; });
    }
    // The stored value is where the next search begins, not the position on offer now; -1 means
    // that nothing has been stored yet.
    int position() { return plat::Prefs::getInt("CurrentUpgradeIndex", -1); }
};

TEST(Watchvideoupgradescript, WalksTheListSkippingUnlockedSpinnersAndRemembersItsPlace) {
    OfferRig rig;
    // With spinner 5 unlocked the walk passes position 0 and offers position 1, then stores 2. The
    // second visit starts there, offers spinner 13 and stores 0, since 3 is past the end of the
    // list.
    plat::Prefs::setString("s4", "true");
    rig.leaveMatchPage();
    ASSERT_TRUE(rig.shown("Watchvideoupgradescript"));
    EXPECT_EQ(Watchvideoupgradescript::Obj->offeredPosition(), 1);
    EXPECT_TRUE(rig.shown("Fidget10"));
    EXPECT_FALSE(rig.shown("Fidget5"));
    EXPECT_FALSE(rig.shown("Fidget13"));
    EXPECT_EQ(rig.position(), 2);
    EXPECT_EQ(rig.continued, 0) << "the page waits for the offer";
    Watchvideoupgradescript::Obj->Closebuttonfunction();
    EXPECT_EQ(rig.continued, 1);
    EXPECT_FALSE(rig.shown("Watchvideoupgradescript"));

    rig.leaveMatchPage();
    EXPECT_EQ(Watchvideoupgradescript::Obj->offeredPosition(), 2);
    EXPECT_TRUE(rig.shown("Fidget13"));
    EXPECT_EQ(rig.position(), 0) << "the last position wraps round";
    Watchvideoupgradescript::Obj->Closebuttonfunction();
    EXPECT_EQ(rig.continued, 2);
    EXPECT_EQ(plat::Prefs::getString("s12", "false"), "false") << "closing unlocks nothing";
}

TEST(Watchvideoupgradescript, WithNothingLeftToOfferOrAnUnlistedMatchTheContinuationRunsAtOnce) {
    OfferRig rig;
    rig.leaveMatchPage(4);
    EXPECT_EQ(rig.continued, 1);
    EXPECT_FALSE(rig.shown("Watchvideoupgradescript"));
    for (const char* key : {"s4", "s9", "s12"}) plat::Prefs::setString(key, "true");
    // Starting from 1 makes a stray write visible: a walk that stored its place after finding
    // nothing would probably leave another number here.
    plat::Prefs::setInt("CurrentUpgradeIndex", 1);
    rig.leaveMatchPage(3);
    EXPECT_EQ(rig.continued, 2);
    EXPECT_FALSE(rig.shown("Watchvideoupgradescript"));
    EXPECT_EQ(rig.position(), 1) << "nothing stored";
}

TEST(Watchvideoupgradescript, AVideoThatCannotBeShownClosesTheOfferOnceAndUnlocksNothing) {
    OfferRig rig;
    rig.leaveMatchPage();
    rig.runSeconds(3.1);
    EXPECT_TRUE(rig.shown("WatchvideoUpgradebuttonfunction"));
    EXPECT_TRUE(rig.shown("Closebuttonfunction"));
    // The request for a video fails at once, and that path has to close the offer and run the
    // continuation itself. A count of 2 would mean that failing and closing each ran it.
    Watchvideoupgradescript::Obj->WatchvideoUpgradebuttonfunction();  // no ad wrapper in this rig
    EXPECT_EQ(rig.continued, 1);
    EXPECT_FALSE(rig.shown("Watchvideoupgradescript"));
    EXPECT_EQ(plat::Prefs::getString("s4", "false"), "false");
}

TEST(Watchvideoupgradescript, AStoredPositionOutsideTheListStartsAtTheFirst) {
    // The list has positions 0 to 2, so 3 is just past the end, 40 far past it and -2 before it.
    // Each falls back to position 0, after which 1 is stored.
    for (int stored : {3, 40, -2}) {
        SCOPED_TRACE(stored);
        OfferRig rig;
        plat::Prefs::setInt("CurrentUpgradeIndex", stored);
        rig.leaveMatchPage();
        EXPECT_EQ(Watchvideoupgradescript::Obj->offeredPosition(), 0);
        EXPECT_TRUE(rig.shown("Fidget5"));
        EXPECT_EQ(rig.position(), 1);
    }
}

// --- the run's one session popup ---------------------------------------------------------------

// Both popups with the ad manager in a second session, the offer listed after match 3.
struct SessionRig : PopupRig {
    SessionRig()
        : PopupRig([](plat::Engine& e, plat::SceneObject* canvas) {
              scenes::buildDailyReward(e, canvas, scenes::MenuSettings{}.dailyRewardLooks);
              scenes::buildVideoOffer(e, canvas, scenes::InGameSettings{}.videoOfferLooks, {5, 10, 13});
          }) {
        ads->SessionCount = 2;
        ads->Watchvideoupgradelevelcomplete = {3};
    }
    /// The menu's report and the session popup's delay after it.
    void menuReport() {
        ads->RunActions(static_cast<int>(services::PageType::Menu), 1, 0);
        runSeconds(ads->popUpDelayTime() + 0.1);
    }
};

TEST(SharedSessionPopup, AnOfferThatOpenedUsesTheRunsSessionPopup) {
    struct Case {
        const char* what;
        int match;
        bool allUnlocked;
        bool offer;
    };
    const Case cases[] = {
        {"a listed match opens the offer", 3, false, true},
        {"an unlisted match opens nothing", 4, false, false},
        {"nothing left to offer", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionRig rig;
        if (c.allUnlocked)
            for (const char* key : {"s4", "s9", "s12"}) plat::Prefs::setString(key, "true");
        int continued = 0;
        // Only an offer that really opens sets Sessionpopupopened. An unlisted match or a fully
        // unlocked list must leave it clear, or the player would lose the daily reward for
        // nothing.
        rig.ads->CheckUpgradeUnlockPopup(c.match, [&] { ++continued; });
        EXPECT_EQ(rig.shown("Watchvideoupgradescript"), c.offer);
        EXPECT_EQ(rig.ads->Sessionpopupopened, c.offer);
        if (c.offer) Watchvideoupgradescript::Obj->Closebuttonfunction();
        // With an offer the continuation ran on closing, without one during the check itself;
        // either way the count is 1 by now.
        EXPECT_EQ(continued, 1);
        rig.menuReport();
        EXPECT_EQ(rig.shown("Dailyrewardscript"), !c.offer);
        EXPECT_TRUE(rig.ads->Sessionpopupopened);
        // The daily reward is closed before the second report, so the last check sees only what
        // that report opens.
        if (!c.offer) Dailyrewardscript::Obj->ClaimRewardbuttonfunction();
        rig.menuReport();
        EXPECT_FALSE(rig.shown("Dailyrewardscript")) << "one session popup a run";
    }
}

TEST(SharedSessionPopup, TheDailyRewardFirstLeavesTheOfferAfterAListedMatch) {
    SessionRig rig;
    rig.menuReport();
    ASSERT_TRUE(rig.shown("Dailyrewardscript"));
    Dailyrewardscript::Obj->ClaimRewardbuttonfunction();
    int continued = 0;
    // The rule works one way: an opened offer holds back the daily reward, but a daily reward
    // already shown does not hold back the offer.
    rig.ads->CheckUpgradeUnlockPopup(3, [&] { ++continued; });
    EXPECT_TRUE(rig.shown("Watchvideoupgradescript"));
    EXPECT_EQ(continued, 0);
    Watchvideoupgradescript::Obj->Closebuttonfunction();
    EXPECT_EQ(continued, 1);
    rig.menuReport();
    EXPECT_FALSE(rig.shown("Dailyrewardscript"));
}

}  // namespace
