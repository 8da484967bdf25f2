/*
 * Checks the sound generator from single wave values up to finished 16-bit samples. Most tests
 * render a Tone into a Buffer of floats, pass it through a filter, mix or level step that changes
 * it in place, and then measure it. Pitch is measured by counting rising zero crossings and
 * loudness by the peak inside a window, so the windows are chosen to miss attacks, releases and
 * filter settling where those would disturb the figure.
 */
#include "app/sound/Synth.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

namespace sound {
namespace {

constexpr int kRate = 44100;

/// Sign changes from negative to non-negative.
int risingCrossings(const Buffer& b, std::size_t from, std::size_t to) {
    int n = 0;
    // Zero counts as non-negative, so a wave that lands exactly on it, as in -0.1, 0, 0.1, is
    // counted once and not twice.
    for (std::size_t i = from + 1; i < to; ++i) n += (b[i - 1] < 0.0f && b[i] >= 0.0f) ? 1 : 0;
    return n;
}

// The range excludes `to`, and the caller must keep `to` within the buffer's size.
float peakBetween(const Buffer& b, std::size_t from, std::size_t to) {
    float p = 0.0f;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(b[i]));
    return p;
}

TEST(SynthOscillator, WaveShapesAtKeyPhases) {
    struct Case {
        Wave wave;
        float phase;
        float expected;
    };
    const Case cases[] = {
        {Wave::Sine, 0.0f, 0.0f},      {Wave::Sine, 0.25f, 1.0f},      {Wave::Sine, 0.75f, -1.0f},
        {Wave::Square, 0.1f, 1.0f},    {Wave::Square, 0.6f, -1.0f},    {Wave::Triangle, 0.0f, -1.0f},
        {Wave::Triangle, 0.25f, 0.0f}, {Wave::Triangle, 0.5f, 1.0f},   {Wave::Triangle, 0.75f, 0.0f},
        {Wave::Saw, 0.0f, -1.0f},      {Wave::Saw, 0.5f, 0.0f},        {Wave::Saw, 0.99f, 0.98f},
    };
    Noise noise(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        SCOPED_TRACE(c.phase);
        EXPECT_NEAR(oscillate(c.wave, c.phase, 0.5f, noise), c.expected, 1e-5f);
    }
    // At phase 0.3 a duty of 0.5 would still be high; with 0.25 the high part has already ended.
    EXPECT_EQ(oscillate(Wave::Square, 0.3f, 0.25f, noise), -1.0f) << "duty sets the high share";
}

TEST(SynthNoise, IsBoundedCentredAndRepeatableBySeed) {
    Noise a(7), b(7), c(8), zero(0);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const float x = a.next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        // a and b are drawn once each per pass, so they stay in step and every value can be
        // compared exactly.
        ASSERT_EQ(x, b.next());
        // Once a difference is found the short circuit stops drawing from c; one differing value
        // is enough.
        differs = differs || x != c.next();
        const float z = zero.next();
        ASSERT_TRUE(std::isfinite(z));
        sum += x;
    }
    EXPECT_TRUE(differs);
    // For evenly spread values the mean of 100000 draws strays by roughly 0.002, so 0.02 leaves
    // ample room.
    EXPECT_NEAR(sum / 100000.0, 0.0, 0.02);
}

TEST(SynthEnvelope, RisesHoldsAndFallsToSilence) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. With the note held for 1 s, t =
    // 0.15 is halfway through the decay from 1 to 0.5, giving 0.75, and t = 1.1 is halfway through
    // the release from 0.5, giving 0.25.
    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t;
        float held;
        float expected;
    };
    const Case cases[] = {
        {-0.1f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f},
        {0.15f, 1.0f, 0.75f}, {0.5f, 1.0f, 0.5f}, {1.1f, 1.0f, 0.25f}, {1.2f, 1.0f, 0.0f},
        {5.0f, 1.0f, 0.0f},
        // Released during the attack: the release starts from the level reached, not from sustain.
        {0.05f, 0.05f, 0.5f}, {0.15f, 0.05f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(envelopeLevel(env, c.t, c.held), c.expected, 1e-4f);
    }
}

