// The main menu: what its first showing sets up, the play buttons' nickname rule, mode flags
// and delayed match load, the big-size offer instead of a match, and the small buttons.
#include <gtest/gtest.h>

#include <string>

#include "MenuTestScene.h"
#include "arena/playerController.h"
#include "platform/core/Tween.h"

using arena::playerController;
using match::GameManager;
using progression::menuPageHandler;

namespace {

using menutest::MenuScene;

// Stores a full set of keys and leaves old values in the static fields, then checks that the
// menu's first frame copies the keys and resets what the last match left behind.
TEST(menuPageHandler, FirstShowingReadsTheSavedStateIntoFieldsAndTexts) {
    struct Case { bool bestSaved; int bestScore; const char* bestText; };
    const Case cases[] = {
        {false, 0, "Your best size ever was: 42"},  // absent: the last final size stands in
        {true, 77, "Your best size ever was: 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bestText);
        // A new scene for each case, so that the best score saved in one does not reach the other.
        MenuScene scene;
        plat::Prefs::setString("myName", "Bobby");
        plat::Prefs::setInt("playedCount", 4);
        plat::Prefs::setInt("spinner", 3);
        plat::Prefs::setString("s3", "true");  // spinner 4 was unlocked before it was chosen
        plat::Prefs::setInt("joystickType", 1);
        plat::Prefs::setInt("PlayerLevel", 7);
        if (c.bestSaved) plat::Prefs::setInt("BestScore", c.bestScore);
        // Static fields outlive a scene load, so this stands for a match just finished with size
        // 42. The menu must read it for the texts before it clears it.
        GameManager::myPlayerMass = 42;
        GameManager::startWithBigSize = true;
        playerController::isStartMoving = true;
        scene.loadPastIntroduction();
        scene.frames(1);

        EXPECT_EQ(scene.find("nameEntryObj")->get<plat::UIInputField>()->text(), "Bobby");
        // The match count saved under playedCount becomes the level number; the level in the text
        // comes from PlayerLevel instead, here 7.
        EXPECT_EQ(GameManager::levelNumber, 4);
        EXPECT_EQ(scene.text("finalScore"), "Your final size was: 42");
        EXPECT_EQ(scene.text("bestScore"), c.bestText);
        EXPECT_EQ(scene.text("PlayerLevelTxt"), "Level 7");
        // Only the field is cleared; the text set from it still says 42, which shows that reading
        // comes before clearing.
        EXPECT_EQ(GameManager::myPlayerMass, 0);
        EXPECT_EQ(GameManager::selectedFidgetIndex, 3);
        EXPECT_EQ(GameManager::joyStickType, 1);
        EXPECT_FALSE(GameManager::startWithBigSize);
        EXPECT_FALSE(playerController::isStartMoving);
        EXPECT_TRUE(plat::Prefs::hasKey("skey")) << "the sound switches were loaded";
        EXPECT_TRUE(scene.shown("menuPageHandler"));
        EXPECT_FALSE(scene.shown("leaderBoardObj"));
    }
}

// Empty storage must give usable values: an empty name, sizes of 0, level 1, the floating joystick
// (type 2) and the first spinner (index 0).
TEST(menuPageHandler, FirstShowingWithNothingSavedUsesTheDefaults) {
    MenuScene scene;
    scene.loadPastIntroduction();
    scene.frames(1);
    EXPECT_EQ(scene.find("nameEntryObj")->get<plat::UIInputField>()->text(), "");
    EXPECT_EQ(scene.text("finalScore"), "Your final size was: 0");
    EXPECT_EQ(scene.text("bestScore"), "Your best size ever was: 0");
    EXPECT_EQ(scene.text("PlayerLevelTxt"), "Level 1");
    EXPECT_EQ(GameManager::joyStickType, 2);
    EXPECT_EQ(GameManager::selectedFidgetIndex, 0);
}

struct PlayCase {
    const char* button;
    // The expected isForceOfflineMode after the click. The test first sets the field to the
    // opposite, so a button that leaves it alone fails.
    bool forceOffline;
    int challengeType;  // expected challengeModeType
    // Seconds from the click until the match scene loads.
    double delay;
};

class PlayButtons : public ::testing::TestWithParam<PlayCase> {};

// Runs once for each play button: the name and flags must be set by the click itself, while the
// scene change waits for that button's own delay.
TEST_P(PlayButtons, SetTheModeFlagsAndLoadTheMatchAfterTheirDelay) {
    const PlayCase& c = GetParam();
    MenuScene scene;
    plat::Prefs::setInt("challengeType", 2);
    // One below the three finished matches that bring up the big-size offer, so the click still
    // leads to a match.
    plat::Prefs::setInt("playedCountForVideo", 2);
    scene.loadPastIntroduction();
    // Each flag starts at a value the click must change; 0, 1 and 2 are the real challenge types,
    // so -1 cannot pass for a result.
    GameManager::isOfflineMode = false;
    GameManager::isForceOfflineMode = !c.forceOffline;
    GameManager::challengeModeType = -1;
    scene.typeName("Ace");
    scene.click(c.button);
    EXPECT_EQ(plat::Prefs::getString("myName"), "Ace");
    EXPECT_TRUE(GameManager::isOfflineMode);
    EXPECT_EQ(GameManager::isForceOfflineMode, c.forceOffline);
    EXPECT_EQ(GameManager::challengeModeType, c.challengeType);
    EXPECT_FALSE(scene.shown("watchVideoPop2"));
    // Brackets the load within a tenth of a second on either side: for the online button it must
    // not have happened at 6.2 seconds and must have by 6.4.
    scene.seconds(c.delay - 0.1);
    EXPECT_FALSE(scene.loadedMatch()) << "too early";
    scene.seconds(0.2);
    EXPECT_TRUE(scene.loadedMatch());
}

// The online button also plays offline, with the force flag set and a shorter wait. The last
// argument names each run after its button, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(menuPageHandler, PlayButtons,
                         ::testing::Values(PlayCase{"playOnlineBtn", true, 0, 6.3},
                                           PlayCase{"playAIBtn", false, 0, 7.0},
                                           PlayCase{"playChallengeBtn", false, 2, 7.0}),
                         [](const auto& info) { return std::string(info.param.button); });

// Nothing is stored under challengeType here, so the button falls back to type 1, where the
// parameterized test above stored 2.
TEST(menuPageHandler, ChallengeTypeDefaultsToSurvive) {
    MenuScene scene;
    scene.loadPastIntroduction();
    scene.typeName("Ace");
    scene.click("playChallengeBtn");
    EXPECT_EQ(GameManager::challengeModeType, 1);
}

TEST(menuPageHandler, NicknameNeedsThreeCharacters) {
    struct Case { const char* name; bool accepted; };
    // Length is counted in characters, not bytes: two umlauts take four bytes in UTF-8 and are
    // refused, while three take six and pass. Two spaces are too short as well.
    const Case cases[] = {
        {"", false}, {"ab", false}, {"abc", true}, {"\xC3\xA4\xC3\xB6", false},  // two characters, four bytes
        {"\xC3\xA4\xC3\xB6\xC3\xBC", true}, {"  ", false}, {"Speedy", true},
    };
    for (const char* button : {"playOnlineBtn", "playAIBtn", "playChallengeBtn"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << button << " with \"" << c.name << "\"");
            MenuScene scene;
            // An earlier name is stored so that a refused one can be seen to leave it untouched.
            plat::Prefs::setString("myName", "old");
            scene.loadPastIntroduction();
            GameManager::isOfflineMode = false;
            scene.typeName(c.name);
            scene.click(button);
            EXPECT_EQ(plat::Prefs::getString("myName"), c.accepted ? c.name : "old");
            EXPECT_EQ(GameManager::isOfflineMode, c.accepted) << "flags change only for a valid name";
            // Past the longest delay, so one wait shows both that a valid name loads the match and
            // that a refused one starts nothing late.
            scene.seconds(7.5);
            EXPECT_EQ(scene.loadedMatch(), c.accepted);
        }
    }
}

