// The spinner pages of the upgrade page: the buttons each shows by its spinner's state, buying
// at the price, too few coins, unlocking after the video, and selecting the spinner for the
// next matches (the menu's picture follows).
#include <gtest/gtest.h>

#include <string>

#include "MenuTestScene.h"
#include "platform/ui/UIImage.h"
#include "progression/spinnerUnlockCheck.h"
#include "progression/upgradePage.h"
#include "settings/StoreManager.h"

using match::GameManager;
using progression::spinnerUnlockCheck;
using settings::StoreManager;

namespace {

using menutest::MenuScene;

struct Buttons {
    // The buttons for buying with coins, choosing an unlocked spinner and unlocking by video; in
    // the states tested here exactly one of them is up.
    bool buy, select, video;
};

struct Upgrade : MenuScene {
    /// Opens the upgrade page; call with the keys already stored.
    void open() {
        loadPastIntroduction();
        seconds(1.5);
        click("changeFidget");
        frames(1);
    }
    // Pages count from 1 while the keys and the selected index count from 0: page 5 belongs to key
    // s4.
    std::string page(int n) { return "spinnerPage" + std::to_string(n); }
    Buttons buttons(int n) {
        return {shown(page(n) + "/BuyBtn"), shown(page(n) + "/SelectBtn"), shown(page(n) + "/WatchADBtn")};
    }
    std::string price(int n) { return text(page(n) + "/BuyBtnTxt"); }
    // Gives direct access to a page's component, for calls that no button click can make on its
    // own.
    spinnerUnlockCheck& check(int n) { return *find(page(n))->get<spinnerUnlockCheck>(); }
};

// Compares each button separately so that a failure names it, and checks for every page that the
// share button stays hidden.
void expectButtons(Upgrade& scene, int n, Buttons want) {
    const Buttons got = scene.buttons(n);
    EXPECT_EQ(got.buy, want.buy) << "spinner " << n << " buy";
    EXPECT_EQ(got.select, want.select) << "spinner " << n << " select";
    EXPECT_EQ(got.video, want.video) << "spinner " << n << " video";
    EXPECT_FALSE(scene.shown(scene.page(n) + "/shareBtn"));
}

TEST(spinnerUnlockCheck, EachPageShowsTheButtonsOfItsSpinnersState) {
    Upgrade scene;
    // Keys are stored before opening because the pages choose their buttons from them. Spinner 1
    // has no key and is selectable anyway; a stored "false" on spinner 7 counts as locked, the
    // same as no key on spinner 4.
    plat::Prefs::setString("s2", "true");   // spinner 3, by its video
    plat::Prefs::setString("s5", "true");   // spinner 6, bought
    plat::Prefs::setString("s6", "false");  // spinner 7, stored as locked
    scene.open();
    expectButtons(scene, 1, {false, true, false});
    expectButtons(scene, 2, {false, false, true});
    expectButtons(scene, 3, {false, true, false});
    expectButtons(scene, 4, {true, false, false});
    expectButtons(scene, 6, {false, true, false});
    expectButtons(scene, 7, {true, false, false});
    EXPECT_EQ(scene.price(4), "500");
    EXPECT_EQ(scene.price(5), "750");
    EXPECT_EQ(scene.price(32), "7500");
}

TEST(spinnerUnlockCheck, BuyingTakesExactlyThePriceAndTooFewCoinsChangeNothing) {
    struct Case { int coins; bool bought; int left; };
    // Spinner 5 costs 750: the exact amount leaves 0, one coin less buys nothing, and 5000 leaves
    // 4250.
    const Case cases[] = {{750, true, 0}, {749, false, 749}, {5000, true, 4250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Upgrade scene;
        plat::Prefs::setInt("STORECOINS", c.coins);
        scene.open();
        scene.click("spinnerPage5/BuyBtn");
        EXPECT_EQ(StoreManager::GetCoins(), c.left);
        EXPECT_EQ(plat::Prefs::getString("s4", "false"), c.bought ? "true" : "false");
        // The coin text and the page's buttons must follow at once, without reopening the page.
        EXPECT_EQ(scene.text("coinsTxt"), std::to_string(c.left));
        expectButtons(scene, 5, {!c.bought, c.bought, false});
    }
}

TEST(spinnerUnlockCheck, TheVideosRewardUnlocksItsSpinnerForGood) {
    Upgrade scene;
    scene.open();
    // Calls the reward step directly, so the unlock is tested without a video having to play.
    scene.check(2).SpinnerViaAD();
    EXPECT_EQ(plat::Prefs::getString("s1", ""), "true");
    expectButtons(scene, 2, {false, true, false});
    // Leaves and reopens the page so the buttons are worked out again from the stored key. The
    // wait lets the menu's entrance finish before its button is clicked.
    scene.click("backBtn");
    scene.seconds(1.5);
    scene.click("changeFidget");
    scene.frames(1);
    expectButtons(scene, 2, {false, true, false});
}

TEST(spinnerUnlockCheck, SelectingChoosesTheSpinnerAndGoesBackToTheMenuShowingIt) {
    Upgrade scene;
    // Key s8 unlocks spinner 9. Its page then stores index 8, while the picture name counts from 1
    // again as spinner/9.
    plat::Prefs::setString("s8", "true");
    scene.open();
    scene.click("spinnerPage9/SelectBtn");
    scene.frames(1);
    EXPECT_EQ(GameManager::selectedFidgetIndex, 8);
    EXPECT_EQ(plat::Prefs::getInt("spinner", -1), 8);
    EXPECT_FALSE(scene.shown("upgradePage"));
    EXPECT_TRUE(scene.shown("menuPageHandler"));
    EXPECT_EQ(scene.find("fidgetImg")->get<plat::UIImage>()->sprite.name, "spinner/9");
}

TEST(spinnerUnlockCheck, AStoredSpinnerThatIsNoDesignFallsBackToTheFirst) {
    // The stored index counts from zero, so 32 would mean spinner 33, just past the end; 99 is far
    // outside and -1 lies below the range. Each must give index 0, and the picture must follow the
    // corrected value.
    for (int stored : {32, 99, -1}) {
        SCOPED_TRACE(stored);
        Upgrade scene;
        plat::Prefs::setInt("spinner", stored);
        scene.loadPastIntroduction();
        scene.frames(1);
        EXPECT_EQ(GameManager::selectedFidgetIndex, 0);
        EXPECT_EQ(scene.find("fidgetImg")->get<plat::UIImage>()->sprite.name, "spinner/1");
    }
}

}  // namespace
