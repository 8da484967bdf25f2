// The clip manager: which player each clip number goes to, at what volume, and when nothing plays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayers.h"
#include "platform/core/Engine.h"
#include "sound/AudioClipManager.h"

using sound::AudioClipManager;

namespace {

using Menu = AudioClipManager::MenuSounds;
using Game = AudioClipManager::InGameSounds;

// Names each clip after its index, so a request's clip name tells which list entry was chosen. A
// count of 0 gives an empty list.
std::vector<plat::ClipRef> clips(int count) {
    std::vector<plat::ClipRef> list;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_shared<plat::AudioClip>();
        c->name = "clip" + std::to_string(i);
        c->samples.assign(64, 0);
        list.push_back(c);
    }
    return list;
}

class ClipManager : public ::testing::Test {
protected:
    // Each test starts with ten clips, numbered 0 to 9. Requests are taken once at the end so that
    // anything issued during set-up is not counted by the test's own checks.
    ClipManager() {
        manager = engine.createObject("AudioClipManager")->add<AudioClipManager>();
        manager->Sounds = clips(10);
        engine.audio().takeRequests();
    }
    std::vector<plat::AudioRequest> requests() { return engine.audio().takeRequests(); }

    plat::Engine engine{plat::EngineConfig{.headless = true}};
    // Borrowed from the scene object it was added to; the fixture never deletes it.
    AudioClipManager* manager = nullptr;
};

// One row of the routing table. The play function hides which Play overload is used, so calls by
// menu enum, game enum and plain number run through the same checks.
struct PlayCase {
    const char* name;
    std::function<void(AudioClipManager&)> play;
    const char* player;  // "music" or "effects"
    const char* clip;
    float volume;        // effects only
};

