/*
 * Checks the sound and music switches at three places at once: the static flags, the stored
 * numbers under skey and mkey, and the mutes of the audio players. Each fixture test puts values
 * in the store or the flags, calls a load or save, then compares the other places. A preference
 * store must be installed before any of these calls, while audio players are optional, as the last
 * test shows.
 */
#include "settings/SETTINGUTILS.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioPlayers.h"
#include "platform/store/Prefs.h"

using settings::SETTINGUTILS;

namespace {

using plat::PreferenceStore;
using plat::Prefs;

// Gives each test an empty store and its own audio players, with both static flags cleared because
// they outlive a single test.
class SoundSwitches : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::install(&store);
        SETTINGUTILS::sound = false;
        SETTINGUTILS::music = false;
    }
    // Uninstalls the store before the fixture destroys it, so Prefs is never left pointing at a
    // dead object.
    void TearDown() override { Prefs::install(nullptr); }

    // The sound switch governs both the loop and the effects, the music switch only the music. A
    // mute is the opposite of its switch.
    void expectMutes(bool soundOn, bool musicOn) const {
        EXPECT_EQ(players.musicMuted(), !musicOn);
        EXPECT_EQ(players.loopMuted(), !soundOn);
        EXPECT_EQ(players.effectsMuted(), !soundOn);
    }

    PreferenceStore store;
    plat::AudioPlayers players{true};
};

TEST_F(SoundSwitches, FirstLoadTurnsBothOnAndSavesThem) {
    // Everything starts muted, so the unmuted state at the end must come from the two loads.
    players.setMusicMuted(true);
    players.setEffectsMuted(true);
    players.setLoopMuted(true);
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    EXPECT_TRUE(SETTINGUTILS::sound);
    EXPECT_TRUE(SETTINGUTILS::music);
    // The fallback of -1 tells a saved 1 from a key that was never written.
    EXPECT_EQ(store.getInt("skey", -1), 1);
    EXPECT_EQ(store.getInt("mkey", -1), 1);
    expectMutes(true, true);
}

struct StoredCase {
    int skey;
    int mkey;
    bool soundOn;
    bool musicOn;
};

TEST_F(SoundSwitches, StoredValuesLoadAsOnOnlyWhenOne) {
    const std::vector<StoredCase> cases = {
        {1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}, {2, 1, false, true}, {1, -1, true, false},
        {0, 0, false, false},
    };
    // Cases share one store and one set of players, so each also checks that a load replaces the
    // state left by the case before.
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "skey " << c.skey << " mkey " << c.mkey);
        store.setInt("skey", c.skey);
        store.setInt("mkey", c.mkey);
        SETTINGUTILS::GetSaved_SoundStatus();
        SETTINGUTILS::GetSaved_MusicStatus();
        EXPECT_EQ(SETTINGUTILS::sound, c.soundOn);
        EXPECT_EQ(SETTINGUTILS::music, c.musicOn);
        expectMutes(c.soundOn, c.musicOn);
        // Loading never rewrites a stored value.
        EXPECT_EQ(store.getInt("skey", 99), c.skey);
        EXPECT_EQ(store.getInt("mkey", 99), c.mkey);
    }
}

TEST_F(SoundSwitches, SavingStoresTheSwitchAndAppliesIt) {
    SETTINGUTILS::sound = false;
    SETTINGUTILS::music = true;
    SETTINGUTILS::saveSoundKey();
    EXPECT_EQ(store.getInt("skey", -1), 0);
    // Saving one switch must not write the other's key, even though the music flag was changed as
    // well.
    EXPECT_FALSE(store.hasKey("mkey"));
    expectMutes(false, true);

    SETTINGUTILS::music = false;
    SETTINGUTILS::saveMusicKey();
    EXPECT_EQ(store.getInt("mkey", -1), 0);
    expectMutes(false, false);

    SETTINGUTILS::sound = true;
    SETTINGUTILS::music = true;
    SETTINGUTILS::saveSoundKey();
    SETTINGUTILS::saveMusicKey();
    EXPECT_EQ(store.getInt("skey", -1), 1);
    EXPECT_EQ(store.getInt("mkey", -1), 1);
    expectMutes(true, true);
}

// Stays outside the fixture because the fixture owns audio players, so it installs and removes the
// store by hand.
TEST(SoundSwitchesWithoutPlayers, LoadAndSaveStillWork) {
    PreferenceStore store;
    Prefs::install(&store);
    ASSERT_EQ(plat::AudioPlayers::current(), nullptr);
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    SETTINGUTILS::SetSoundStatus();
    EXPECT_EQ(store.getInt("skey", -1), 1);
    EXPECT_EQ(store.getInt("mkey", -1), 1);
    Prefs::install(nullptr);
}

}  // namespace
