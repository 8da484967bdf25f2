/*
 * Drives the audio output through its public calls and reads the outcome from SDL_mixer's own
 * channel state, so the checks rest on what the mixer holds. The fixture opens a new output on the
 * dummy driver before each test. Music sits on channel 0, the loop on channel 1, and effects take
 * channels from 2 upwards. Volumes go in as fractions and come back on the mixer's scale, where
 * full is 128.
 */
#include "platform/sdl/internal/SdlAudioOutput.h"

#include <cstdlib>
#include <memory>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace plat {
namespace {

constexpr int kMusic = 0;
constexpr int kLoop = 1;

AudioClip toneClip(const char* name, int sampleRate, int samples) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = sampleRate;
    // A sawtooth of 50 samples: i % 50 runs from 0 to 49, so values climb from -7500 to 7200 and
    // stay within 16 bits. A count of zero leaves the clip without samples.
    for (int i = 0; i < samples; ++i) clip.samples.push_back(static_cast<std::int16_t>((i % 50) * 300 - 7500));
    return clip;
}

/// The output on the dummy driver, which mixes without a sound card.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when it picks its driver, so it has to be set before open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real device in tests
        output = SdlAudioOutput::open();
        // Skipping in SetUp keeps the test body from running, so the bodies can use output without
        // a null check.
        if (!output) GTEST_SKIP() << "no audio driver available";
    }

    /// The effects channel playing at the given mixer volume, or -1.
    static int effectChannelAt(int volume) {
        // Passing -1 to these mixer calls asks for the current value and changes nothing.
        for (int channel = 2; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel) && Mix_Volume(channel, -1) == volume) return channel;
        }
        return -1;
    }

    std::unique_ptr<SdlAudioOutput> output;
    // Both clips hold five times their sample rate, long enough that they don't run out while a
    // test is still checking channels.
    AudioClip music = toneClip("music", 22050, 22050 * 5);
    AudioClip effect = toneClip("effect", 44100, 44100 * 5);
};

TEST_F(SdlAudioOutputTest, MutingZeroesTheChannelAndUnmutingRestoresTheStoredVolume) {
    output->playMusic(music);
    output->setMusicVolume(0.5f);
    EXPECT_EQ(Mix_Volume(kMusic, -1), 64);
    output->setMusicMuted(true);
    EXPECT_EQ(Mix_Volume(kMusic, -1), 0);
    // A volume set while muted is stored and the channel stays at 0. Unmuting then gives 0.25 *
    // 128 = 32, not the 64 from before the mute.
    output->setMusicVolume(0.25f);
    EXPECT_EQ(Mix_Volume(kMusic, -1), 0);
    output->setMusicMuted(false);
    EXPECT_EQ(Mix_Volume(kMusic, -1), 32);

    output->playEffect(effect, 0.5f);
    const int channel = effectChannelAt(64);
    ASSERT_GE(channel, 2) << "the effect plays on an effects channel at its volume";
    output->setEffectsMuted(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    EXPECT_EQ(Mix_Volume(kMusic, -1), 32) << "muting effects leaves the music alone";
    output->setEffectsMuted(false);
    EXPECT_EQ(Mix_Volume(channel, -1), 64);

    output->playLoop(effect);
    output->setLoopMuted(true);
    EXPECT_EQ(Mix_Volume(kLoop, -1), 0);
    output->setLoopMuted(false);
    // The loop was given no volume here, so unmuting brings back full volume.
    EXPECT_EQ(Mix_Volume(kLoop, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioOutputTest, MusicPausesResumesAndRestartsAfterStop) {
    output->playMusic(music);
    EXPECT_TRUE(Mix_Playing(kMusic));
    output->pauseMusic();
    EXPECT_TRUE(Mix_Paused(kMusic));
    output->resumeMusic();
    EXPECT_FALSE(Mix_Paused(kMusic));
    output->stopMusic();
    EXPECT_FALSE(Mix_Playing(kMusic));
    output->resumeMusic();
    EXPECT_TRUE(Mix_Playing(kMusic)) << "resume after stop starts the kept track again";
}

TEST_F(SdlAudioOutputTest, EffectsNeverTakeTheReservedChannels) {
    output->playMusic(music);
    output->playLoop(effect);
    output->stopMusic();
    output->stopLoop();
    // Forty must be at least the number of effects channels, or the count below would fall short
    // of all channels but two.
    for (int i = 0; i < 40; ++i) output->playEffect(effect, 1.0f);
    EXPECT_FALSE(Mix_Playing(kMusic));
    EXPECT_FALSE(Mix_Playing(kLoop));
    EXPECT_EQ(Mix_Playing(-1), Mix_AllocateChannels(-1) - 2);
}

TEST_F(SdlAudioOutputTest, EmptyAndOddClipsPlayNothingWithoutHarm) {
    AudioClip empty = toneClip("empty", 44100, 0);
    AudioClip noRate = toneClip("norate", 0, 100);
    output->playMusic(empty);
    EXPECT_FALSE(Mix_Playing(kMusic));
    // An empty clip must not become the track that resuming starts again.
    output->resumeMusic();
    EXPECT_FALSE(Mix_Playing(kMusic));
    output->playEffect(noRate, 1.0f);
    output->playLoop(empty);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace plat