TEST(menuPageHandler, OnlineWithoutConnectionStoresTheNameButChangesNoFlag) {
    MenuScene scene;
    scene.loadPastIntroduction();
    // Set once the scene is up and before the click, because the online button looks at the
    // connection when it is pressed.
    plat::Network::setOverride(false);
    GameManager::isForceOfflineMode = false;
    GameManager::isOfflineMode = false;
    scene.typeName("Ace");
    scene.click("playOnlineBtn");
    // The name is saved before the connection is checked, so it survives the refused start; the
    // mode flags are set only after that check.
    EXPECT_EQ(plat::Prefs::getString("myName"), "Ace");
    EXPECT_FALSE(GameManager::isForceOfflineMode);
    EXPECT_FALSE(GameManager::isOfflineMode);
    // Outlasts every button's delay, proving that no load was scheduled. The scene is then reused,
    // which also shows that a refused online click does not block the next one.
    scene.seconds(8);
    EXPECT_FALSE(scene.loadedMatch());

    // The computer does not need a connection.
    scene.click("playAIBtn");
    scene.seconds(7.1);
    EXPECT_TRUE(scene.loadedMatch());
}

// From three finished matches on, a play click opens the offer and schedules no match. The case of
// two, which still plays, is covered by PlayButtons.
TEST(menuPageHandler, EnoughFinishedMatchesOpenTheBigSizeOfferInsteadOfTheMatch) {
    for (const char* button : {"playOnlineBtn", "playAIBtn", "playChallengeBtn"}) {
        // Four as well as three, because the rule must be a lower limit and not an exact count.
        for (int finished : {3, 4}) {
            SCOPED_TRACE(testing::Message() << button << " after " << finished << " matches");
            MenuScene scene;
            plat::Prefs::setInt("playedCountForVideo", finished);
            scene.loadPastIntroduction();
            scene.typeName("Ace");
            scene.click(button);
            // The count starts over when the offer opens, whatever the player does with it, so it
            // cannot open again on the very next click.
            EXPECT_EQ(plat::Prefs::getInt("playedCountForVideo", -1), 0);
            EXPECT_TRUE(scene.shown("watchVideoPop2"));
            scene.seconds(8);
            EXPECT_FALSE(scene.loadedMatch()) << "the offer starts the match itself";
        }
    }
}

