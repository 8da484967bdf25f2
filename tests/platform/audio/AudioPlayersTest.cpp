/*
 * Checks the requests that AudioPlayers records for its music, effects and loop calls, and the
 * state it reports. takeRequests() hands over the recorded list and leaves it empty, so a test can
 * drain it before a step and then compare only what that step added, through expectRequests().
 * Tests that need no device build the players with true; the device tests pass false and must set
 * SDL_AUDIODRIVER before the players are built.
 */
#include "platform/audio/AudioPlayers.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plat {
namespace {

// The samples form a sawtooth that repeats every 64 values, from -6400 up to 63 * 200 - 6400 =
// 6200. The subtraction is done in std::size_t and wraps below zero; the cast to 16 bits brings
// back the negative value.
ClipRef clipNamed(const std::string& name, int sampleRate = 44100, std::size_t samples = 4410) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    clip->samples.assign(samples, 0);
    for (std::size_t i = 0; i < samples; ++i) clip->samples[i] = static_cast<std::int16_t>((i % 64) * 200 - 6400);
    return clip;
}

/// "c" and 7 give "c7".
std::string numbered(const char* prefix, int n) {
    std::string name(prefix);
    name.append(std::to_string(n));
    return name;
}

// A volume or muted left out stays an empty optional, meaning the request must not carry one. Mute
// requests pass {} as volume to reach the last argument.
AudioRequest req(std::string player, std::string op, std::string clip = {}, std::optional<float> volume = {},
                 std::optional<bool> muted = {}) {
    return AudioRequest{std::move(player), std::move(op), std::move(clip), volume, muted};
}

// A failed ASSERT ends only this helper, and the calling test goes on. The size check comes first
// because the loop indexes both lists with the same i.
void expectRequests(const std::vector<AudioRequest>& actual, const std::vector<AudioRequest>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        EXPECT_EQ(actual[i].player, expected[i].player);
        EXPECT_EQ(actual[i].op, expected[i].op);
        EXPECT_EQ(actual[i].clip, expected[i].clip);
        ASSERT_EQ(actual[i].volume.has_value(), expected[i].volume.has_value());
        if (expected[i].volume) {
            EXPECT_FLOAT_EQ(*actual[i].volume, *expected[i].volume);
        }
        // Compared as optionals, so a missing flag differs from false.
        EXPECT_EQ(actual[i].muted, expected[i].muted);
    }
}

// GoogleTest builds a new fixture for each test, so no requests or flags carry over. The members
// are public because the case lambdas reach them through an AudioPlayersTest reference, which
// protected access would refuse.
class AudioPlayersTest : public ::testing::Test {
public:
    AudioPlayers players{true};
    ClipRef menu = clipNamed("menu_bg");
    ClipRef match = clipNamed("match_bg");
    ClipRef eat = clipNamed("eat");
};

