// The ad manager's core: session counting, interstitial pacing (start delay, gap, first
// session with adverts), the round-robin rotation, the early request, the page reports and the
// menu advert gate.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/store/Prefs.h"
#include "platform/core/Time.h"
#include "services/AllAdsHandler.h"
#include "services/KitTestRig.h"

using services::AdManager;
using services::PageType;
using services::pageTypeName;

namespace {

using kittest::KitRig;
using kittest::countLines;

// An interstitial was counted when ShowAd moved LastAdShownTime to the clock.
bool showAdCounts(AdManager& ads) {
    // The test compares clock values, so a second interstitial at the same clock time as the first
    // would look uncounted. Tests without a gap therefore run a frame between calls.
    const float before = ads.LastAdShownTime;
    ads.ShowAd();
    return ads.LastAdShownTime != before;
}

TEST(AdManagerStart, CountsTheSessionAndStartsTheRotationAtTheFirstUsableSlot) {
    KitRig rig;
    EXPECT_EQ(rig.ads->SessionCount, 1);
    EXPECT_EQ(plat::Prefs::getInt("SessionCount"), 1);
    EXPECT_EQ(rig.ads->object().name(), "AdManager");
    EXPECT_EQ(rig.ads->adIndexAtRAdsList(), 0);
    EXPECT_EQ(rig.ads->adIndexAtVideoRAdsList(), 0);
    // The last interstitial is dated before the clock's zero, so the gap does not hold back the
    // first one; the start delay does that.
    EXPECT_FLOAT_EQ(rig.ads->LastAdShownTime, -90.0f);
    EXPECT_EQ(AdManager::instance, rig.ads);
}

TEST(AdManagerPacing, NoInterstitialBeforeTheStartDelayEvenWithTheGapPassed) {
    KitRig rig;
    const auto seq = plat::log::nextSeq();
    EXPECT_FALSE(showAdCounts(*rig.ads));
    EXPECT_EQ(countLines(seq, "------- Wait for addelay or Ads Not Activated"), 1);
    // The start delay is 60 s: at about 59.5 s the call is still refused, and 0.6 s later it
    // counts. The clock is asserted in between, so that a rig running slow is not mistaken for a
    // pacing error.
    rig.runSeconds(59.5);
    EXPECT_FALSE(showAdCounts(*rig.ads));
    rig.runSeconds(0.6);
    ASSERT_GE(plat::Time::time(), 60.0);
    EXPECT_TRUE(showAdCounts(*rig.ads));
    EXPECT_FLOAT_EQ(rig.ads->LastAdShownTime, static_cast<float>(plat::Time::time()));
    EXPECT_EQ(rig.ads->adIndexAtRAdsList(), 1);
}

TEST(AdManagerPacing, TwoInterstitialsAreAtLeastTheGapApart) {
    KitRig rig(true, [](AdManager& a) {
        a.AdStartdelay = 0;
        a.AdDelay = 10;
    });
    EXPECT_TRUE(showAdCounts(*rig.ads));
    const float first = rig.ads->LastAdShownTime;
    // A refused call must not move LastAdShownTime, or asking often would push the next
    // interstitial away for ever. At 9.9 s the 10 s gap still holds, at 10.1 s it has passed.
    rig.runSeconds(9.9);
    EXPECT_FALSE(showAdCounts(*rig.ads));
    EXPECT_FLOAT_EQ(rig.ads->LastAdShownTime, first);
    rig.runSeconds(0.2);
    EXPECT_TRUE(showAdCounts(*rig.ads));
}

// Both the interstitial and the early request wait for the first session with adverts: none in
// the session before it, due in it and after. A session count that is not stored reads as 1.
TEST(AdManagerPacing, AdvertsBeginExactlyFromTheFirstSessionWithAdverts) {
    struct Case { int startFrom; int session; bool due; };  // session 0: the key is absent
    const Case cases[] = {{1, 1, true}, {1, 0, true},  {2, 0, false}, {2, 1, false}, {2, 2, true},
                          {2, 3, true}, {3, 2, false}, {3, 3, true},  {7, 6, false}, {7, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.startFrom) + " in session " + std::to_string(c.session));
        KitRig rig(true, [&](AdManager& a) {
            a.AdStartdelay = 0;
            a.AdsStartFromSession = c.startFrom;
        });
        rig.engine.createObject("AllAdsHandler")->add<services::AllAdsHandler>();
        rig.frames(1);
        // The rig has already counted one session at its start, so the case rewrites the stored
        // key instead. ShowAd reads it again, which the check of SessionCount below confirms; with
        // the key absent it reads 1, enough for "from 1" but not for "from 2".
        if (c.session == 0) plat::Prefs::deleteKey("SessionCount");
        else plat::Prefs::setInt("SessionCount", c.session);
        EXPECT_EQ(showAdCounts(*rig.ads), c.due);
        EXPECT_EQ(rig.ads->SessionCount, c.session == 0 ? 1 : c.session);
        // The early request reaches the network step (which clears the bridge's failure mark)
        // only in a session with adverts.
        services::AllAdsHandler::instance->RequestNextAdInFail = 1;
        // RequestAdWithDelay is called directly, without RequestAd's wait, so its effect on the
        // mark can be read on the next line.
        rig.ads->RequestAdWithDelay();
        EXPECT_EQ(services::AllAdsHandler::instance->RequestNextAdInFail, c.due ? 0 : 1);
    }
}

