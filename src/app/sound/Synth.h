// A small deterministic synthesizer for the game's clips: oscillators, an ADSR envelope,
// exponential pitch sweeps, a one-pole low-pass, mixing (straight or wrapped around a loop),
// soft clipping and conversion to 16-bit samples. The same inputs give the same samples.
//
//   sound::Tone beep{.wave = sound::Wave::Square, .startHz = 880, .endHz = 440, .seconds = 0.1f};
//   std::vector<float> buf = sound::render(beep, 44100);
//   sound::lowPass(buf, 44100, 3000, 3000);
//   std::vector<std::int16_t> pcm = sound::toPcm16(buf);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

/// Float samples, nominally in [-1, 1].
using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level in [0, 1].
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

/// One note: the wave sweeps exponentially from startHz to endHz over the held time
/// `seconds`; the release follows it at endHz.
struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float seconds = 0.1f;
    float amplitude = 1.0f;
    Envelope envelope{};
    float duty = 0.5f;           // share of the period a square wave is high
    std::uint32_t seed = 1;      // noise seed
};

/// A deterministic white-noise source (xorshift).
class Noise {
public:
    /// A zero seed is replaced by a fixed non-zero one.
    explicit Noise(std::uint32_t seed);
    /// The next sample, uniform in [-1, 1).
    float next();

private:
    std::uint32_t state_;
};

/// One sample of `wave` at `phase` in [0, 1); Noise draws from `noise` instead.
float oscillate(Wave wave, float phase, float duty, Noise& noise);

/// The envelope level `t` seconds after the note starts, for a note held `held` seconds.
/// Rises from 0, ends at 0 after the release.
float envelopeLevel(const Envelope& envelope, float t, float held);

/// The frequency of a note `semitones` away from A4 (440 Hz).
float noteHz(float semitones);

/// Renders `tone` (held time plus release) at `sampleRate`.
Buffer render(const Tone& tone, int sampleRate);

/// One-pole low-pass whose cutoff sweeps exponentially from startHz to endHz.
void lowPass(Buffer& buffer, int sampleRate, float startHz, float endHz);

/// Removes what a one-pole low-pass at `cutoffHz` keeps (a gentle high-pass).
void highPass(Buffer& buffer, int sampleRate, float cutoffHz);

/// Adds `source * gain` into `target` from `offset`, growing `target` when needed.
void mixInto(Buffer& target, const Buffer& source, std::size_t offset, float gain = 1.0f);

/// Adds `source * gain` into the loop `target` from `offset`; whatever runs past the end
/// wraps to the start, so the loop joins seamlessly. `target` keeps its size.
void mixLooped(Buffer& target, const Buffer& source, std::size_t offset, float gain = 1.0f);

/// Tanh-like saturation with gain `drive`: loud peaks round off instead of clipping, and the
/// result always stays within [-1, 1].
void softClip(Buffer& buffer, float drive);

/// Scales the buffer so its largest magnitude is `peak` (silence stays silent).
void normalize(Buffer& buffer, float peak);

/// Largest magnitude in the buffer.
float peakOf(const Buffer& buffer);

/// Fades the first and last `seconds` linearly (for one-shot clips).
void fadeEdges(Buffer& buffer, int sampleRate, float seconds);

/// Converts to 16-bit samples, clamping to [-1, 1].
std::vector<std::int16_t> toPcm16(const Buffer& buffer);

}  // namespace sound
