// The social slot's rotation over the networks not yet used and its once-only rewards; the
// reminders scheduled at start; the more-games list's turns; the cross-promotion button; the
// event hook's link check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/DevicePlugin.h"
#include "platform/services/Notifications.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "services/IAPCallbacksHandler.h"
#include "services/Internaladvertisement.h"
#include "services/KitTestRig.h"
#include "services/MoreGamesHandler.h"
#include "services/Notifynow.h"
#include "services/PhpEventHandler.h"
#include "services/SocialBtnsController.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"

namespace SavedKeys = settings::SavedKeys;
using services::SocialBtnsController;

namespace {

// Indexed by network number, in the slot's order: 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram.
// The `used` lists in the rotation table are indexes into this array.
constexpr const char* kUsedKeys[] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

// Fixture for the rotating slot. `SetUp` leaves the slot unbuilt because it chooses its network on
// becoming active: a test first stores the state it wants, then calls `build()`.
class SocialSlot : public ::testing::Test {
protected:
    kittest::KitRig rig;
    // Initialised from `rig`, so it has to stay declared after it.
    plat::DevicePlugin* plugin = rig.engine.createObject("Services")->add<plat::DevicePlugin>();
    SocialBtnsController* slot = nullptr;

    void SetUp() override {
        plat::Prefs::deleteAll();
        rig.engine.createObject("IAPCallbacksHandler")->add<services::IAPCallbacksHandler>();
    }
    // The slot with its four buttons, built as a layout would (it opens when it becomes active).
    void build() {
        rig.engine.beginBuild();
        plat::SceneObject* o = rig.engine.createObject("SocialBtnsController");
        slot = o->add<SocialBtnsController>();
        slot->FacebookBtn = rig.engine.createObject("FacebookBtn", o);
        slot->YoutubeBtn = rig.engine.createObject("YoutubeBtn", o);
        slot->TwitterBtn = rig.engine.createObject("TwitterBtn", o);
        slot->InstagramBtn = rig.engine.createObject("InstagramBtn", o);
        // The same 100 coins for each network, which makes four presses worth 400 in the payment
        // test.
        slot->FBRewardCoins = slot->YoutubeRewardCoins = slot->TwitterRewardCoins = slot->InstagramRewardCoins = 100;
        rig.engine.endBuild();
        rig.frames(1);
    }
    // Turns the slot's optional network index into a name; an empty optional, when no network is
    // left to offer, becomes "none".
    std::string shown() const {
        const auto n = slot->shown();
        return n ? SocialBtnsController::kNetworkNames[static_cast<std::size_t>(*n)] : "none";
    }
};

TEST_F(SocialSlot, ShowsTheFirstUnusedNetworkFromTheStoredOneOn) {
    // The search starts at `stored`, wraps after Instagram and takes the first unused network,
    // then stores that index plus one. From 2 with 1, 2 and 3 used it passes Twitter and
    // Instagram, wraps to Facebook (0) and stores 1. A value outside 0 to 3 starts at 0 and is not
    // reduced modulo 4: 99 would otherwise begin at 3, Instagram, but the case expects YouTube
    // because only Facebook is used. With nothing left, the stored value stays as it was.
    struct Case { const char* why; int stored; std::vector<int> used; const char* shows; int storedAfter; };
    const Case cases[] = {
        {"a fresh start", 0, {}, "Facebook", 1},
        {"after Facebook was shown", 1, {}, "YouTube", 2},
        {"only Facebook unused, from 2", 2, {1, 2, 3}, "Facebook", 1},
        {"a 4 after the last network", 4, {}, "Facebook", 1},
        {"a stored value out of range", 99, {0}, "YouTube", 2},
        {"from Twitter, Twitter used", 2, {2}, "Instagram", 4},
        {"every network used", 1, {0, 1, 2, 3}, "none", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        plat::Prefs::deleteAll();
        // Both the start index and the used marks must be in place before `build()`, whose
        // activation reads them.
        plat::Prefs::setInt("ScocialBtnType", c.stored);
        for (int u : c.used) plat::Prefs::setString(kUsedKeys[u], "true");
        build();
        EXPECT_EQ(shown(), c.shows);
        EXPECT_EQ(plat::Prefs::getInt("ScocialBtnType", -1), c.storedAfter);
        // The slot is removed, and a frame run, so that the next case has only its own slot.
        rig.engine.destroy(&slot->object());
        rig.frames(1);
    }
}

TEST_F(SocialSlot, EachNetworkPaysOnceTwoSecondsAfterItsPressThenTheNextShows) {
    kittest::FakeCoinsClaim* claim = rig.addPopup<kittest::FakeCoinsClaim>("CoinsClaimPopHandler");
    rig.ads->FacebookUrl = "https://spinner-arena.example/community";
    build();
    // Payments are measured from this balance, so the test does not depend on what a fresh store
    // starts with.
    const int coins = settings::StoreManager::GetCoins();
    const std::vector<std::string> order{"Facebook", "YouTube", "Twitter", "Instagram"};
    for (const std::string& network : order) {
        // No frame runs between presses: each press must mark its network and move the slot on at
        // once. The four payments are therefore all pending together.
        ASSERT_EQ(shown(), network);
        if (network == "Facebook") slot->FacebookBtnClick();
        else if (network == "YouTube") slot->YoutubeBtnClick();
        else if (network == "Twitter") slot->TwitterBtnClick();
        else slot->InstagramBtnClick();
    }
    EXPECT_EQ(shown(), "none");
    // Checks at 1.9 s and 2.1 s enclose the 2 s delay; at the second, all four payments have
    // arrived, 4 × 100 = 400.
    rig.runSeconds(1.9);
    EXPECT_EQ(settings::StoreManager::GetCoins(), coins);
    rig.runSeconds(0.2);
    EXPECT_EQ(settings::StoreManager::GetCoins(), coins + 400);
    // One claim for each network; payments falling due together are not merged into one popup.
    EXPECT_EQ(claim->opened.size(), 4u);
    for (const char* key : kUsedKeys) EXPECT_EQ(plat::Prefs::getString(key, "false"), "true") << key;
    // Reopened, the slot offers nothing more to earn.
    slot->Close();
    slot->Open();
    EXPECT_EQ(shown(), "none");
    // Longer than the 2 s delay, so a payment started by reopening would have reached the balance
    // by the check below.
    rig.runSeconds(3);
    EXPECT_EQ(settings::StoreManager::GetCoins(), coins + 400);
}

// Fixture for the reminders: `service` holds the schedule, and `start` plays one launch of the
// game against it. A test stores its keys before calling `start`.
class Reminders : public ::testing::Test {
protected:
    kittest::KitRig rig;
    plat::Notifications* service = rig.engine.createObject("Services")->add<plat::Notifications>();

    void SetUp() override { plat::Prefs::deleteAll(); }
    // Builds a fresh `Notifynow` with the given texts and returns the schedule straight after
    // `endBuild`, without running a frame, so scheduling has to be complete by then.
    std::vector<plat::LocalNotification> start(std::vector<std::string> texts) {
        rig.engine.beginBuild();
        auto* n = rig.engine.createObject("Notifynow")->add<services::Notifynow>();
        n->Allnotificaiontexts = std::move(texts);
        rig.engine.endBuild();
        return service->scheduled();
    }
};

// Numbered from 1, while the stored index counts from 0: index 6 belongs to "text 7".
std::vector<std::string> texts(int n) {
    std::vector<std::string> t;
    for (int i = 1; i <= n; ++i) t.push_back("text " + std::to_string(i));
    return t;
}

TEST_F(Reminders, EachStartReplacesTheScheduleWithTheSeries) {
    // The series pairs text and delay by position, begins at the stored index and stops when
    // either list ends. Index 6 with nine texts gives 360, 528 and 720 hours with "text 7" to
    // "text 9"; twelve texts still give nine reminders. An index below 0 counts as 0, and one past
    // the end gives none. `firstText` is not read when `hours` is empty.
    struct Case { const char* why; int count; int firstIndex; std::vector<int> hours; int firstText; };
    const Case cases[] = {
        {"nine texts", 9, 0, {3, 24, 48, 72, 120, 168, 360, 528, 720}, 1},
        {"more texts than delays", 12, 0, {3, 24, 48, 72, 120, 168, 360, 528, 720}, 1},
        {"fewer texts", 3, 0, {3, 24, 48}, 1},
        {"from the seventh", 9, 6, {360, 528, 720}, 7},
        {"a negative index starts at the first", 9, -4, {3, 24, 48, 72, 120, 168, 360, 528, 720}, 1},
        {"an index past the end", 9, 40, {}, 0},
        {"no texts", 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A leftover reminder goes in before each start, so the size check also proves that it was
        // removed, even when the new series is empty.
        plat::LocalNotification old;
        old.message = " an old one";
        service->schedule(old);
        plat::Prefs::setInt("Notificationtimerindex", c.firstIndex);
        const auto got = start(texts(c.count));
        ASSERT_EQ(got.size(), c.hours.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // The table is in hours and the service in seconds: 3 hours must arrive as 10800.
            EXPECT_DOUBLE_EQ(got[i].delaySeconds, c.hours[i] * 3600.0);
            // The component puts a space before each text, so the expected message starts with
            // one.
            EXPECT_EQ(got[i].message, " text " + std::to_string(c.firstText + static_cast<int>(i)));
            EXPECT_EQ(got[i].title, "Spinner Arena");
            EXPECT_EQ(got[i].ticker, "Ticker");
            EXPECT_EQ(got[i].largeIcon, "app_icon");
            EXPECT_GE(got[i].id, 0);
        }
    }
}

TEST_F(Reminders, StopnotificationLeavesTheOldScheduleAndAddsNothing) {
    plat::LocalNotification old;
    old.message = " an old one";
    service->schedule(old);
    // With this key at 1 the start neither clears nor adds: the one old reminder stays, although
    // nine texts are on offer.
    plat::Prefs::setInt("Stopnotification", 1);
    const auto got = start(texts(9));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, " an old one");
}

TEST(MoreGamesList, ShowsTheTilesInTurn) {
    // The next tile is `last + 1` when that is below `count`, otherwise 0. With three tiles, 0
    // leads to 1, 2 wraps to 0, and an out-of-range 7 also gives 0. With no tiles the index is
    // still 0.
    struct Case { int count; int last; int shows; };
    const Case cases[] = {{0, -1, 0}, {0, 5, 0}, {3, -1, 0}, {3, 0, 1}, {3, 2, 0}, {3, 7, 0}};
    kittest::KitRig rig;
    rig.ads->MgImgList = {"promo/game1", "promo/game2", "promo/game3"};
    rig.ads->MgLinkToList = {"https://x.example/1", "https://x.example/2", "https://x.example/3"};
    rig.engine.beginBuild();
    plat::SceneObject* panel = rig.engine.createObject("MoreGamesHandler");
    auto* list = panel->add<services::MoreGamesHandler>();
    for (int i = 0; i < 3; ++i) list->MGList.emplace_back(rig.engine.createObject("MG" + std::to_string(i), panel));
    rig.engine.endBuild();
    // Nothing in the build hid the panel, so the list itself must do it and wait for `Open`.
    EXPECT_FALSE(panel->activeSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " tiles after " + std::to_string(c.last));
        list->CreateMGList(c.count);
        // Stored before `Open`, which reads the last index to choose its tile and then overwrites
        // it with the one shown, so that the following opening moves on.
        plat::Prefs::setInt("LastShownMGIndex", c.last);
        list->Open();
        EXPECT_EQ(list->shownTile(), c.shows);
        EXPECT_EQ(SavedKeys::lastShownMGIndex(), c.shows);
        list->Close();
    }
}

TEST(CrossPromotionButton, ShowsItsEntryAndOpensItsLinkOnlyWhenAllowed) {
    using Games = services::Internaladvertisement::Games;
    // Pictures are looked up by name. "test/none" is left unregistered on purpose, for the case of
    // a missing picture.
    plat::Sprites::add("test/promoA", plat::Image(4, 4));
    plat::Sprites::add("test/promoB", plat::Image(4, 4));
    // `opened` lists the links that really opened after a press, which can be empty for a shown
    // button. The entry is an index into the links: Game2 takes the second, while Game5 lies past
    // two links and falls back to the first.
    struct Case {
        const char* why;
        int moreGamesOn;
        std::vector<std::string> pictures;
        std::vector<std::string> links;
        Games entry;
        bool shown;
        std::vector<std::string> opened;  // by a press
    };
    const std::vector<std::string> two = {"https://x.example/a", "https://x.example/b"};
    const Case cases[] = {
        {"cross-promotion off, as the kit starts", 0, {"test/promoA", "test/promoB"}, two, Games::Game2, false, {}},
        {"its entry", 1, {"test/promoA", "test/promoB"}, two, Games::Game2, true, {"https://x.example/b"}},
        {"an entry past the links shows the first", 1, {"test/promoA", "test/promoB"}, two, Games::Game5, true,
         {"https://x.example/a"}},
        {"no links", 1, {"test/promoA"}, {}, Games::Game1, false, {}},
        {"its picture missing", 1, {"test/promoA", "test/none"}, two, Games::Game2, false, {}},
        {"a link the check refuses", 1, {"test/promoA"}, {"javascript:alert(1)"}, Games::Game1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new rig for each case, so the plugin's link counts below start from nothing.
        kittest::KitRig rig;
        auto* plugin = rig.engine.createObject("Services")->add<plat::DevicePlugin>();
        rig.ads->IsMoreGamesOn = c.moreGamesOn;
        rig.ads->MgImgList = c.pictures;
        rig.ads->MgLinkToList = c.links;
        rig.engine.beginBuild();
        plat::SceneObject* button = rig.engine.createObject("Advertisementgamesbuttonclicked");
        auto* clicks = button->add<plat::UIButton>();
        button->add<plat::UIImage>();
        auto* ad = button->add<services::Internaladvertisement>();
        ad->Gameimage = button;
        ad->Advertisementgames = c.entry;
        // Kept inactive through the build so that the component does its check on the activation
        // below, with the ad manager's lists already filled.
        button->setActive(false);
        rig.engine.endBuild();
        button->setActive(true);
        // Activating is only a request: the component switches its own object off again when
        // cross-promotion is off, or its link or picture is missing.
        EXPECT_EQ(button->activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_TRUE(button->get<plat::UIImage>()->sprite.valid());
        ASSERT_TRUE(clicks->onClick);
        clicks->onClick();
        // Requests and opened links are counted apart. The refused link still makes one request,
        // which shows that the press reached the check and was stopped there.
        EXPECT_EQ(plugin->linkRequests().size(), 1u);
        EXPECT_EQ(plugin->openedLinks(), c.opened);
    }
}

TEST(EventHook, OpensItsLinkOnlyThroughTheLinkCheck) {
    kittest::KitRig rig;
    auto* plugin = rig.engine.createObject("Services")->add<plat::DevicePlugin>();
    auto* hook = rig.engine.createObject("PhpEventHandler")->add<services::PhpEventHandler>();
    // The event name is appended to this address, and the check judges the joined text: "a b"
    // fails for its space although the address alone is fine, and "javascript:" with "alert(1)"
    // fails for its scheme.
    hook->EventURL = "https://spinner-arena.example/event?ref=";
    EXPECT_TRUE(hook->PassEvent("level_3"));
    EXPECT_FALSE(hook->PassEvent("a b"));
    hook->EventURL = "javascript:";
    EXPECT_FALSE(hook->PassEvent("alert(1)"));
    // All three events reached the plugin, but only the first was opened, so `PassEvent` returns
    // the plugin's verdict and does not filter beforehand.
    ASSERT_EQ(plugin->linkRequests().size(), 3u);
    EXPECT_EQ(plugin->openedLinks(), (std::vector<std::string>{"https://spinner-arena.example/event?ref=level_3"}));
}

}  // namespace