TEST(menuPageHandler, RateButtonHidesOnceRated) {
    struct Case { const char* isRated; bool shown; };
    // A null pointer means the key is not stored at all. Only the text "true" hides the button;
    // "false" counts the same as absent.
    const Case cases[] = {{nullptr, true}, {"false", true}, {"true", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isRated ? c.isRated : "absent");
        MenuScene scene;
        if (c.isRated) plat::Prefs::setString("IsRated", c.isRated);
        scene.loadPastIntroduction();
        scene.seconds(2);
        EXPECT_EQ(scene.shown("rate"), c.shown);
        EXPECT_TRUE(scene.shown("share"));
    }
}

TEST(menuPageHandler, EntranceEndsWithEveryElementAtItsPlace) {
    MenuScene scene;
    // Uses load() alone because the resting places must be read before the first frame, when the
    // entrance moves the elements away.
    scene.load();
    const char* names[] = {"title", "playOnlineBtn", "MGBtn", "settings", "rate", "share", "details"};
    std::vector<plat::Vec3> rest;
    for (const char* n : names) rest.push_back(scene.find(n)->localPosition());
    // Must be stored before the first frame, which otherwise plays the introduction instead of
    // opening the menu.
    plat::Prefs::setString("HelpFirstTime", "true");
    scene.frames(1);
    EXPECT_EQ(scene.find("playAIBtn")->localScale().x, 0) << "grows after its delay";
    EXPECT_LT(scene.find("title")->localPosition().x, rest[0].x - 700) << "comes in from the left";
    scene.seconds(0.3);
    // The elements are off their places at this moment. If opening took their current positions as
    // the resting ones, each reopening would shift them for good.
    menuPageHandler::mee->open();  // opening again mid-entrance must not shift anything
    // The wait lands in the gap between the two: at 1.55 seconds after reopening everything has
    // arrived, and no button is being scaled by the pulse yet.
    scene.seconds(1.55);  // the last entrance ends 1.5 s after opening, the pulse starts at 1.6 s
    for (size_t i = 0; i < rest.size(); ++i) {
        const plat::Vec3 p = scene.find(names[i])->localPosition();
        EXPECT_NEAR(p.x, rest[i].x, 1e-3) << names[i];
        EXPECT_NEAR(p.y, rest[i].y, 1e-3) << names[i];
    }
    for (const char* n : {"playOnlineBtn", "playAIBtn", "playChallengeBtn"})
        EXPECT_NEAR(scene.find(n)->localScale().x, 1, 1e-3) << n;
}

