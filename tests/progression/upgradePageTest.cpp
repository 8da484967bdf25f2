// The upgrade page: one spinner page per design on a strip stepped by the previous and next
// buttons (dimmed and deaf at the ends), every opening back at the first page, the coin video
// whose payout walks 1000 to 1500, and closing back to the menu.
#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "app/art/GameArt.h"
#include "platform/ui/UIImage.h"
#include "progression/upgradePage.h"
#include "settings/StoreManager.h"

using progression::upgradePage;
using settings::StoreManager;

namespace {

using menutest::MenuScene;

// Building the fixture plays the opening itself: the menu runs for 1.5 s, changeFidget is clicked
// and one more second passes. By then the entrance animation is over, so tests may read scales,
// alphas and strip positions as settled values.
struct UpgradeOpen : MenuScene {
    UpgradeOpen() {
        loadPastIntroduction();
        seconds(1.5);
        click("changeFidget");
        seconds(1);
    }
    upgradePage& page() { return *upgradePage::instance; }
    // The three helpers below dereference what find returns, so they need a name that exists in
    // the scene. For an absent name find gives nullptr, which is what the page count test looks
    // for.
    bool usable(const std::string& name) { return find(name)->get<plat::UIButton>()->interactable; }
    float alpha(const std::string& name) { return find(name)->get<plat::UIImage>()->tint().a; }
    float stripX() { return find("scroller")->localPosition().x; }
};

TEST(upgradePage, HasOnePagePerDesignAndTheStepButtonsDimExactlyAtTheEnds) {
    UpgradeOpen scene;
    ASSERT_TRUE(scene.shown("upgradePage"));
    EXPECT_TRUE(scene.shown("menuPageHandler")) << "the menu stays open underneath";
    const int pages = art::spinnerDesignCount();
    EXPECT_EQ(scene.page().pageCount(), pages);
    // Page objects are numbered from 1 while scrollCount starts at 0. With 3 designs the last
    // object is spinnerPage3, spinnerPage4 must not exist, and scrollCount ends at 2.
    EXPECT_NE(scene.find("spinnerPage" + std::to_string(pages)), nullptr);
    EXPECT_EQ(scene.find("spinnerPage" + std::to_string(pages + 1)), nullptr);

    EXPECT_FALSE(scene.usable("prevBtn"));
    EXPECT_NEAR(scene.alpha("prevBtn"), 122.0f / 255, 1e-3);
    EXPECT_TRUE(scene.usable("nextBtn"));
    // The clicks follow each other without waiting for the strip, so the count and both buttons
    // must change with the click and not on arrival. With 3 pages, step 1 leaves the next button
    // usable and step 2 turns it off.
    for (int step = 1; step < pages; ++step) {
        scene.click("nextBtn");
        EXPECT_EQ(scene.page().scrollCount, step);
        EXPECT_TRUE(scene.usable("prevBtn"));
        EXPECT_EQ(scene.usable("nextBtn"), step < pages - 1) << step;
    }
    // 0.6 s outlasts the 0.5 s move, so the strip must stand exactly on its stop. Stops lie 1200
    // units apart to the left: the third page is at -2400.
    scene.seconds(0.6);
    EXPECT_FLOAT_EQ(scene.stripX(), -1200.0f * (pages - 1));
    EXPECT_NEAR(scene.alpha("nextBtn"), 122.0f / 255, 1e-3);
    // The last page is the last design's; the next button has nowhere further to go.
    scene.page().nextClick();
    scene.seconds(0.6);
    EXPECT_EQ(scene.page().scrollCount, pages - 1);
    EXPECT_FLOAT_EQ(scene.stripX(), -1200.0f * (pages - 1));

    scene.click("prevBtn");
    EXPECT_TRUE(scene.usable("nextBtn"));
    EXPECT_EQ(scene.alpha("nextBtn"), 1.0f);
    scene.seconds(0.25);
    // Only the two neighbouring stops bound the strip here, so the check proves that it is moving
    // without fixing the easing curve.
    EXPECT_GT(scene.stripX(), -1200.0f * (pages - 1)) << "half-way through the 0.5 s move";
    EXPECT_LT(scene.stripX(), -1200.0f * (pages - 2));
    scene.seconds(0.3);
    EXPECT_FLOAT_EQ(scene.stripX(), -1200.0f * (pages - 2));
}

TEST(upgradePage, ReopeningShowsTheFirstPageWithStripAndButtonsInStep) {
    UpgradeOpen scene;
    // Leaves both the count and the strip away from their starting values, so the reopening really
    // has something to reset.
    for (int i = 0; i < 5; ++i) scene.click("nextBtn");
    scene.seconds(0.2);  // close while the strip still moves
    scene.click("backBtn");
    scene.frames(1);
    EXPECT_FALSE(scene.shown("upgradePage"));
    EXPECT_TRUE(scene.shown("menuPageHandler"));
    scene.seconds(1.5);
    scene.click("changeFidget");
    scene.seconds(1);
    EXPECT_EQ(scene.page().scrollCount, 0);
    EXPECT_FLOAT_EQ(scene.stripX(), 0.0f);
    EXPECT_FALSE(scene.usable("prevBtn"));
    EXPECT_TRUE(scene.usable("nextBtn"));
    // One step after the reopening must land on the second page's stop. A count or a running move
    // left over from before the close would carry the strip elsewhere.
    scene.click("nextBtn");
    scene.seconds(0.6);
    EXPECT_FLOAT_EQ(scene.stripX(), -1200.0f);
}

TEST(upgradePage, EntranceGrowsThePiecesWithThePreviousButtonMirrored) {
    UpgradeOpen scene;
    for (const char* name : {"upgradePage/title", "backBtn", "totalCoins", "nextBtn"})
        EXPECT_NEAR(scene.find(name)->localScale().x, 1, 1e-4) << name;
    // The previous button is mirrored by a negative x scale, so its entrance has to grow towards
    // -1. Growing it to 1 like the others would turn its picture round.
    EXPECT_NEAR(scene.find("prevBtn")->localScale().x, -1, 1e-4);
    scene.click("backBtn");
    scene.seconds(1.5);
    scene.click("changeFidget");
    scene.seconds(0.2);
    // This is the second opening, and the pieces had already reached full size in the first. An
    // exact zero shows that each opening puts the scales back before growing them again.
    EXPECT_EQ(scene.find("prevBtn")->localScale().x, 0) << "waiting for its turn";
    EXPECT_EQ(scene.find("backBtn")->localScale().x, 0);
}

TEST(upgradePage, AfterEnoughMatchesTheStartPageOpensItFirstAndClosingShowsTheMenu) {
    MenuScene scene;
    // Both values must be stored before load, because the choice of the first page is already
    // visible two frames later.
    plat::Prefs::setString("HelpFirstTime", "true");
    plat::Prefs::setInt("playedCountForUpgrade", 5);
    scene.load();
    scene.frames(2);
    EXPECT_TRUE(scene.shown("upgradePage"));
    EXPECT_FALSE(scene.shown("menuPageHandler"));
    // The default of -1 tells a count that was written back as 0 from a key that is missing.
    EXPECT_EQ(plat::Prefs::getInt("playedCountForUpgrade", -1), 0);
    scene.seconds(1);
    scene.click("backBtn");
    scene.frames(2);
    EXPECT_FALSE(scene.shown("upgradePage"));
    EXPECT_TRUE(scene.shown("menuPageHandler"));
}

TEST(upgradePage, PayoutTextIsInThousands) {
    // One decimal is kept even for whole thousands, so 1000 reads 1.0 k.
    const std::pair<float, const char*> cases[] = {
        {1000, "1.0 k"}, {1100, "1.1 k"}, {1200, "1.2 k"}, {1300, "1.3 k"}, {1400, "1.4 k"}, {1500, "1.5 k"}};
    for (const auto& [payout, text] : cases) EXPECT_EQ(upgradePage::payoutText(payout), text);
}

TEST(upgradePage, EachWatchedVideoPaysThePayoutAndRaisesItBy100UpTo1500) {
    UpgradeOpen scene;
    EXPECT_EQ(scene.text("videoEarnCoinsTxt"), "1.0 k");
    // Each video pays the current amount first and raises it afterwards, so the label runs one
    // step ahead of the payment. The wallet goes 1000, 2100, 3300, 4600, 6000, 7500, and then
    // grows by 1500 a time once the limit is reached.
    const int paid[] = {1000, 1100, 1200, 1300, 1400, 1500, 1500, 1500};
    const char* after[] = {"1.1 k", "1.2 k", "1.3 k", "1.4 k", "1.5 k", "1.5 k", "1.5 k", "1.5 k"};
    int total = 0;
    for (int i = 0; i < 8; ++i) {
        scene.page().CompleteMethod(true);
        total += paid[i];
        EXPECT_EQ(StoreManager::GetCoins(), total) << i;
        EXPECT_EQ(scene.text("coinsTxt"), std::to_string(total));
        EXPECT_EQ(scene.text("videoEarnCoinsTxt"), after[i]);
    }
    EXPECT_EQ(plat::Prefs::getFloat("VideoCoins", 0), 1500.0f);
    scene.page().CompleteMethod(false);
    EXPECT_EQ(StoreManager::GetCoins(), total) << "an unfinished video pays nothing";
}

TEST(upgradePage, AStoredPayoutOutsideItsRangeShowsAndPaysTheNearestOne) {
    MenuScene scene;
    // Stored before the scene loads, so the page meets the value on its first opening. It must be
    // limited to 1500 when shown as well as when paid.
    plat::Prefs::setFloat("VideoCoins", 80000);
    scene.loadPastIntroduction();
    scene.seconds(1.5);
    scene.click("changeFidget");
    EXPECT_EQ(scene.text("videoEarnCoinsTxt"), "1.5 k");
    upgradePage::instance->CompleteMethod(true);
    EXPECT_EQ(StoreManager::GetCoins(), 1500);
}

}  // namespace