class ClipRouting : public ClipManager, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(ClipRouting, GoesToItsPlayerAtItsVolume) {
    const PlayCase& k = GetParam();
    k.play(*manager);
    const auto r = requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].player, k.player);
    EXPECT_EQ(r[0].op, "play");
    EXPECT_EQ(r[0].clip, k.clip);
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address. Music rows skip the volume check, so their 0 in the table is just a filler.
    if (std::string(k.player) == "effects") {
        // Stops the test before an empty optional is dereferenced on the next line.
        ASSERT_TRUE(r[0].volume.has_value());
        EXPECT_FLOAT_EQ(*r[0].volume, k.volume);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ClipRouting,
    ::testing::Values(
        PlayCase{"menuBG", [](AudioClipManager& m) { m.Play(Menu::BG); }, "music", "clip0", 0},
        PlayCase{"menuButton", [](AudioClipManager& m) { m.Play(Menu::Button); }, "effects", "clip1", 1},
        PlayCase{"menuLoadingIn", [](AudioClipManager& m) { m.Play(Menu::LoadingIn); }, "effects", "clip3", 0.6f},
        PlayCase{"menuLoadingOut", [](AudioClipManager& m) { m.Play(Menu::LoadingOut); }, "effects", "clip4", 0.6f},
        PlayCase{"menuIntro", [](AudioClipManager& m) { m.Play(Menu::MenuIntro); }, "effects", "clip5", 1},
        PlayCase{"plain0", [](AudioClipManager& m) { m.Play(0); }, "music", "clip0", 0},
        PlayCase{"plain3", [](AudioClipManager& m) { m.Play(3); }, "effects", "clip3", 1},
        PlayCase{"plain5", [](AudioClipManager& m) { m.Play(5); }, "effects", "clip5", 1},
        PlayCase{"gameBG", [](AudioClipManager& m) { m.Play(Game::BG); }, "music", "clip0", 0},
        PlayCase{"gameCarIdle", [](AudioClipManager& m) { m.Play(Game::CarIdle); }, "effects", "clip3", 1},
        PlayCase{"gameLevelComplete", [](AudioClipManager& m) { m.Play(Game::LevelComplete); }, "effects", "clip5", 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

// Swapping entry 0 between two plays shows that the clip is looked up in Sounds at each call. Both
// requests must name the music player, so clip 0 is not also sent to the effects.
TEST_F(ClipManager, ClipZeroReplacesTheMusicAndNeverSoundsAsAnEffect) {
    manager->Play(0);
    auto other = std::make_shared<plat::AudioClip>();
    other->name = "otherMusic";
    manager->Sounds[0] = other;
    manager->Play(Menu::BG);
    EXPECT_EQ(engine.audio().currentMusic(), "otherMusic");
    const auto r = requests();
    ASSERT_EQ(r.size(), 2u);
    for (const auto& q : r) EXPECT_EQ(q.player, "music");
}

// Describes a request that must stay silent, either because the number lies outside the list or
// because the entry it points to is null.
struct SilentCase {
    const char* name;
    int count;      // entries in the list
    int n;          // number asked for
    int emptyAt;    // entry made empty (-1: none)
};

class SilentClips : public ClipManager, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentClips, PlayNothingAndReportNothing) {
    const SilentCase& k = GetParam();
    manager->Sounds = clips(k.count);
    // The check for a negative index comes first because casting -1 to size_t would give a huge
    // index.
    if (k.emptyAt >= 0) manager->Sounds[static_cast<size_t>(k.emptyAt)] = nullptr;
    EXPECT_FALSE(manager->canPlay(k.n));
    manager->Play(k.n);
    // The enum overloads are tried only for numbers within these bounds, so -1 and 9 go through
    // the plain overload alone, while 0 and 4 go through all three.
    if (k.n >= 0 && k.n <= 7) manager->Play(static_cast<Menu>(k.n));
    if (k.n >= 0 && k.n <= 6) manager->Play(static_cast<Game>(k.n));
    EXPECT_TRUE(requests().empty());
}

// Nine entries end at index 8, so asking for 9 is one past the end. The two empty-entry rows use a
// valid index whose clip is null, which a bounds check alone would let through.
INSTANTIATE_TEST_SUITE_P(Cases, SilentClips,
                         ::testing::Values(SilentCase{"coinWithNineEntries", 9, 9, -1},
                                           SilentCase{"negative", 10, -1, -1},
                                           SilentCase{"emptyEntry", 10, 4, 4},
                                           SilentCase{"emptyMusic", 10, 0, 0},
                                           SilentCase{"emptyList", 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipManager, PlayWithDelayWaitsAFrameThenPlaysAtHalf) {
    manager->startRoutine(manager->PlaywithDelay(2));
    // Starting the routine must not play anything yet; the request appears only once a frame has
    // run.
    EXPECT_TRUE(requests().empty());
    engine.runFrame();
    const auto r = requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].player, "effects");
    EXPECT_EQ(r[0].clip, "clip2");
    EXPECT_FLOAT_EQ(*r[0].volume, 0.5f);
}

// Frames last 1/60 s here. After 30 frames (0.5 s) the volume must still be exactly 0.3, which
// rules out a fade that begins at once; after 65 frames (about 1.08 s) the one-second delay is
// over and the volume is full.
TEST_F(ClipManager, BackgroundVolumeReturnsToFullAfterItsDelay) {
    engine.audio().setMusicVolume(0.3f);
    manager->startRoutine(manager->BGvolumeChanger(1.0f));
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_FLOAT_EQ(engine.audio().musicVolume(), 0.3f);
    for (int i = 0; i < 35; ++i) engine.runFrame();
    EXPECT_FLOAT_EQ(engine.audio().musicVolume(), 1.0f);
}

// Guards against Instance holding on to a manager from a scene that has been left. Each load is
// followed by a frame so that the new scene is in place before the lookup, and the scene without a
// manager must give null, not the previous one.
TEST(ClipManagerInstance, FindsEachScenesOwnManager) {
    plat::Engine engine{plat::EngineConfig{.headless = true}};
    engine.registerScene("Menu", 1, [](plat::Engine& e) { e.createObject("menuSounds")->add<AudioClipManager>(); });
    engine.registerScene("InGame", 2, [](plat::Engine& e) { e.createObject("matchSounds")->add<AudioClipManager>(); });
    engine.registerScene("Empty", 3, [](plat::Engine&) {});
    engine.loadScene("Menu");
    engine.runFrame();
    AudioClipManager* menu = AudioClipManager::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->object().name(), "menuSounds");
    EXPECT_EQ(AudioClipManager::Instance(), menu);
    engine.loadScene("InGame");
    engine.runFrame();
    ASSERT_NE(AudioClipManager::Instance(), nullptr);
    EXPECT_EQ(AudioClipManager::Instance()->object().name(), "matchSounds");
    engine.loadScene("Empty");
    engine.runFrame();
    EXPECT_EQ(AudioClipManager::Instance(), nullptr);
}

}  // namespace