TEST(menuPageHandler, AttentionPulsePicksOnlyInteractableButtonsAndStopsWhenHidden) {
    MenuScene scene;
    scene.loadPastIntroduction();
    menuPageHandler* menu = menuPageHandler::mee;
    // The filter is only put to the test with at least one button to leave out and one to keep.
    ASSERT_GE(menu->menuBtns.size(), 2u);
    for (auto& b : menu->menuBtns) b->get<plat::UIButton>()->interactable = false;
    // The last button is kept, so picking simply the first of the whole list would be caught.
    plat::SceneObject* only = menu->menuBtns.back().get();
    only->get<plat::UIButton>()->interactable = true;
    scene.seconds(1.7);  // the pulse starts 1.6 s after opening
    // RemMenuBtns is the list the pulse draws from, filled with the interactable buttons only.
    // With one entry the random index can only be 0.
    ASSERT_EQ(menu->RemMenuBtns.size(), 1u);
    EXPECT_EQ(menu->RemMenuBtns[0].get(), only);
    EXPECT_EQ(menu->randomIndex, 0);
    EXPECT_TRUE(plat::Tween::isTweening(only));
    // A few frames are enough to see the pulse shrink the button below its normal size.
    scene.frames(5);
    EXPECT_LT(only->localScale().x, 1.0f);

    // Closing must both stop the tween and put the scale back. With the tween stopped alone, the
    // button would stay at the shrunken size it had when the menu closed.
    menu->close();
    EXPECT_FALSE(plat::Tween::isTweening(only));
    EXPECT_EQ(only->localScale().x, 1.0f);
}

// The draw has an empty list here, so the pulse must skip it: there is no valid index to pick.
TEST(menuPageHandler, AttentionPulseWithNoInteractableButtonDoesNothing) {
    MenuScene scene;
    scene.loadPastIntroduction();
    menuPageHandler* menu = menuPageHandler::mee;
    for (auto& b : menu->menuBtns) b->get<plat::UIButton>()->interactable = false;
    scene.seconds(1.7);
    EXPECT_TRUE(menu->RemMenuBtns.empty());
    for (auto& b : menu->menuBtns) EXPECT_FALSE(plat::Tween::isTweening(b.get())) << b->name();
}

// Opening shows the panel with its loading indicator but neither the player's own row nor any row
// of the list; closing clears both the flag and the panel.
TEST(menuPageHandler, LeaderboardPanelOnlyShowsItsLoadingIndicator) {
    MenuScene scene;
    scene.loadPastIntroduction();
    menuPageHandler* menu = menuPageHandler::mee;
    scene.click("LBBtn");
    EXPECT_TRUE(menu->isOpenLB);
    EXPECT_TRUE(scene.shown("leaderBoardObj"));
    EXPECT_TRUE(scene.shown("leaderBoardLoading"));
    EXPECT_FALSE(scene.shown("myLeaderBoardObj"));
    for (plat::SceneObject* row : menu->leaderBoardContent->children()) EXPECT_FALSE(row->activeSelf());
    scene.click("hideLeaderBoard");
    EXPECT_FALSE(menu->isOpenLB);
    EXPECT_FALSE(scene.shown("leaderBoardObj"));
}

TEST(menuPageHandler, PagesElsewhereAreReachedThroughTheirHooks) {
    MenuScene scene;
    scene.loadPastIntroduction();
    menuPageHandler* menu = menuPageHandler::mee;
    // Without the pages the buttons leave the menu as it is.
    menu->openUpgradePage = nullptr;
    menu->openSettingsPage = nullptr;
    menu->openUnlockPage = nullptr;
    scene.click("changeFidget");
    scene.click("settings");
    scene.click("OpenUnLockPage");
    EXPECT_TRUE(scene.shown("menuPageHandler"));

    int upgrade = 0, settings = 0, unlock = 0;
    menu->openUpgradePage = [&] { ++upgrade; };
    menu->openSettingsPage = [&] { ++settings; };
    menu->openUnlockPage = [&] { ++unlock; };
    scene.click("changeFidget");
    EXPECT_TRUE(scene.shown("menuPageHandler")) << "the upgrade page opens over the menu";
    // The settings button comes last because it hides the menu, and with it the buttons the other
    // two clicks need.
    scene.click("OpenUnLockPage");
    scene.click("settings");
    EXPECT_FALSE(scene.shown("menuPageHandler")) << "the settings page replaces the menu";
    EXPECT_EQ(upgrade, 1);
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(unlock, 1);
}

TEST(menuPageHandler, FreeSpinLoadsItsSceneOnlyWhenTheGameHasIt) {
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "with FreeMode" : "without FreeMode");
        MenuScene scene;
        // Registered before the menu loads. The empty builder is enough, as only the request for
        // the scene is checked.
        if (registered) scene.engine.registerScene("FreeMode", 3, [](plat::Engine&) {});
        scene.loadPastIntroduction();
        scene.click("playFreeMode");
        scene.frames(1);
        // The whole list is compared, so without the scene no load at all may be asked for, and
        // with it exactly one.
        EXPECT_EQ(scene.loads, registered ? std::vector<std::string>{"FreeMode"} : std::vector<std::string>{});
    }
}

}  // namespace
