/*
 * Renders a Tone into a float Buffer and reshapes buffers in place before toPcm16 turns them into
 * integers. The render loop multiplies an oscillator sample by the envelope level, then advances
 * phase and frequency for the next sample. Filters, mixers and level tools work on whole buffers
 * and keep nothing between calls, so a clip filtered in pieces would restart from silence at each
 * piece. Samples may exceed 1 in between; softClip, normalize or the final clamp brings them back.
 */
#include "app/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

/// Where a value lies between `from` and `to` on an exponential curve, for fraction `f`.
float expInterpolate(float from, float to, float f) {
    // The ratio needs two positive ends, so anything else falls back to a straight line. From 100
    // to 400 at f = 0.5 the curve gives 200, where the line would give 250.
    if (from <= 0.0f || to <= 0.0f) return from + (to - from) * f;
    return from * std::pow(to / from, f);
}

/// The one-pole coefficient for a cutoff frequency.
float poleFor(float cutoffHz, int sampleRate) {
    // A higher cutoff gives a smaller pole, hence a filter that follows its input faster: 1000 Hz
    // at 44100 gives about 0.87. The upper clamp keeps the pole below 1, where the filter would
    // ignore its input.
    const float x = std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / static_cast<float>(sampleRate));
    return std::clamp(x, 0.0f, 0.9999f);
}

