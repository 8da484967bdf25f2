// The settings page: what its first opening shows and stores, the one sound button flipping
// effects and music together, the joystick hands with their ticks, the privacy link and the
// way back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "MenuTestScene.h"
#include "platform/audio/AudioPlayers.h"
#include "settings/SETTINGUTILS.h"

using match::GameManager;
using settings::SETTINGUTILS;

namespace {

using menutest::MenuScene;

struct Settings : MenuScene {
    // Goes through the menu's own button, as a player would. The first wait lets the menu's
    // entrance finish, the second lets the page settle. Keys a test wants to be read must be
    // stored before this call.
    void open() {
        loadPastIntroduction();
        seconds(1.5);
        click("settings");
        seconds(1);
    }
    // The on and off pictures are swapped by scaling them, not by hiding them: 1 is the visible
    // one and 0 the other, so activity alone would tell nothing.
    float face(const std::string& name) { return find(name)->localScale().x; }
    // One character for each hand in the order left, right, floating. A string also catches two
    // ticks at once, such as "x.x".
    std::string ticks() {
        std::string t;
        for (const char* name : {"leftHandTickMark", "rightHandTickMark", "floatingHandTickMark"})
            t += shown(name) ? 'x' : '.';
        return t;
    }
};

TEST(settingsPage, FirstOpeningTicksTheFloatingHandShowsSoundOnAndStoresAll) {
    Settings scene;
    scene.open();
    EXPECT_TRUE(scene.shown("settingsPage"));
    EXPECT_FALSE(scene.shown("menuPageHandler")) << "the page takes the menu's place";
    EXPECT_EQ(scene.ticks(), "..x");
    EXPECT_EQ(scene.face("soundOn"), 1);
    EXPECT_EQ(scene.face("soundOff"), 0);
    // Defaults are written back on the first opening, so the fallback of -1 would show a key that
    // was only read.
    EXPECT_EQ(plat::Prefs::getInt("skey", -1), 1);
    EXPECT_EQ(plat::Prefs::getInt("mkey", -1), 1);
    EXPECT_EQ(plat::Prefs::getInt("joystickType", -1), 2);
}

TEST(settingsPage, TheSoundButtonFlipsBothSwitchesAndShowsTheEffectsOne) {
    struct Case { int skey, mkey; bool soundAfter, musicAfter; };
    // Each switch flips by its own stored value, so 0 and 1 become on and off and stay different.
    // Only 1 counts as on: a stored 2 reads as off and flips to on, saved as 1.
    const Case cases[] = {{1, 1, false, false}, {0, 0, true, true}, {0, 1, true, false}, {2, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skey << c.mkey);
        Settings scene;
        plat::Prefs::setInt("skey", c.skey);
        plat::Prefs::setInt("mkey", c.mkey);
        scene.open();
        scene.click("SoundOnOff");
        EXPECT_EQ(SETTINGUTILS::sound, c.soundAfter);
        EXPECT_EQ(SETTINGUTILS::music, c.musicAfter);
        EXPECT_EQ(plat::Prefs::getInt("skey", -1), c.soundAfter ? 1 : 0);
        EXPECT_EQ(plat::Prefs::getInt("mkey", -1), c.musicAfter ? 1 : 0);
        // The audio engine keeps the inverse, muted instead of on, and must follow within the
        // click.
        EXPECT_EQ(scene.engine.audio().effectsMuted(), !c.soundAfter);
        EXPECT_EQ(scene.engine.audio().musicMuted(), !c.musicAfter);
        // The pictures change size over a short time, so they are compared only after it and with
        // a small tolerance.
        scene.seconds(0.5);
        EXPECT_NEAR(scene.face(c.soundAfter ? "soundOn" : "soundOff"), 1, 1e-3);
        EXPECT_NEAR(scene.face(c.soundAfter ? "soundOff" : "soundOn"), 0, 1e-3);
    }
}

TEST(settingsPage, AHandChoiceTicksItStoresItAndSetsItForTheNextMatch) {
    struct Case { const char* button; int type; const char* ticks; };
    const Case cases[] = {{"leftHandToggleClick", 0, "x.."}, {"rightHandToggleClick", 1, ".x."},
                          {"floatHandToggleClick", 2, "..x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Settings scene;
        // Starts from a different hand than the one to be clicked, so that the tick, field and key
        // all have to change.
        plat::Prefs::setInt("joystickType", c.type == 2 ? 0 : 2);
        scene.open();
        scene.click(c.button);
        EXPECT_EQ(scene.ticks(), c.ticks);
        EXPECT_EQ(GameManager::joyStickType, c.type);
        EXPECT_EQ(plat::Prefs::getInt("joystickType", -1), c.type);
    }
}

TEST(settingsPage, OpeningShowsTheSavedHandAndClosingReopensTheMenu) {
    Settings scene;
    plat::Prefs::setInt("joystickType", 0);
    scene.open();
    // The tick follows the stored 0, the left hand, rather than the floating default.
    EXPECT_EQ(scene.ticks(), "x..");
    scene.click("promoCodeClick");
    EXPECT_TRUE(scene.shown("settingsPage")) << "the promotion code only logs";
    scene.click("CloseBtn");
    // One frame after the click is enough for the page to be gone and the menu to be back.
    scene.frames(1);
    EXPECT_FALSE(scene.shown("settingsPage"));
    EXPECT_TRUE(scene.shown("menuPageHandler"));
}

}  // namespace
