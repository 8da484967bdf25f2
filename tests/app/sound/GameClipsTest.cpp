/*
 * Checks the clip lists for the menu and the match: which clips they hold, in what order, and how
 * their raw samples behave. The tests call menuClips() and matchClips() afresh and measure samples
 * through peakOf and largestStep, so loudness and clicks are judged in 16-bit units. Clips are
 * picked by position or by the "_bg" ending of the music names, so reordering or renaming them
 * affects several tests at once.
 */
#include "app/sound/GameClips.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sound {
namespace {

std::vector<plat::ClipRef> allClips() {
    std::vector<plat::ClipRef> all = menuClips();
    for (const auto& c : matchClips()) all.push_back(c);
    return all;
}

// Widens each sample to int before taking its size, so -32768 counts as 32768 instead of
// overflowing 16 bits. An empty clip gives 0.
int peakOf(const plat::AudioClip& clip) {
    int peak = 0;
    for (auto s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Starts at the second sample because each one is compared with its predecessor; a clip of one
// sample or none gives 0.
int largestStep(const plat::AudioClip& clip) {
    int step = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) {
        step = std::max(step, std::abs(clip.samples[i] - clip.samples[i - 1]));
    }
    return step;
}

TEST(GameClips, ListsHoldTheNamedClipsInOrder) {
    struct Case {
        const char* list;
        std::vector<plat::ClipRef> clips;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"menu", menuClips(),
         {"menu_bg", "button", "loading", "loading_in", "loading_out", "menu_intro", "character", "vs"}},
        {"match", matchClips(),
         {"match_bg", "button", "blast", "booster", "eat", "level_complete", "merge", "level_fail", "split", "coin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Stops here on a length mismatch, because the loop uses one index for both lists.
        ASSERT_EQ(c.clips.size(), c.names.size());
        for (std::size_t i = 0; i < c.clips.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(c.clips[i], nullptr);
            EXPECT_EQ(c.clips[i]->name, c.names[i]);
            EXPECT_GT(c.clips[i]->sampleRate, 0);
            EXPECT_FALSE(c.clips[i]->samples.empty());
        }
    }
}

TEST(GameClips, AreMadeOnceAndShared) {
    const auto menuA = menuClips(), menuB = menuClips();
    const auto matchA = matchClips(), matchB = matchClips();
    EXPECT_EQ(menuA, menuB);
    EXPECT_EQ(matchA, matchB);
    EXPECT_EQ(menuA[1], matchA[1]) << "both scenes use one button clip";
}

TEST(GameClips, EveryClipIsAudibleAndBelowFullScale) {
    for (const auto& clip : allClips()) {
        SCOPED_TRACE(clip->name);
        const int peak = peakOf(*clip);
        // Integer bounds: the peak must lie above 3276 and below 31128, a tenth and 95 percent of
        // full scale.
        EXPECT_LT(peak, 32767 * 95 / 100);
        EXPECT_GT(peak, 32767 / 10);
    }
}

TEST(GameClips, OneShotsStartAndEndInSilence) {
    for (const auto& clip : allClips()) {
        // Music is skipped because it may be cut mid-wave; the loop test judges its ends against
        // each other.
        if (clip->name.ends_with("_bg")) continue;
        SCOPED_TRACE(clip->name);
        EXPECT_LT(std::abs(clip->samples.front()), 100);
        EXPECT_LT(std::abs(clip->samples.back()), 100);
    }
}

TEST(GameClips, MusicLoopsSeamlesslyAtItsLength) {
    // Position 0 is the music in both lists. The braces copy the two refs, so they outlive the
    // temporary vectors.
    for (const auto& clip : {menuClips()[0], matchClips()[0]}) {
        SCOPED_TRACE(clip->name);
        EXPECT_GE(clip->seconds(), 8.0f);
        EXPECT_LE(clip->seconds(), 16.0f);
        // Going from the last sample back to the first is no bigger a step than the music
        // takes anywhere inside, and small in itself: no click at the loop point.
        const int wrapStep = std::abs(clip->samples.front() - clip->samples.back());
        EXPECT_LE(wrapStep, largestStep(*clip));
        EXPECT_LT(wrapStep, 3000);
        // The music sounds throughout: no silent stretch at the end before it wraps.
        const std::size_t lastSecond = clip->samples.size() - static_cast<std::size_t>(clip->sampleRate);
        int tailPeak = 0;
        for (std::size_t i = lastSecond; i < clip->samples.size(); ++i) {
            tailPeak = std::max(tailPeak, std::abs(static_cast<int>(clip->samples[i])));
        }
        EXPECT_GT(tailPeak, peakOf(*clip) / 4);
    }
}

TEST(GameClips, FrequentAndQuickSoundsStayShort) {
    struct Case {
        std::size_t index;
        float maxSeconds;
    };
    const auto match = matchClips();
    // Positions in the match list: 1 is button, 4 eat, 8 split and 9 coin.
    for (const Case& c : {Case{1, 0.12f}, Case{4, 0.15f}, Case{8, 0.2f}, Case{9, 0.6f}}) {
        SCOPED_TRACE(match[c.index]->name);
        EXPECT_LE(match[c.index]->seconds(), c.maxSeconds);
    }
}

}  // namespace
}  // namespace sound
