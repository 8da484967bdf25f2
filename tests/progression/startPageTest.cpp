// What the player sees first when the menu scene loads: the one-time introduction, the upgrade
// page after certain numbers of matches, or the menu.
#include <gtest/gtest.h>

#include "MenuTestScene.h"

using match::GameManager;
using progression::menuPageHandler;

namespace {

using menutest::MenuScene;

TEST(startPage, FirstRunPlaysTheIntroductionAndOnlyItsButtonOpensTheMenu) {
    MenuScene scene;
    scene.load();
    // Read before the first frame, which moves the piece out to the side.
    const plat::Vec3 eatRest = scene.find("eatObj")->localPosition();
    scene.frames(1);
    // Marked as seen as soon as the introduction starts, not when its button is pressed, so
    // leaving halfway does not bring it back on the next run.
    EXPECT_EQ(plat::Prefs::getString("HelpFirstTime"), "true");
    EXPECT_TRUE(scene.shown("startPage"));
    EXPECT_FALSE(scene.shown("menuPageHandler"));
    // The pieces come in from the sides; the button grows only after 0.7 s.
    EXPECT_LT(scene.find("eatObj")->localPosition().x, eatRest.x - 100);
    EXPECT_GT(scene.find("bigObj")->localPosition().x, 900);
    EXPECT_LT(scene.find("smallObj")->localPosition().x, -900);
    EXPECT_EQ(scene.find("conquerBtn")->localScale().x, 0);
    // With the first frame this is still short of the button's 0.7 second wait, so its scale must
    // not have begun to change.
    scene.seconds(0.6);
    EXPECT_EQ(scene.find("conquerBtn")->localScale().x, 0) << "still waiting for its turn";
    scene.seconds(2);
    EXPECT_NEAR(scene.find("eatObj")->localPosition().x, eatRest.x, 1e-3);
    EXPECT_NEAR(scene.find("conquerBtn")->localScale().x, 1, 0.1);
    EXPECT_FALSE(scene.shown("menuPageHandler")) << "the introduction waits for its button";

    scene.click("conquerBtn");
    // The page change needs a frame after the click before both pages can be checked.
    scene.frames(1);
    EXPECT_FALSE(scene.shown("startPage"));
    EXPECT_TRUE(scene.shown("menuPageHandler"));
}

TEST(startPage, SecondRunSkipsTheIntroduction) {
    MenuScene scene;
    scene.loadPastIntroduction();
    EXPECT_FALSE(scene.shown("startPage"));
    EXPECT_TRUE(scene.shown("menuPageHandler"));
}

TEST(startPage, UpgradePageComesFirstAfterCertainMatchCounts) {
    struct Case { int playedCount; int sinceUpgrade; bool upgradeFirst; };
    // The upgrade page comes first when both counts are 2, or when five or more matches have
    // passed since the last time. So 2 and 3 does not open it, nor does 7 and 4, but 0 and 5 does.
    const Case cases[] = {
        {2, 2, true}, {3, 2, false}, {2, 1, false}, {2, 3, false},
        {0, 5, true}, {9, 6, true}, {7, 4, false}, {0, 0, false},
    };
    for (const Case& c : cases) {
        for (bool pageInScene : {true, false}) {
            SCOPED_TRACE(testing::Message() << "playedCount " << c.playedCount << ", since upgrade " << c.sinceUpgrade
                                            << (pageInScene ? ", with" : ", without") << " an upgrade page");
            MenuScene scene;
            plat::Prefs::setString("HelpFirstTime", "true");
            plat::Prefs::setInt("playedCount", c.playedCount);
            plat::Prefs::setInt("playedCountForUpgrade", c.sinceUpgrade);
            scene.load();
            int upgradeOpened = 0;
            // The hook is replaced after loading and before the first frame, which is when the
            // choice of page is made. Later it would have no effect on this run.
            if (pageInScene) menuPageHandler::mee->openUpgradePage = [&upgradeOpened] { ++upgradeOpened; };
            else menuPageHandler::mee->openUpgradePage = nullptr;
            scene.frames(2);
            EXPECT_EQ(GameManager::levelNumber, c.playedCount);
            EXPECT_FALSE(scene.shown("startPage"));
            // The count starts over whenever the upgrade page is due, even if there is no page to
            // open; otherwise it keeps its value.
            EXPECT_EQ(plat::Prefs::getInt("playedCountForUpgrade", -1), c.upgradeFirst ? 0 : c.sinceUpgrade);
            EXPECT_EQ(upgradeOpened, c.upgradeFirst && pageInScene ? 1 : 0);
            // Without an upgrade page the menu opens instead.
            EXPECT_EQ(scene.shown("menuPageHandler"), !(c.upgradeFirst && pageInScene));
        }
    }
}

TEST(startPage, MenuFirstFrameWaitsUntilTheUpgradePageShowsTheMenu) {
    MenuScene scene;
    plat::Prefs::setString("HelpFirstTime", "true");
    plat::Prefs::setInt("playedCountForUpgrade", 5);
    plat::Prefs::setString("myName", "Zed");
    scene.load();
    // An empty hook still counts as a page, but does nothing, so the menu stays closed until the
    // test opens it.
    menuPageHandler::mee->openUpgradePage = [] {};
    // Serves as a marker: the menu's first frame clears this flag, so as long as it is true that
    // frame has not run.
    GameManager::startWithBigSize = true;
    // Several frames pass to show that the menu's setup waits for its showing, not for the scene
    // load.
    scene.frames(5);
    EXPECT_TRUE(GameManager::startWithBigSize) << "the menu has not had its first frame";
    EXPECT_EQ(scene.find("nameEntryObj")->get<plat::UIInputField>()->text(), "");
    menuPageHandler::mee->open();  // the upgrade page closing
    scene.frames(1);
    // Opening the menu runs the delayed setup: the flag is cleared and the saved name reaches the
    // entry field.
    EXPECT_FALSE(GameManager::startWithBigSize);
    EXPECT_EQ(scene.find("nameEntryObj")->get<plat::UIInputField>()->text(), "Zed");
}

}  // namespace