/// A rational stand-in for tanh: odd, rising, exact at 0, reaching ±1 at ±3 and flat beyond.
float saturate(float x) {
    // The curve itself gives 3 · 36 / 108 = 1 at x = 3, so the flat part joins without a jump.
    if (x >= 3.0f) return 1.0f;
    if (x <= -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace

// Xorshift maps zero to zero, so a zero state would repeat the same sample for good.
Noise::Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives [0, 2), which is then shifted
    // down by 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

float oscillate(Wave wave, float phase, float duty, Noise& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Square: return phase < duty ? 1.0f : -1.0f;
        // Rises from -1 at phase 0 to 1 at 0.5 and falls back, crossing zero at 0.25 and 0.75.
        case Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Saw: return 2.0f * phase - 1.0f;
        case Wave::Noise: return noise.next();
    }
    return 0.0f;
}

float envelopeLevel(const Envelope& envelope, float t, float held) {
    // The floor of 0.1 ms keeps the divisions below defined when a stage is set to zero.
    const float attack = std::max(envelope.attack, 1e-4f);
    const float decay = std::max(envelope.decay, 1e-4f);
    auto heldLevel = [&](float time) {
        if (time < attack) return time / attack;
        if (time < attack + decay) return 1.0f - (1.0f - envelope.sustain) * (time - attack) / decay;
        return envelope.sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return heldLevel(t);
    const float release = std::max(envelope.release, 1e-4f);
    // The release fades from the level reached when the note ended, not from sustain. With an
    // attack of 0.1 s and a note held for 0.05 s, it starts at 0.5.
    const float fall = 1.0f - (t - held) / release;
    return fall > 0.0f ? heldLevel(held) * fall : 0.0f;
}

float noteHz(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

Buffer render(const Tone& tone, int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    const float held = std::max(tone.seconds, 0.0f);
    // The extra sample keeps the buffer from being empty: 0.5 s held plus 0.25 s release at 8000
    // gives 6001 samples.
    const auto count = static_cast<std::size_t>((held + std::max(tone.envelope.release, 0.0f)) * rate) + 1;
    Buffer out(count);
    Noise noise(tone.seed);
    // The sweep factor per sample, so the frequency needs no pow() in the loop.
    const std::size_t heldSamples = std::max<std::size_t>(static_cast<std::size_t>(held * rate), 1);
    const bool exponential = tone.startHz > 0.0f && tone.endHz > 0.0f;
    // Applied once per held sample, the step lands on endHz: 800 to 200 over two samples gives a
    // factor of 0.5, so 800, 400, 200. Without two positive ends the step is added instead.
    const float step = exponential ? std::pow(tone.endHz / tone.startHz, 1.0f / static_cast<float>(heldSamples))
                                   : (tone.endHz - tone.startHz) / static_cast<float>(heldSamples);
    // The envelope is linear between breakpoints: evaluate it at a coarse grid and interpolate.
    constexpr std::size_t kEnvelopeStep = 16;
    float level = envelopeLevel(tone.envelope, 0.0f, held);
    float levelStep = 0.0f;
    float hz = tone.startHz;
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // Starting each block from the exact level stops rounding errors in levelStep from piling
        // up. A breakpoint inside a block is smoothed over its 16 samples.
        if (i % kEnvelopeStep == 0) {
            const float next = envelopeLevel(tone.envelope, static_cast<float>(i + kEnvelopeStep) / rate, held);
            level = envelopeLevel(tone.envelope, static_cast<float>(i) / rate, held);
            levelStep = (next - level) / static_cast<float>(kEnvelopeStep);
        }
        out[i] = tone.amplitude * level * oscillate(tone.wave, phase, tone.duty, noise);
        level += levelStep;
        phase += hz / rate;
        // Subtracting the floor, not 1, also handles a frequency above the sample rate, which
        // advances more than one period per sample.
        if (phase >= 1.0f) phase -= std::floor(phase);
        if (i < heldSamples) hz = exponential ? hz * step : hz + step;
    }
    return out;
}

void lowPass(Buffer& buffer, int sampleRate, float startHz, float endHz) {
    float state = 0.0f;
    const std::size_t n = buffer.size();
    const bool sweeping = startHz != endHz;
    float pole = poleFor(startHz, sampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        // The pole is refreshed every 64 samples, which spares an exp() and a pow() per sample.
        if (sweeping && (i & 63u) == 0) {
            // Dividing by n - 1 puts f = 1 at the last index; a single sample would otherwise
            // divide zero by zero.
            const float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            pole = poleFor(expInterpolate(startHz, endHz, f), sampleRate);
        }
        // Moves the state towards the input by the share 1 - pole. With a pole of 0.75 and a
        // constant input of 1, it goes 0.25, then 0.4375.
        state = buffer[i] + pole * (state - buffer[i]);
        buffer[i] = state;
    }
}

void highPass(Buffer& buffer, int sampleRate, float cutoffHz) {
    // The filter overwrites its argument, so it runs on a copy and the original stays available
    // for the subtraction.
    Buffer low = buffer;
    lowPass(low, sampleRate, cutoffHz, cutoffHz);
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] -= low[i];
}

void mixInto(Buffer& target, const Buffer& source, std::size_t offset, float gain) {
    // An offset past the old end leaves a gap of zeros, which is silence.
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += gain * source[i];
}

void mixLooped(Buffer& target, const Buffer& source, std::size_t offset, float gain) {
    const std::size_t n = target.size();
    if (n == 0) return;
    // A loop of 4 with offset 6 starts at index 2, so three samples land on 2, 3 and 0. A source
    // longer than the loop keeps wrapping and adds onto itself.
    std::size_t at = offset % n;
    for (float sample : source) {
        target[at] += gain * sample;
        if (++at == n) at = 0;
    }
}

void softClip(Buffer& buffer, float drive) {
    // A drive of zero or less leaves the samples unchanged instead of muting or inverting them.
    if (drive <= 0.0f) return;
    for (float& s : buffer) s = saturate(drive * s);
}

float peakOf(const Buffer& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

void normalize(Buffer& buffer, float peak) {
    const float current = peakOf(buffer);
    // Empty and silent buffers both have peak 0, which cannot be divided by.
    if (current <= 0.0f) return;
    const float gain = peak / current;
    for (float& s : buffer) s *= gain;
}

void fadeEdges(Buffer& buffer, int sampleRate, float seconds) {
    const std::size_t n = buffer.size();
    // Capping at half the length keeps the two fades from overlapping on a short clip.
    const std::size_t fade = std::min(n / 2, static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        buffer[i] *= g;
        buffer[n - 1 - i] *= g;
    }
}

std::vector<std::int16_t> toPcm16(const Buffer& buffer) {
    std::vector<std::int16_t> out(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const float s = std::clamp(buffer[i], -1.0f, 1.0f);
        const float scaled = s * 32767.0f;
        // The cast cuts towards zero, so adding half away from zero first rounds to the nearest
        // value. Full scale maps to ±32767, and -32768 does not occur.
        out[i] = static_cast<std::int16_t>(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);
    }
    return out;
}

}  // namespace sound