TEST(SynthRender, LengthPitchAndSilentEdges) {
    const Tone a440{.wave = Wave::Sine, .startHz = 441.0f, .endHz = 441.0f, .seconds = 1.0f,
                    .envelope = {0.01f, 0.01f, 1.0f, 0.1f}};
    const Buffer b = render(a440, kRate);
    // The release follows the held second: 1.1 s at 44100 is 48510 samples, plus one closing
    // sample.
    EXPECT_EQ(b.size(), static_cast<std::size_t>(1.1f * kRate) + 1);
    // At 441 Hz a cycle takes exactly 100 samples and crosses upwards once; the tolerance covers
    // the cycles cut at the ends.
    EXPECT_NEAR(risingCrossings(b, 0, kRate), 441, 2);
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_NEAR(b.back(), 0.0f, 1e-3f);
    // From 0.25 s to 0.5 s the tone is past its decay and not yet released, so the peak shows the
    // sustain level.
    EXPECT_NEAR(peakBetween(b, kRate / 4, kRate / 2), 1.0f, 1e-3f);
}

TEST(SynthRender, SweepMovesThePitchBothWays) {
    struct Case {
        float from;
        float to;
    };
    for (const Case& c : {Case{200.0f, 1600.0f}, Case{1600.0f, 200.0f}}) {
        SCOPED_TRACE(c.from);
        const Tone t{.wave = Wave::Sine, .startHz = c.from, .endHz = c.to, .seconds = 1.0f,
                     .envelope = {0.001f, 0.001f, 1.0f, 0.0f}};
        const Buffer b = render(t, kRate);
        const int early = risingCrossings(b, 0, kRate / 10);
        const int late = risingCrossings(b, kRate * 9 / 10, kRate);
        // The pitch moves by equal ratios in equal times, so the middle of the first tenth lies
        // 0.05 of the way along. From 200 to 1600 Hz that is 20 * 8^0.05, about 22 crossings
        // early, and 160 / 8^0.05, about 144 late.
        EXPECT_NEAR(early, c.from / 10 * std::pow(c.to / c.from, 0.05f), 4);
        EXPECT_NEAR(late, c.to / 10 * std::pow(c.from / c.to, 0.05f), 4);
    }
}

TEST(SynthRender, SameToneGivesSameSamples) {
    const Tone t{.wave = Wave::Noise, .seconds = 0.2f, .seed = 99};
    EXPECT_EQ(render(t, kRate), render(t, kRate));
    Tone other = t;
    other.seed = 100;
    EXPECT_NE(render(t, kRate), render(other, kRate));
}