TEST_F(AudioPlayersTest, RecordsEachRequestAsTheConsoleReportsIt) {
    struct Case {
        const char* what;
        std::function<void(AudioPlayers&, AudioPlayersTest&)> act;
        std::vector<AudioRequest> expected;
    };
    const std::vector<Case> cases{
        {"music play", [](AudioPlayers& p, AudioPlayersTest& t) { p.playMusic(t.menu); }, {req("music", "play", "menu_bg")}},
        {"music stop", [](AudioPlayers& p, AudioPlayersTest&) { p.stopMusic(); }, {req("music", "stop")}},
        {"music pause, resume",
         [](AudioPlayers& p, AudioPlayersTest&) { p.pauseMusic(); p.resumeMusic(); },
         {req("music", "pause"), req("music", "resume")}},
        {"music volume", [](AudioPlayers& p, AudioPlayersTest&) { p.setMusicVolume(0.5f); },
         {req("music", "volume", "", 0.5f)}},
        {"music volume above 1 is clamped", [](AudioPlayers& p, AudioPlayersTest&) { p.setMusicVolume(3.0f); },
         {req("music", "volume", "", 1.0f)}},
        {"music volume below 0 is clamped", [](AudioPlayers& p, AudioPlayersTest&) { p.setMusicVolume(-0.5f); },
         {req("music", "volume", "", 0.0f)}},
        {"music mute", [](AudioPlayers& p, AudioPlayersTest&) { p.setMusicMuted(true); },
         {req("music", "mute", "", {}, true)}},
        {"effect play keeps its volume", [](AudioPlayers& p, AudioPlayersTest& t) { p.playEffect(t.eat, 0.6f); },
         {req("effects", "play", "eat", 0.6f)}},
        {"effects unmute", [](AudioPlayers& p, AudioPlayersTest&) { p.setEffectsMuted(false); },
         {req("effects", "mute", "", {}, false)}},
        {"loop play, stop, mute",
         [](AudioPlayers& p, AudioPlayersTest& t) { p.playLoop(t.eat); p.stopLoop(); p.setLoopMuted(true); },
         {req("loop", "play", "eat"), req("loop", "stop"), req("loop", "mute", "", {}, true)}},
        {"null clips are ignored",
         [](AudioPlayers& p, AudioPlayersTest&) { p.playMusic(nullptr); p.playEffect(nullptr, 1.0f); p.playLoop(nullptr); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same players serve all the cases, so volume and mute flags carry over; this drain
        // keeps earlier requests out of the case's list.
        players.takeRequests();
        c.act(players, *this);
        expectRequests(players.takeRequests(), c.expected);
    }
}

TEST_F(AudioPlayersTest, TakeRequestsDrainsInOrder) {
    players.playMusic(menu);
    players.playEffect(eat, 1.0f);
    expectRequests(players.takeRequests(), {req("music", "play", "menu_bg"), req("effects", "play", "eat", 1.0f)});
    EXPECT_TRUE(players.takeRequests().empty());
}

// Nothing drains the list during the loop, so it has to drop old entries itself. The exact bound
// is left open: if 1000 were kept, first would be 19000 and the clips must run from c19000 to
// c19999.
TEST_F(AudioPlayersTest, UndrainedRequestsKeepTheNewestWithinABound) {
    constexpr int kMany = 20000;
    for (int i = 0; i < kMany; ++i) players.playEffect(clipNamed(numbered("c", i), 44100, 1), 1.0f);
    const std::vector<AudioRequest> taken = players.takeRequests();
    ASSERT_FALSE(taken.empty());
    EXPECT_LT(taken.size(), static_cast<std::size_t>(kMany));
    // The kept ones are the newest, oldest first, with none missing in between.
    const int first = kMany - static_cast<int>(taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        ASSERT_EQ(taken[i].clip, numbered("c", first + static_cast<int>(i)));
    }
}

// Changing the volume while muted must neither lift the mute nor be lost: the 0.7 set under mute
// is what reads back after the unmute.
TEST_F(AudioPlayersTest, MuteFlagsStayApartFromTheVolume) {
    players.setMusicVolume(0.4f);
    players.setMusicMuted(true);
    EXPECT_TRUE(players.musicMuted());
    EXPECT_FLOAT_EQ(players.musicVolume(), 0.4f);
    players.setMusicVolume(0.7f);
    EXPECT_TRUE(players.musicMuted());
    players.setMusicMuted(false);
    EXPECT_FALSE(players.musicMuted());
    EXPECT_FLOAT_EQ(players.musicVolume(), 0.7f);

    // The three flags are independent of each other.
    players.setEffectsMuted(true);
    EXPECT_TRUE(players.effectsMuted());
    EXPECT_FALSE(players.loopMuted());
    EXPECT_FALSE(players.musicMuted());
    players.setLoopMuted(true);
    players.setEffectsMuted(false);
    EXPECT_TRUE(players.loopMuted());
    EXPECT_FALSE(players.effectsMuted());
}

TEST_F(AudioPlayersTest, MusicPlaysOneTrackThatANewPlayReplaces) {
    EXPECT_FALSE(players.musicPlaying());
    EXPECT_EQ(players.currentMusic(), "");
    players.playMusic(menu);
    players.playMusic(match);
    EXPECT_TRUE(players.musicPlaying());
    EXPECT_EQ(players.currentMusic(), "match_bg");
    players.playMusic(nullptr);  // ignored: the track stays
    EXPECT_EQ(players.currentMusic(), "match_bg");
    EXPECT_TRUE(players.musicPlaying());
}

TEST_F(AudioPlayersTest, StopAndPauseKeepTheTrackForResume) {
    struct Case {
        const char* what;
        // A member function pointer lets one body check both calls, which must look the same
        // through these getters.
        void (AudioPlayers::*halt)();
    };
    for (const Case& c : {Case{"stop", &AudioPlayers::stopMusic}, Case{"pause", &AudioPlayers::pauseMusic}}) {
        SCOPED_TRACE(c.what);
        players.playMusic(menu);
        (players.*c.halt)();
        EXPECT_FALSE(players.musicPlaying());
        EXPECT_EQ(players.currentMusic(), "menu_bg");
        players.resumeMusic();
        EXPECT_TRUE(players.musicPlaying());
    }
}

// While the engine holds the music, the game's own requests are kept: at the end of the hold
// the music plays again only if the game still wants it then.
TEST_F(AudioPlayersTest, AHeldTrackComesBackOnlyIfTheGameStillWantsIt) {
    struct Case {
        const char* name;
        std::function<void(AudioPlayers&)> before;   // the game, before the hold
        std::function<void(AudioPlayers&)> during;   // the game, while held
        std::vector<AudioRequest> onHold;            // recorded by the hold itself
        std::vector<AudioRequest> onRelease;
        bool playingAfter;
    };
    const auto pause = [](AudioPlayers& p) { p.pauseMusic(); };
    const auto resume = [](AudioPlayers& p) { p.resumeMusic(); };
    const auto stop = [](AudioPlayers& p) { p.stopMusic(); };
    const auto nothing = [](AudioPlayers&) {};
    // The hold records a pause only if music was playing, and the release a resume only if the
    // game wants music at that moment. In the last row the hold finds nothing to pause, yet the
    // release must record a resume.
    const Case cases[] = {
        {"playing", nothing, nothing, {req("music", "pause")}, {req("music", "resume")}, true},
        {"paused by the game meanwhile", nothing, pause, {req("music", "pause")}, {}, false},
        {"stopped by the game meanwhile", nothing, stop, {req("music", "pause")}, {}, false},
        {"paused by the game before", pause, nothing, {}, {}, false},
        {"resumed by the game meanwhile", pause, resume, {}, {req("music", "resume")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New players for each case, so a pause or stop in one row cannot affect the next.
        AudioPlayers p(true);
        p.playMusic(menu);
        c.before(p);
        // Removes the play and whatever the game did before, so that the next list holds only what
        // the hold recorded.
        p.takeRequests();
        p.setHeld(true);
        p.setHeld(true);  // a second hold changes nothing
        expectRequests(p.takeRequests(), c.onHold);
        c.during(p);
        p.takeRequests();
        p.setHeld(false);
        expectRequests(p.takeRequests(), c.onRelease);
        EXPECT_EQ(p.musicPlaying(), c.playingAfter);
        EXPECT_FALSE(p.held());
    }
}

TEST(AudioPlayersResume, WithoutATrackPlaysNothing) {
    AudioPlayers players(true);
    players.resumeMusic();
    EXPECT_FALSE(players.musicPlaying());
}

// A plain TEST, because the fixture's own players would already be the current instance and the
// first check for null would fail. A new instance takes over as current, and destroying an older
// one must not clear that.
TEST(AudioPlayersCurrent, FollowsTheLiveInstance) {
    EXPECT_EQ(AudioPlayers::current(), nullptr);
    auto first = std::make_unique<AudioPlayers>(true);
    EXPECT_EQ(AudioPlayers::current(), first.get());
    auto second = std::make_unique<AudioPlayers>(true);
    EXPECT_EQ(AudioPlayers::current(), second.get());
    first.reset();  // not the current one: leaves it alone
    EXPECT_EQ(AudioPlayers::current(), second.get());
    second.reset();
    EXPECT_EQ(AudioPlayers::current(), nullptr);
}

TEST(AudioPlayersWithDevice, WorksOnTheDummyDriverAndRecordsTheSame) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real device in tests
    for (int round = 0; round < 2; ++round) {  // the device closes and opens again
        SCOPED_TRACE(round);
        // Built inside the loop, so its destructor runs before the next round opens the device
        // again.
        AudioPlayers players(false);
        const ClipRef music = clipNamed("menu_bg", 22050, 22050);
        const ClipRef empty = clipNamed("empty", 44100, 0);
        players.playMusic(music);
        players.playMusic(music);
        players.setMusicMuted(true);
        players.setMusicVolume(0.3f);
        players.pauseMusic();
        players.resumeMusic();
        players.stopMusic();
        // Resuming after a stop starts the track again, which is why musicPlaying() is true at the
        // end.
        players.resumeMusic();
        for (int i = 0; i < 40; ++i) players.playEffect(clipNamed(numbered("e", i)), 0.5f);
        players.playEffect(empty, 1.0f);
        players.setEffectsMuted(true);
        players.playLoop(music);
        players.setLoopMuted(true);
        players.stopLoop();
        const auto taken = players.takeRequests();
        // 8 music requests, 40 effects, the empty clip, the effects mute and 3 loop requests make
        // 53. An empty clip is recorded, unlike a null one.
        ASSERT_EQ(taken.size(), 53u);
        EXPECT_EQ(taken.front().clip, "menu_bg");
        // Index 50 follows the 8 + 40 + 1 + 1 requests before it, so it is the playLoop() call.
        EXPECT_EQ(taken[50].player, "loop");
        EXPECT_TRUE(players.musicPlaying());
        EXPECT_TRUE(players.musicMuted());
    }
}

// SDL knows no driver of this name, so no device opens; the players must still record requests and
// report the music as playing.
TEST(AudioPlayersWithDevice, NoDeviceLogsAWarningAndPlaysSilently) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // Taken before the players are built, so that only lines logged from here on are searched.
    const std::uint64_t before = log::nextSeq();
    {
        AudioPlayers players(false);
        players.playMusic(clipNamed("menu_bg"));
        players.playEffect(clipNamed("eat"), 1.0f);
        EXPECT_EQ(players.takeRequests().size(), 2u);
        EXPECT_TRUE(players.musicPlaying());
    }
    // The environment belongs to the whole process; without this, audio opened later in the same
    // run would inherit the unknown driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool warned = false;
    for (const log::Line& line : log::since(before)) warned = warned || line.level == log::Level::Warning;
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace plat