TEST(AdManagerRotation, WalksTheListRoundRobinSkippingEmptySlots) {
    struct Case { std::vector<std::string> list; std::vector<int> indices; };
    const Case cases[] = {
        {{"1", "2", "3"}, {0, 1, 2, 0, 1}},
        {{"0", "2", "0"}, {1, 1, 1}},
        {{"0", "0", "0"}, {2, 2, 2}},   // one lap, then it stops on an empty slot
        {{"3", "0", "1", "0"}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        KitRig rig(true, [](AdManager& a) {
            a.AdStartdelay = 0;
            a.AdDelay = 0;
        });
        // "0" marks an empty slot. In {"3", "0", "1", "0"} the walk starts at 0, passes 1 to reach
        // 2, then passes 3 and wraps to 0. With only "0" entries the index rests at 2, and the
        // call still counts as an interstitial.
        rig.ads->SetAdsList(c.list, {}, false);
        std::vector<int> used;
        for (size_t i = 0; i < c.indices.size(); ++i) {
            used.push_back(rig.ads->adIndexAtRAdsList());
            EXPECT_TRUE(showAdCounts(*rig.ads));
            // The frame moves the clock on, so the next counted call gives LastAdShownTime a new
            // value and showAdCounts can see it.
            rig.frames(1);
        }
        EXPECT_EQ(used, c.indices) << "list of " << c.list.size();
    }
}

TEST(AdManagerRotation, NamesTheNetworkOfEachCountedInterstitial) {
    KitRig rig(true, [](AdManager& a) {
        a.AdStartdelay = 0;
        a.AdDelay = 0;
    });
    const auto seq = plat::log::nextSeq();
    // Three calls make one lap of the list, so each code comes up once. An index stuck on the
    // first slot would write the first line three times and the second not at all.
    for (int i = 0; i < 3; ++i) {  // codes 1, 2, 3
        rig.ads->ShowAd();
        rig.frames(1);
    }
    EXPECT_EQ(countLines(seq, "----- Show Admobe Interstitial Ad"), 1);
    EXPECT_EQ(countLines(seq, "----- Show FB Interstitial Ad"), 1);
}

TEST(AdManagerRotation, AnEmptyListNeverCountsAnInterstitial) {
    KitRig rig(true, [](AdManager& a) {
        a.AdStartdelay = 0;
        a.RotationAdsList.clear();
    });
    // With no slots there is nothing to walk to: the index stays 0 and ShowAd has to return
    // without touching LastAdShownTime, although the start delay is 0.
    EXPECT_EQ(rig.ads->adIndexAtRAdsList(), 0);
    EXPECT_FALSE(showAdCounts(*rig.ads));
}

TEST(AdManagerRotation, ABadEntryStopsTheRefillAndKeepsTheIndices) {
    KitRig rig(true, [](AdManager& a) { a.AdStartdelay = 0; a.AdDelay = 0; });
    ASSERT_TRUE(showAdCounts(*rig.ads));  // index 0 -> 1
    // Entries are converted one at a time into the list already cleared: "2" is stored, "x3"
    // throws and "1" is never reached. The exception also comes before the index is set again, so
    // it keeps the 1 from the interstitial above.
    EXPECT_THROW(rig.ads->SetAdsList({"2", "x3", "1"}, {}, false), std::invalid_argument);
    EXPECT_EQ(rig.ads->RotationAdsList, std::vector<int>{2});
    EXPECT_EQ(rig.ads->adIndexAtRAdsList(), 1);
    // An absent list leaves its rotation as it was.
    rig.ads->SetAdsList({}, {"0", "3"}, false);
    EXPECT_EQ(rig.ads->RotationAdsList, std::vector<int>{2});
    EXPECT_EQ(rig.ads->RotationVideoAdsList, (std::vector<int>{0, 3}));
    // A list that does arrive has its index set to its first usable slot: slot 0 holds "0", so the
    // video rotation starts at 1.
    EXPECT_EQ(rig.ads->adIndexAtVideoRAdsList(), 1);
}

TEST(AdManagerRequest, WaitsHalfTheRemainingGapAfterAnInterstitial) {
    KitRig rig(true, [](AdManager& a) {
        a.AdStartdelay = 0;
        a.AdDelay = 10;
    });
    ASSERT_TRUE(showAdCounts(*rig.ads));
    const auto seq = plat::log::nextSeq();
    rig.ads->RequestAd();
    EXPECT_TRUE(rig.ads->isInvoking("RequestAdWithDelay"));
    const std::string line = "--- Request AdWith Delay SessionCount=1::AdsStartFromSession=1";
    // The interstitial has just been counted, so the whole 10 s gap remains and the request is due
    // after 5 s: not yet at 4.9 s, made at 5.1 s.
    rig.runSeconds(4.9);
    EXPECT_EQ(countLines(seq, line), 0);
    rig.runSeconds(0.2);
    EXPECT_EQ(countLines(seq, line), 1);
}

TEST(AdManagerRequest, AskingAgainReplacesThePendingRequest) {
    KitRig rig(true, [](AdManager& a) { a.AdStartdelay = 0; a.AdDelay = 10; });
    ASSERT_TRUE(showAdCounts(*rig.ads));
    const auto seq = plat::log::nextSeq();
    rig.ads->RequestAd();
    rig.runSeconds(1);
    // After 1 s the remaining gap is 9 s, so the new request is due at 5.5 s in place of the first
    // one at 5 s. Running on to 12 s would show a second line if both were still pending.
    rig.ads->RequestAd();  // now 4.5 s away
    rig.runSeconds(11);
    EXPECT_EQ(countLines(seq, "--- Request AdWith Delay SessionCount=1::AdsStartFromSession=1"), 1);
}

// Each way a request comes about is run twice on the same setup: online it reaches the network
// step, offline the request is asked for but never made, neither at once nor later.
TEST(AdManagerRequest, OfflineARequestThatWouldBeMadeIsNeverMade) {
    struct Case {
        const char* name;
        std::function<void(KitRig&)> ask;
        // An upper bound. The delayed cases add one frame of 1/60 s, because a delayed call runs
        // in the first frame at or after its due time.
        double onlineWithin;  // seconds until the request is made online
    };
    const Case cases[] = {
        // The gap since the start has passed: the request goes out at once.
        {"due at once", [](KitRig& r) { r.ads->RequestAd(); }, 0.0},
        // Right after an interstitial the request waits half the 10 s gap.
        {"pending after an interstitial",
         [](KitRig& r) {
             // A failed ASSERT here returns from the lambda only, not from the test; the request
             // is then not asked for and the count of RequestAd lines below fails too.
             ASSERT_TRUE(showAdCounts(*r.ads));
             r.ads->RequestAd();
         },
         5.0 + 1.0 / 60.0},
        // The in-game report asks for it after AdCallDelay.
        {"from the in-game report", [](KitRig& r) { r.ads->RunActions(static_cast<int>(PageType::InGame), 1, 0); },
         0.5 + 1.0 / 60.0},
    };
    const std::string made = "--- Request AdWith Delay SessionCount=1::AdsStartFromSession=1";
    for (const Case& c : cases) {
        for (const bool online : {true, false}) {
            KitRig rig(online, [](AdManager& a) { a.AdStartdelay = 0; a.AdDelay = 10; });
            const auto seq = plat::log::nextSeq();
            c.ask(rig);
            // Offline this waits the full 30 s, far beyond the longest online wait of about 5 s,
            // so a request that was only postponed would still be caught.
            const auto took = rig.secondsUntil([&] { return countLines(seq, made) > 0; }, 30.0);
            // RequestAd writes its own line in both modes. That proves the offline run did ask, so
            // the silence afterwards comes from the network state and not from a call that never
            // happened.
            EXPECT_EQ(countLines(seq, "-------AdManager RequestAd"), 1) << c.name << (online ? " online" : " offline");
            if (online) {
                EXPECT_TRUE(took.has_value()) << c.name;
                // A missing time becomes 1e9 and fails the bound, where reading an empty optional
                // with value() would throw and end the test.
                EXPECT_LE(took.value_or(1e9), c.onlineWithin + 1e-6) << c.name;
                EXPECT_EQ(countLines(seq, made), 1) << c.name;
            } else {
                EXPECT_FALSE(took.has_value()) << c.name << " offline made the request after " << took.value_or(0);
                // No call may stay scheduled either, since it could go out later once the network
                // is back.
                EXPECT_FALSE(rig.ads->isInvoking("RequestAdWithDelay")) << c.name;
            }
        }
    }
}

TEST(AdManagerReports, EachPageTypeSchedulesWhatItsTablesSay) {
    struct Case { PageType page; const char* line; double after; };
    const Case cases[] = {
        {PageType::InGame, "-------AdManager RequestAd", 0.5},
        {PageType::LC, "------------ Show Ad ----------- AdIndexAtRAdsList=0", 1.0},
        {PageType::LF, "------------ Show Ad ----------- AdIndexAtRAdsList=0", 1.0},
    };
    for (const Case& c : cases) {
        // The default rig keeps its 60 s start delay, so no interstitial can count within the
        // first second or so. The "Show Ad" line therefore marks the call of ShowAd, which is all
        // this test times.
        KitRig rig;
        const auto seq = plat::log::nextSeq();
        rig.ads->RunActions(static_cast<int>(c.page), 1, 0);
        // The two checks lie 0.05 s either side of the expected moment, so a call that comes early
        // fails the first and one that comes late fails the second.
        rig.runSeconds(c.after - 0.05);
        EXPECT_EQ(countLines(seq, c.line), 0) << pageTypeName(c.page);
        rig.runSeconds(0.1);
        EXPECT_EQ(countLines(seq, c.line), 1) << pageTypeName(c.page);
    }
}

// Every page that paces an interstitial waits its own delay, whatever it is set to. The delays
// differ from the shipped ones and from each other, so a page waiting another page's delay, or a
// multiple of its own, misses the moment.
TEST(AdManagerReports, EachPageWaitsExactlyItsOwnDelay) {
    // The case holds a pointer to the delay's member, so the expected wait is read from the same
    // field the ad manager uses and cannot drift from the values set below.
    struct Case { PageType page; float AdManager::*delay; const char* line; };
    const Case cases[] = {
        {PageType::LvlSelection, &AdManager::LsAdDelay, "------------ Show Ad ----------- AdIndexAtRAdsList=0"},
        {PageType::Upgrade, &AdManager::UpgradeAdDelay, "------------ Show Ad ----------- AdIndexAtRAdsList=0"},
        {PageType::LC, &AdManager::LcAdDelay, "------------ Show Ad ----------- AdIndexAtRAdsList=0"},
        {PageType::LF, &AdManager::LfAdDelay, "------------ Show Ad ----------- AdIndexAtRAdsList=0"},
        {PageType::PreLF, &AdManager::PreLfAdDelay, "------------ Show Ad ----------- AdIndexAtRAdsList=0"},
        {PageType::InGame, &AdManager::AdCallDelay, "-------AdManager RequestAd"},
    };
    const auto setDelays = [](AdManager& a) {
        // The earliest interstitial is due after 1.25 s, so the start delay has to be off for it
        // to count.
        a.AdStartdelay = 0;
        a.AdInPages = {1, 2, 3, 4, 5, 6};  // every page shows one
        a.LsAdDelay = 1.25f;
        a.UpgradeAdDelay = 2.0f;
        a.LcAdDelay = 2.75f;
        a.LfAdDelay = 3.5f;
        a.PreLfAdDelay = 4.25f;
        a.AdCallDelay = 0.75f;
    };
    const double frame = 1.0 / 60.0;
    for (const Case& c : cases) {
        KitRig rig(true, setDelays);
        const double delay = static_cast<double>(rig.ads->*c.delay);
        const float before = rig.ads->LastAdShownTime;
        const double reportedAt = plat::Time::time();
        const auto seq = plat::log::nextSeq();
        rig.ads->RunActions(static_cast<int>(c.page), 3, 0);
        const auto took = rig.secondsUntil([&] { return countLines(seq, c.line) > 0; }, delay + 1.0);
        // A page that never gets there is recorded and skipped, which keeps the empty optional
        // from being read below and still lets the remaining pages run.
        if (!took) {
            ADD_FAILURE() << pageTypeName(c.page) << " reached no advert within its delay and a second";
            continue;
        }
        // The call may not come before the delay and must come within one frame after it: for 1.25
        // s that means between 1.25 and about 1.267 s. The 1e-6 only absorbs rounding.
        EXPECT_GE(*took, delay - 1e-6) << pageTypeName(c.page);
        EXPECT_LE(*took, delay + frame + 1e-6) << pageTypeName(c.page);
        // The in-game page asks for an advert to be requested and shows none, so it has no
        // interstitial time to compare.
        if (c.page != PageType::InGame) {
            // The interstitial was counted at that moment, and only once.
            EXPECT_NE(rig.ads->LastAdShownTime, before) << pageTypeName(c.page);
            EXPECT_NEAR(rig.ads->LastAdShownTime, reportedAt + *took, 1e-4) << pageTypeName(c.page);
            // Five more seconds outlast the longest delay, 4.25 s, so a second call scheduled by
            // the same report would show up in the count.
            rig.runSeconds(5);
            EXPECT_EQ(countLines(seq, c.line), 1) << pageTypeName(c.page);
        }
    }
}

TEST(AdManagerReports, TheReportLineNamesThePageAndThePreviousPageName) {
    KitRig rig;
    const auto seq = plat::log::nextSeq();
    // The line is written before the page name changes. The first report therefore ends in an
    // empty name and sets "Complete"; the second prints "Complete" and leaves "Fail" behind.
    rig.ads->RunActions(static_cast<int>(PageType::LC), 4, 0);
    rig.ads->RunActions(static_cast<int>(PageType::LF), 5, 0);
    EXPECT_EQ(countLines(seq, "----- RunActions pageType=LC Currentlevelnumber4::CurrentPageName"), 1);
    EXPECT_EQ(countLines(seq, "----- RunActions pageType=LF Currentlevelnumber5::CurrentPageNameComplete"), 1);
    EXPECT_EQ(rig.ads->CurrentPageName, "Fail");
}

TEST(AdManagerReports, PauseAndPreFailTransitionsOnlyWriteTheReportLine) {
    for (PageType page : {PageType::PLFToLF, PageType::PLFToGame, PageType::PauseReset}) {
        KitRig rig;
        const auto seq = plat::log::nextSeq();
        rig.ads->RunActions(static_cast<int>(page), 2, 0);
        EXPECT_FALSE(rig.ads->isInvoking("ShowAd"));
        EXPECT_FALSE(rig.ads->isInvoking("RequestAd"));
        // Every line since the mark is fetched, not just those that match, so any extra action
        // that logs something breaks the count of one.
        const auto lines = plat::log::since(seq);
        ASSERT_EQ(lines.size(), 1u) << pageTypeName(page);
        // Searching backwards from position 0 can match only at the start of the text, so this
        // checks the line's prefix.
        EXPECT_EQ(lines[0].text.rfind("----- RunActions pageType=", 0), 0u);
        EXPECT_EQ(rig.ads->CurrentPageName, "");
    }
}

class MenuAdGate : public ::testing::Test {
protected:
    // The rig has to be declared before the page, because members are initialised in order and the
    // page is added through the rig. Each test gets a new fixture, so the record of pages already
    // opened starts empty.
    KitRig rig;
    kittest::FakeMenuAdPage* page = rig.addPopup<kittest::FakeMenuAdPage>("MenuAdPageHandler");
    void report(PageType p) { rig.ads->RunActions(static_cast<int>(p), 1, 0); }
};

TEST_F(MenuAdGate, NeverOpensWhileNoPictureIsChosen) {
    // A picture is listed, but SetCurrentMenuAdIndex has not been called. The report must open
    // nothing and must not mark the menu as done either, or the one opening of the run would be
    // lost.
    rig.ads->MenuAdTextures = {"menuad/1"};
    report(PageType::Menu);
    EXPECT_TRUE(page->shown.empty());
    EXPECT_FALSE(rig.ads->isMenuAdOpenedIn(PageType::Menu));
}

TEST_F(MenuAdGate, OpensOncePerRunOnTheMenuWithThePictureChosen) {
    rig.ads->MenuAdTextures = {"menuad/1", "menuad/2"};
    rig.ads->SetCurrentMenuAdIndex();
    report(PageType::Menu);
    // The second report finds the menu already marked as opened and stops there, although another
    // picture is listed.
    report(PageType::Menu);
    EXPECT_EQ(page->shown, std::vector<std::string>{"menuad/1"});
}

TEST_F(MenuAdGate, OpensEveryTimeWhenNotLimitedToOnce) {
    rig.ads->IsMenuAdOnlyOnce = 0;
    rig.ads->MenuAdTextures = {"menuad/1"};
    rig.ads->SetCurrentMenuAdIndex();
    report(PageType::Menu);
    report(PageType::Menu);
    EXPECT_EQ(page->shown.size(), 2u);
}

TEST_F(MenuAdGate, PagesWhoseTableEntryIsOffOrPictureMissingOpenNothing) {
    rig.ads->MenuAdTextures = {"menuad/1", ""};
    // This picks the valid picture at index 0, so for the next three reports only the page table
    // can be what keeps the advert shut.
    rig.ads->SetCurrentMenuAdIndex();
    report(PageType::LvlSelection);
    report(PageType::Upgrade);
    report(PageType::LCPage);
    EXPECT_TRUE(page->shown.empty());
    // The index is written directly because SetCurrentMenuAdIndex passes over empty entries and
    // would not stop on this one.
    rig.ads->CurrentMenuAdIndex = 1;  // a missing picture
    report(PageType::Menu);
    EXPECT_TRUE(page->shown.empty());
}

TEST_F(MenuAdGate, EndPagesOpenAtMostOnceEvenWhenNotLimited) {
    rig.ads->IsMenuAdOnlyOnce = 0;
    // The last two entries switch on the level-complete and level-failed pages. Three reports open
    // two adverts: the repeated LCPage is refused even though the once-only setting is off, while
    // LFPage keeps a mark of its own.
    rig.ads->MenuAdInPages = {0, 0, 0, 1, 1};
    rig.ads->MenuAdTextures = {"menuad/1"};
    rig.ads->SetCurrentMenuAdIndex();
    report(PageType::LCPage);
    report(PageType::LCPage);
    report(PageType::LFPage);
    EXPECT_EQ(page->shown.size(), 2u);
    EXPECT_TRUE(rig.ads->isMenuAdOpenedIn(PageType::LCPage));
    EXPECT_TRUE(rig.ads->isMenuAdOpenedIn(PageType::LFPage));
}

TEST(AdManagerMenuAdIndex, SkipsMissingPicturesAndWraps) {
    KitRig rig;
    rig.ads->MenuAdTextures = {"a", "", "c"};
    rig.ads->CurrentMenuAdIndex = 0;
    const auto seq = plat::log::nextSeq();
    // The search starts after the current index: 1 is empty and logs one line, 2 is taken. The
    // next call wraps from 2 to 0.
    rig.ads->SetCurrentMenuAdIndex();
    EXPECT_EQ(rig.ads->CurrentMenuAdIndex, 2);
    EXPECT_EQ(countLines(seq, "MenuAdTexture null"), 1);
    rig.ads->SetCurrentMenuAdIndex();
    EXPECT_EQ(rig.ads->CurrentMenuAdIndex, 0);
    rig.ads->MenuAdTextures = {"", ""};
    // With no usable picture the search has to end by itself; it leaves the index at 0, still
    // inside the list.
    rig.ads->SetCurrentMenuAdIndex();
    EXPECT_EQ(rig.ads->CurrentMenuAdIndex, 0);
}

}  // namespace