TEST(SynthFilters, LowPassKeepsLowsAndCutsHighs) {
    auto steadySine = [](float hz) {
        return render(Tone{.wave = Wave::Sine, .startHz = hz, .endHz = hz, .seconds = 0.5f,
                           .envelope = {0.001f, 0.001f, 1.0f, 0.0f}}, kRate);
    };
    struct Case {
        float hz;
        bool low;  // low-pass (else high-pass)
        float minPeak;
        float maxPeak;
    };
    const Case cases[] = {
        {50.0f, true, 0.95f, 1.01f},   {10000.0f, true, 0.0f, 0.1f},
        {50.0f, false, 0.0f, 0.15f},   {10000.0f, false, 0.9f, 1.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        SCOPED_TRACE(c.low);
        Buffer b = steadySine(c.hz);
        // Equal start and end cutoffs make the swept filter a fixed one.
        if (c.low) lowPass(b, kRate, 500.0f, 500.0f);
        else highPass(b, kRate, 1000.0f);
        // Measures only the second quarter second, after the filter's response to the onset has
        // died away.
        const float peak = peakBetween(b, kRate / 4, kRate / 2);
        EXPECT_GE(peak, c.minPeak);
        EXPECT_LE(peak, c.maxPeak);
    }
}

TEST(SynthFilters, SweptLowPassOpensOverTime) {
    Buffer b = render(Tone{.wave = Wave::Noise, .seconds = 1.0f, .envelope = {0.001f, 0.001f, 1.0f, 0.0f}, .seed = 3},
                      kRate);
    lowPass(b, kRate, 200.0f, 8000.0f);
    // Noise holds energy at all pitches, so a rising cutoff lets more through: the last fifth must
    // peak at over twice the first.
    EXPECT_LT(peakBetween(b, 0, kRate / 5) * 2.0f, peakBetween(b, kRate * 4 / 5, kRate));
}

TEST(SynthMix, StraightMixGrowsAndLoopedMixWraps) {
    const Buffer src{1.0f, 2.0f, 3.0f, 4.0f};
    Buffer grown{1.0f, 1.0f};
    // From offset 1 with gain 2, the 1 already there becomes 1 + 2 = 3, and the buffer grows by
    // three samples holding 4, 6 and 8.
    mixInto(grown, src, 1, 2.0f);
    EXPECT_EQ(grown, (Buffer{1.0f, 3.0f, 4.0f, 6.0f, 8.0f}));

    Buffer loop(6, 0.0f);
    // Offset 4 in a loop of six puts 1 and 2 at the end, then 3 and 4 at the start.
    mixLooped(loop, src, 4);
    EXPECT_EQ(loop, (Buffer{3.0f, 4.0f, 0.0f, 0.0f, 1.0f, 2.0f}));
    // 13 wraps to position 1, and half gain adds 0.5, 1, 1.5 and 2 on top of what the first mix
    // left.
    mixLooped(loop, src, 13, 0.5f);  // an offset past the end wraps too
    EXPECT_EQ(loop, (Buffer{3.0f, 4.5f, 1.0f, 1.5f, 3.0f, 2.0f}));

    Buffer empty;
    // A loop of length zero has no position to wrap to, so the mix must leave it empty rather than
    // take a remainder by zero.
    mixLooped(empty, src, 0);
    EXPECT_TRUE(empty.empty());
}

TEST(SynthLevels, SoftClipNormalizeAndPcmStayInRange) {
    Buffer b{-8.0f, -1.0f, -0.01f, 0.0f, 0.01f, 1.0f, 8.0f};
    softClip(b, 2.0f);
    for (std::size_t i = 1; i < b.size(); ++i) EXPECT_LT(b[i - 1], b[i]) << "order is kept";
    EXPECT_LE(peakOf(b), 1.0f);
    EXPECT_EQ(b[3], 0.0f);
    EXPECT_NEAR(b[4], -b[2], 1e-7f);

    normalize(b, 0.5f);
    EXPECT_NEAR(peakOf(b), 0.5f, 1e-6f);
    Buffer silence(10, 0.0f);
    // Silence has a peak of 0, so there is no gain that could reach the target; it must stay
    // silent and not turn into NaN.
    normalize(silence, 0.9f);
    EXPECT_EQ(peakOf(silence), 0.0f);

    // Values beyond ±1 are clamped first, and the scale is 32767 both ways, so -2 gives -32767.
    // Half is 16383.5 and rounds to 16384.
    EXPECT_EQ(toPcm16(Buffer{2.0f, -2.0f, 0.5f, 0.0f}), (std::vector<std::int16_t>{32767, -32767, 16384, 0}));
}

TEST(SynthLevels, FadeEdgesSilencesBothEnds) {
    Buffer b(1000, 1.0f);
    // 0.1 s at a rate of 1000 is 100 samples at each end, so the middle sample lies outside both
    // fades.
    fadeEdges(b, 1000, 0.1f);
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_EQ(b.back(), 0.0f);
    EXPECT_EQ(b[500], 1.0f);
    Buffer tiny{1.0f};
    fadeEdges(tiny, 1000, 1.0f);  // shorter than the fade: no out-of-range access
    EXPECT_EQ(tiny.size(), 1u);
}

TEST(SynthNotes, SemitonesFollowEqualTemperament) {
    EXPECT_FLOAT_EQ(noteHz(0.0f), 440.0f);
    EXPECT_NEAR(noteHz(12.0f), 880.0f, 1e-3f);
    // Notes count semitones from A at 440 Hz; nine below is 440 * 2^(-9/12), which is middle C.
    EXPECT_NEAR(noteHz(-9.0f), 261.626f, 1e-2f);
}

}  // namespace
}  // namespace sound
