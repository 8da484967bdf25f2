/*
 * Builds the menu and match scenes' music and effects from code instead of loading recordings. A
 * Tone is rendered to a float Buffer, optionally filtered and mixed with other layers, then
 * mastered and converted to a 16-bit clip. Effects leave through finishEffect; music is laid on a
 * beat grid by Loop and leaves through Loop::finish. The two list functions at the end run the
 * builders on their first call and keep the results, so later calls return the same clips. The
 * position of a clip in its list is its public number, and one button clip serves both lists.
 */
#include "app/sound/GameClips.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "app/sound/Synth.h"

namespace sound {
namespace {

// Samples per second for rendering, filtering, placement and the finished clip alike. Pitch and
// timing hold only while all of these use the same rate.
constexpr int kRate = 44100;
constexpr float kEffectPeak = 0.85f;
constexpr float kMusicPeak = 0.8f;

/// The frequency of a MIDI note number (60 is middle C).
float midi(int note) { return noteHz(static_cast<float>(note - 69)); }

// Rounds to the nearest sample instead of cutting off, so 0.45 s gives 19845 samples. The time
// must not be negative, because the result is unsigned.
std::size_t samplesFor(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// Sets no level of its own: the buffer has to be mastered before it gets here.
plat::ClipRef makeClip(std::string name, const Buffer& buffer) {
    auto clip = std::make_shared<plat::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    clip->samples = toPcm16(buffer);
    return clip;
}

/// Brings the mix to full level, rounds its peaks off with `drive`, sets the final level.
void master(Buffer& buffer, float drive, float peak) {
    // Layers simply add up, so a raw mix can have any peak. Levelling it first makes `drive` bite
    // equally hard on a quiet mix and a loud one.
    normalize(buffer, 1.0f);
    softClip(buffer, drive);
    // Soft clipping changes the peak, so the final level has to be set after it.
    normalize(buffer, peak);
}

/// Masters a one-shot and fades its very edges so it never clicks.
plat::ClipRef finishEffect(std::string name, Buffer buffer, float drive, float peak = kEffectPeak) {
    master(buffer, drive, peak);
    // Runs after mastering so that nothing reshapes the faded edges; 0.002 s is about 88 samples
    // at each end. Music skips this step, since a fade at both ends would leave a dip where the
    // loop joins.
    fadeEdges(buffer, kRate, 0.002f);
    return makeClip(std::move(name), buffer);
}

// The cutoff moves from `startHz` to `endHz` over the voice; passing the same value twice keeps it
// still.
Buffer renderFiltered(const Tone& tone, float startHz, float endHz) {
    Buffer b = render(tone, kRate);
    lowPass(b, kRate, startHz, endHz);
    return b;
}

// ---------------------------------------------------------------------------------------------
// Drum voices shared by both music loops.

Buffer kick() {
    // The fast drop from 150 to 45 Hz gives the drum its thud, and the 6 ms noise click mixed in
    // at sample 0 marks the attack.
    Tone body{.wave = Wave::Sine, .startHz = 150.0f, .endHz = 45.0f, .seconds = 0.12f,
              .envelope = {0.001f, 0.11f, 0.0f, 0.04f}};
    Buffer b = render(body, kRate);
    Tone click{.wave = Wave::Noise, .seconds = 0.006f, .amplitude = 0.3f,
               .envelope = {0.0005f, 0.005f, 0.0f, 0.002f}, .seed = 11};
    mixInto(b, renderFiltered(click, 3000.0f, 3000.0f), 0);
    return b;
}

Buffer snare() {
    Tone rattle{.wave = Wave::Noise, .seconds = 0.1f, .amplitude = 0.7f,
                .envelope = {0.001f, 0.09f, 0.0f, 0.05f}, .seed = 23};
    Buffer b = render(rattle, kRate);
    // Filter the noise before the body joins it: the body lies at 220 to 160 Hz, far below this
    // 900 Hz cutoff, and would be mostly lost if the filter ran on the finished mix.
    highPass(b, kRate, 900.0f);
    Tone body{.wave = Wave::Triangle, .startHz = 220.0f, .endHz = 160.0f, .seconds = 0.06f,
              .amplitude = 0.5f, .envelope = {0.001f, 0.05f, 0.0f, 0.03f}};
    mixInto(b, render(body, kRate), 0);
    return b;
}

// `seconds` sets both the tone's length and its envelope times, so one voice serves as the closed
// hat (0.03) and the open hat (0.09).
Buffer hat(float seconds, std::uint32_t seed) {
    Tone tick{.wave = Wave::Noise, .seconds = seconds, .amplitude = 0.35f,
              .envelope = {0.0005f, seconds, 0.0f, seconds * 0.5f}, .seed = seed};
    Buffer b = render(tick, kRate);
    highPass(b, kRate, 6000.0f);
    return b;
}

// ---------------------------------------------------------------------------------------------
// A music loop: notes are placed on a beat grid and wrap around the end, so the last bar's
// tails sound at the start and the loop joins without a gap or a click.

class Loop {
public:
    // The length is fixed here from tempo and beat count and does not grow with the voices: 16
    // beats at 110 bpm are about 8.73 s, or 384873 samples.
    Loop(float bpm, int beats) : beatSeconds_(60.0f / bpm), buffer_(samplesFor(beats * 60.0f / bpm), 0.0f) {}

    float beatSeconds() const { return beatSeconds_; }

    /// Adds a rendered voice at `beat`.
    void add(const Buffer& voice, float beat, float gain) {
        // Each position is worked out from the loop's start, not from the previous voice, so
        // rounding to whole samples never adds up to a drift.
        mixLooped(buffer_, voice, samplesFor(beat * beatSeconds_), gain);
    }

    /// Renders `tone`, low-passes it at `cutoffHz` (0: unfiltered) and adds it at `beat`.
    void add(const Tone& tone, float beat, float gain, float cutoffHz = 0.0f) {
        Buffer voice = render(tone, kRate);
        if (cutoffHz > 0.0f) lowPass(voice, kRate, cutoffHz, cutoffHz);
        add(voice, beat, gain);
    }

    /// The finished loop as a clip.
    plat::ClipRef finish(std::string name) {
        // Masters the buffer in place, over the whole mix at once. Call it once and after the last
        // add(); a second call would shape the already mastered sound again.
        master(buffer_, 1.3f, kMusicPeak);
        return makeClip(std::move(name), buffer_);
    }

private:
    float beatSeconds_;
    Buffer buffer_;
};

/// A melody line of eighth notes (0 is a rest); each note lasts until the next one.
template <std::size_t N>
void addMelody(Loop& loop, const std::array<int, N>& notes, Tone voice, float gain, float cutoffHz) {
    const float eighth = loop.beatSeconds() * 0.5f;
    for (std::size_t i = 0; i < N; ++i) {
        // A rest only skips the voice. Time still advances, because the position comes from the
        // index `i`.
        if (notes[i] == 0) continue;
        // Length in eighths. A note absorbs at most one following rest, so 79, 0 gives length 2,
        // and a second rest in a row would stay silent. The bounds test comes first so that the
        // last note never reads past the array.
        std::size_t length = 1;
        while (i + length < N && notes[i + length] == 0 && length < 2) ++length;
        voice.startHz = voice.endHz = midi(notes[i]);
        // Holding 85% of the slot leaves a small gap, so repeated notes are heard as separate
        // strokes. At 110 bpm a single eighth is held for about 0.23 s and a double one for about
        // 0.46 s.
        voice.seconds = eighth * static_cast<float>(length) * 0.85f;
        loop.add(voice, static_cast<float>(i) * 0.5f, gain, cutoffHz);
    }
}

/// Four-to-the-floor kick, snare on beats 2 and 4, hats on every step of `hatStep` beats.
void addDrums(Loop& loop, int beats, bool kickEveryBeat, float hatStep) {
    // Each drum is rendered once and then mixed in at every hit, which also makes all hits of one
    // drum identical apart from gain.
    const Buffer k = kick();
    const Buffer s = snare();
    const Buffer closed = hat(0.03f, 31);
    const Buffer open = hat(0.09f, 37);
    for (int beat = 0; beat < beats; ++beat) {
        const float b = static_cast<float>(beat);
        if (kickEveryBeat || beat % 2 == 0) loop.add(k, b, 0.9f);
        // The sparser pattern kicks on even beats and adds a softer kick half a beat after every
        // fourth-beat group's third beat: 2.5, 6.5, 10.5 and so on. Beats count from 0 here.
        if (!kickEveryBeat && beat % 4 == 2) loop.add(k, b + 0.5f, 0.6f);
        if (beat % 2 == 1) loop.add(s, b, 0.55f);
    }
    int step = 0;
    // The small margin matters for steps that floats cannot hold exactly: a sum landing just under
    // `beats` would add one more hat, which would wrap round onto beat 0. Steps of 0.5 and 0.25
    // are exact.
    for (float b = 0.0f; b < static_cast<float>(beats) - 1e-3f; b += hatStep, ++step) {
        // True halfway between beats, as at 1.5, but not at 1.25 or 1.75. With a kick on every
        // beat, these places take the open hat.
        const bool offBeat = std::fabs(b - std::floor(b) - 0.5f) < 1e-3f;
        // Even steps are louder. At a step of 0.25 that stresses the beats and half beats; at 0.5
        // it stresses the beats alone.
        loop.add(offBeat && kickEveryBeat ? open : closed, b, step % 2 == 0 ? 0.35f : 0.25f);
    }
}

struct Chord {
    int root;                  // bass note
    std::array<int, 3> notes;  // the triad, near middle C
};

// ---------------------------------------------------------------------------------------------
// Menu music: a bright major loop, four bars at 110 beats per minute.

plat::ClipRef menuMusic() {
    // Layers bass, chord stabs, melody, an octave double and drums into one Loop. The order of the
    // layers does not matter to the mix, but finish() must come last.
    constexpr int kBars = 4;
    constexpr int kBeats = kBars * 4;
    Loop loop(110.0f, kBeats);
    const std::array<Chord, kBars> chords{{{48, {60, 64, 67}}, {43, {59, 62, 67}},
                                           {45, {57, 60, 64}}, {41, {57, 60, 65}}}};
    // Semitones above the chord's root, one per eighth of the bar. With root 48 the bar runs 48,
    // 60, 48, 55, 48, 60, 55, 60.
    const std::array<int, 8> bassSteps{0, 12, 0, 7, 0, 12, 7, 12};
    Tone bass{.wave = Wave::Triangle, .amplitude = 0.55f, .envelope = {0.004f, 0.08f, 0.6f, 0.04f}};
    Tone stab{.wave = Wave::Square, .amplitude = 0.12f, .envelope = {0.003f, 0.08f, 0.3f, 0.06f}, .duty = 0.25f};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        for (int e = 0; e < 8; ++e) {
            const float beat = static_cast<float>(bar * 4) + static_cast<float>(e) * 0.5f;
            bass.startHz = bass.endHz = midi(chord.root + bassSteps[static_cast<std::size_t>(e)]);
            bass.seconds = loop.beatSeconds() * 0.4f;
            loop.add(bass, beat, 1.0f, 1800.0f);
            // Odd eighths fall between the beats, so the chords answer the bass notes on the beat.
            if (e % 2 == 1) {
                for (int note : chord.notes) {
                    stab.startHz = stab.endHz = midi(note);
                    stab.seconds = loop.beatSeconds() * 0.25f;
                    loop.add(stab, beat, 1.0f, 2600.0f);
                }
            }
        }
    }
    // One entry per eighth note: 32 entries fill the four bars exactly, so a change in bar count
    // needs a melody of matching length.
    const std::array<int, 32> melody{76, 79, 76, 72, 74, 76, 79, 0,  74, 79, 71, 74, 79, 77, 76, 74,
                                     72, 76, 81, 79, 76, 72, 76, 0,  77, 81, 84, 81, 79, 77, 76, 74};
    Tone lead{.wave = Wave::Triangle, .amplitude = 0.35f, .envelope = {0.006f, 0.1f, 0.55f, 0.12f}};
    addMelody(loop, melody, lead, 1.0f, 4000.0f);
    Tone bell = lead;
    bell.wave = Wave::Sine;
    bell.amplitude = 0.12f;
    std::array<int, 32> octave{};
    // Rests are copied as 0; adding 12 to them would turn each into a very low audible note.
    for (std::size_t i = 0; i < melody.size(); ++i) octave[i] = melody[i] == 0 ? 0 : melody[i] + 12;
    addMelody(loop, octave, bell, 1.0f, 0.0f);
    addDrums(loop, kBeats, false, 0.5f);
    return loop.finish("menu_bg");
}

// ---------------------------------------------------------------------------------------------
// Match music: a driving minor loop, eight bars at 140 beats per minute.

plat::ClipRef matchMusic() {
    // Works on a grid of sixteenths, 16 to a bar, where the menu loop uses eighths. The 32 beats
    // at 140 bpm last about 13.7 s, and the four chords go round twice.
    constexpr int kBars = 8;
    constexpr int kBeats = kBars * 4;
    Loop loop(140.0f, kBeats);
    const std::array<Chord, 4> chords{{{45, {57, 60, 64}}, {41, {53, 57, 60}},
                                       {48, {55, 60, 64}}, {43, {55, 59, 62}}}};
    // Half a bar of sixteenths, in semitones above the root; `s % 8` plays it twice in every bar.
    const std::array<int, 8> pump{0, 0, 12, 0, 0, 12, 0, 12};
    // Indexes into the chord's notes, with 3 standing for the lowest one an octave up. The triad
    // has no element 3, so that value must be handled before indexing.
    const std::array<int, 8> arp{0, 1, 2, 1, 3, 2, 1, 2};
    Tone bass{.wave = Wave::Saw, .amplitude = 0.45f, .envelope = {0.002f, 0.06f, 0.5f, 0.03f}};
    Tone pluck{.wave = Wave::Square, .amplitude = 0.1f, .envelope = {0.002f, 0.07f, 0.2f, 0.05f}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar % 4)];
        for (int s = 0; s < 16; ++s) {
            const float beat = static_cast<float>(bar * 4) + static_cast<float>(s) * 0.25f;
            bass.startHz = bass.endHz = midi(chord.root + pump[static_cast<std::size_t>(s % 8)]);
            bass.seconds = loop.beatSeconds() * 0.18f;
            loop.add(bass, beat, 1.0f, 900.0f);
            const int step = arp[static_cast<std::size_t>(s % 8)];
            const int note = step == 3 ? chord.notes[0] + 12 : chord.notes[static_cast<std::size_t>(step)];
            // The whole figure sits an octave above the written triad. For 57, 60, 64 the half bar
            // becomes 69, 72, 76, 72, 81, 76, 72, 76, where 81 is 57 + 12 + 12.
            pluck.startHz = pluck.endHz = midi(note + 12);
            pluck.seconds = loop.beatSeconds() * 0.12f;
            loop.add(pluck, beat, 1.0f, 3200.0f);
        }
    }
    // Eight bars of eighths, two bars to a row. The melody spans the full loop, so the second
    // round of chords carries different notes.
    const std::array<int, 64> melody{
        76, 0,  76, 74, 76, 79, 76, 74,  72, 0,  72, 74, 72, 69, 72, 0,
        72, 76, 79, 76, 79, 84, 79, 76,  74, 0,  74, 71, 74, 79, 77, 74,
        81, 0,  79, 76, 81, 0,  84, 83,  81, 79, 77, 76, 77, 0,  76, 74,
        76, 79, 84, 79, 76, 72, 76, 79,  79, 0,  77, 74, 71, 74, 76, 0};
    Tone lead{.wave = Wave::Saw, .amplitude = 0.22f, .envelope = {0.005f, 0.08f, 0.6f, 0.08f}};
    addMelody(loop, melody, lead, 1.0f, 2800.0f);
    addDrums(loop, kBeats, true, 0.25f);
    return loop.finish("match_bg");
}

// ---------------------------------------------------------------------------------------------
// One-shot effects.

plat::ClipRef button() {
    // A 30 ms falling sine makes the pop, and a much shorter burst of filtered noise on the same
    // start sharpens its edge.
    Tone pop{.wave = Wave::Sine, .startHz = 1400.0f, .endHz = 700.0f, .seconds = 0.03f,
             .envelope = {0.001f, 0.03f, 0.0f, 0.02f}};
    Buffer b = render(pop, kRate);
    Tone tick{.wave = Wave::Noise, .seconds = 0.004f, .amplitude = 0.25f,
              .envelope = {0.0005f, 0.004f, 0.0f, 0.002f}, .seed = 5};
    mixInto(b, renderFiltered(tick, 5000.0f, 5000.0f), 0);
    return finishEffect("button", std::move(b), 1.2f, 0.75f);
}

/// Filtered noise whose brightness sweeps from `fromHz` to `toHz`, with a faint tone under it.
Buffer whoosh(float seconds, float fromHz, float toHz, Envelope envelope, std::uint32_t seed) {
    Tone air{.wave = Wave::Noise, .seconds = seconds, .envelope = envelope, .seed = seed};
    Buffer b = render(air, kRate);
    lowPass(b, kRate, fromHz, toHz);
    // A second pass with its cutoff half as high again steepens the roll-off, so the sweep is
    // heard more clearly than with one filter.
    lowPass(b, kRate, fromHz * 1.5f, toHz * 1.5f);
    // The hum follows the sweep at a quarter of the cutoff: 300 to 3500 Hz in the noise gives 75
    // to 875 Hz in the tone.
    Tone hum{.wave = Wave::Sine, .startHz = fromHz * 0.25f, .endHz = toHz * 0.25f, .seconds = seconds,
             .amplitude = 0.08f, .envelope = envelope};
    mixInto(b, render(hum, kRate), 0);
    return b;
}

plat::ClipRef loading() {
    Buffer b = whoosh(0.45f, 300.0f, 3500.0f, {0.3f, 0.1f, 0.8f, 0.4f}, 41);
    // The second sweep enters at 0.45 s, the held length of the first, and runs back down, so the
    // sound brightens and then darkens in one gesture.
    mixInto(b, whoosh(0.35f, 3500.0f, 400.0f, {0.05f, 0.1f, 0.7f, 0.3f}, 43), samplesFor(0.45f), 0.8f);
    return finishEffect("loading", std::move(b), 1.2f, 0.7f);
}

plat::ClipRef loadingIn() {
    // Rising sweep; loadingOut() runs between the same two frequencies in the opposite direction,
    // so the pair sounds like opening and closing.
    return finishEffect("loading_in", whoosh(0.4f, 350.0f, 5000.0f, {0.3f, 0.05f, 0.9f, 0.12f}, 47), 1.2f, 0.7f);
}

plat::ClipRef loadingOut() {
    return finishEffect("loading_out", whoosh(0.3f, 5000.0f, 350.0f, {0.02f, 0.1f, 0.8f, 0.25f}, 53), 1.2f, 0.7f);
}

/// Notes played one after another: (MIDI note, start in seconds, held seconds).
struct Note {
    int note;
    float start;
    float held;
};

// The buffer starts empty and grows as notes are mixed in, so the length follows from the notes,
// unlike a Loop. Notes may overlap or share a start, which is how chords are written. `voice` is a
// copy, so the caller's tone keeps its own pitch and length.
template <std::size_t N>
Buffer phrase(const std::array<Note, N>& notes, Tone voice, float cutoffHz) {
    Buffer b;
    for (const Note& n : notes) {
        voice.startHz = voice.endHz = midi(n.note);
        voice.seconds = n.held;
        Buffer v = render(voice, kRate);
        if (cutoffHz > 0.0f) lowPass(v, kRate, cutoffHz, cutoffHz);
        mixInto(b, v, samplesFor(n.start));
    }
    return b;
}

/// A phrase on a triangle with a quiet sine an octave up, which makes it ring like a bell.
template <std::size_t N>
Buffer chimePhrase(const std::array<Note, N>& notes, const Envelope& envelope) {
    Buffer b = phrase(notes, Tone{.wave = Wave::Triangle, .amplitude = 0.6f, .envelope = envelope}, 5000.0f);
    std::array<Note, N> up = notes;
    // Twelve semitones double the frequency. Start and held time stay as they are, so both layers
    // strike together.
    for (Note& n : up) n.note += 12;
    mixInto(b, phrase(up, Tone{.wave = Wave::Sine, .amplitude = 0.2f, .envelope = envelope}, 0.0f), 0);
    return b;
}

plat::ClipRef menuIntro() {
    // Three quick rising notes, then 84 and 79 together at 0.27 s as a longer closing chord.
    const std::array<Note, 5> notes{{{72, 0.0f, 0.08f}, {76, 0.09f, 0.08f}, {79, 0.18f, 0.08f},
                                     {84, 0.27f, 0.3f}, {79, 0.27f, 0.3f}}};
    return finishEffect("menu_intro", chimePhrase(notes, {0.004f, 0.1f, 0.6f, 0.25f}), 1.3f);
}

plat::ClipRef characterSound() {
    // Rising pentatonic pings that overlap, over a soft shimmer.
    const std::array<Note, 8> pings{{{84, 0.0f, 0.05f}, {86, 0.06f, 0.05f}, {88, 0.12f, 0.05f}, {91, 0.18f, 0.05f},
                                     {93, 0.24f, 0.05f}, {96, 0.30f, 0.05f}, {98, 0.36f, 0.05f}, {100, 0.42f, 0.2f}}};
    Buffer b = phrase(pings, Tone{.wave = Wave::Sine, .amplitude = 0.5f, .envelope = {0.002f, 0.06f, 0.3f, 0.25f}}, 0.0f);
    Tone shimmer{.wave = Wave::Noise, .seconds = 0.5f, .amplitude = 0.12f, .envelope = {0.1f, 0.2f, 0.5f, 0.3f}, .seed = 61};
    Buffer air = render(shimmer, kRate);
    // Keeps only the hiss above the melody: the pings reach about 2640 Hz at note 100, so this
    // filter has to run before the layers are mixed.
    highPass(air, kRate, 7000.0f);
    mixInto(b, air, 0);
    return finishEffect("character", std::move(b), 1.2f, 0.8f);
}

plat::ClipRef vsSound() {
    // Three layers start together: a falling thump for weight, a noise crack for the attack and a
    // square tone at 110 Hz for the ring. The drive of 2.5 is the highest used here and welds them
    // into one hit.
    Tone thump{.wave = Wave::Sine, .startHz = 200.0f, .endHz = 40.0f, .seconds = 0.25f,
               .envelope = {0.001f, 0.2f, 0.2f, 0.15f}};
    Buffer b = render(thump, kRate);
    Tone crack{.wave = Wave::Noise, .seconds = 0.12f, .amplitude = 0.6f, .envelope = {0.001f, 0.1f, 0.0f, 0.1f}, .seed = 67};
    mixInto(b, renderFiltered(crack, 4000.0f, 800.0f), 0);
    Tone ring{.wave = Wave::Square, .startHz = midi(45), .endHz = midi(45), .seconds = 0.2f, .amplitude = 0.2f,
              .envelope = {0.002f, 0.15f, 0.1f, 0.2f}};
    mixInto(b, renderFiltered(ring, 1200.0f, 300.0f), 0);
    return finishEffect("vs", std::move(b), 2.5f);
}

plat::ClipRef blast() {
    Tone roar{.wave = Wave::Noise, .seconds = 0.5f, .envelope = {0.002f, 0.25f, 0.35f, 0.6f}, .seed = 71};
    // The closing cutoff turns the bright burst into a low rumble, while the sine below it falls
    // from 110 to 30 Hz.
    Buffer b = renderFiltered(roar, 5000.0f, 180.0f);
    Tone boom{.wave = Wave::Sine, .startHz = 110.0f, .endHz = 30.0f, .seconds = 0.45f, .amplitude = 0.9f,
              .envelope = {0.002f, 0.3f, 0.3f, 0.3f}};
    mixInto(b, render(boom, kRate), 0);
    return finishEffect("blast", std::move(b), 2.2f);
}

plat::ClipRef booster() {
    Buffer b = whoosh(0.35f, 500.0f, 4500.0f, {0.03f, 0.1f, 0.8f, 0.2f}, 73);
    // The saw climbs to three times its starting pitch while the noise brightens, so both layers
    // rise together.
    Tone engine{.wave = Wave::Saw, .startHz = 110.0f, .endHz = 330.0f, .seconds = 0.35f, .amplitude = 0.25f,
                .envelope = {0.02f, 0.1f, 0.7f, 0.2f}};
    mixInto(b, renderFiltered(engine, 1500.0f, 1500.0f), 0);
    return finishEffect("booster", std::move(b), 1.4f, 0.75f);
}

plat::ClipRef eat() {
    // Heard many times a second: short, round and not too loud.
    Tone pop{.wave = Wave::Sine, .startHz = 620.0f, .endHz = 280.0f, .seconds = 0.045f,
             .envelope = {0.003f, 0.04f, 0.1f, 0.025f}};
    Buffer b = render(pop, kRate);
    // Runs at half the pop's frequency, an octave below, which gives the short sound some body.
    Tone body{.wave = Wave::Triangle, .startHz = 310.0f, .endHz = 140.0f, .seconds = 0.04f, .amplitude = 0.35f,
              .envelope = {0.003f, 0.035f, 0.0f, 0.02f}};
    mixInto(b, renderFiltered(body, 2000.0f, 2000.0f), 0);
    return finishEffect("eat", std::move(b), 1.1f, 0.5f);
}

plat::ClipRef levelComplete() {
    // Four climbing notes, a short breath, then 84, 76 and 79 struck together at 0.54 s as the
    // final chord.
    const std::array<Note, 7> notes{{{67, 0.0f, 0.1f}, {72, 0.12f, 0.1f}, {76, 0.24f, 0.1f}, {79, 0.36f, 0.14f},
                                     {84, 0.54f, 0.5f}, {76, 0.54f, 0.5f}, {79, 0.54f, 0.5f}}};
    return finishEffect("level_complete", chimePhrase(notes, {0.005f, 0.12f, 0.6f, 0.35f}), 1.4f);
}

plat::ClipRef merge() {
    Tone bloop{.wave = Wave::Sine, .startHz = 220.0f, .endHz = 700.0f, .seconds = 0.16f,
               .envelope = {0.005f, 0.08f, 0.7f, 0.07f}};
    Buffer b = render(bloop, kRate);
    // Follows the bloop an octave lower. Length and envelope must match, or the two would come
    // apart during the rise.
    Tone under{.wave = Wave::Triangle, .startHz = 110.0f, .endHz = 350.0f, .seconds = 0.16f, .amplitude = 0.4f,
               .envelope = bloop.envelope};
    mixInto(b, renderFiltered(under, 2500.0f, 2500.0f), 0);
    return finishEffect("merge", std::move(b), 1.3f, 0.7f);
}

plat::ClipRef levelFail() {
    // Each note is a semitone lower and starts 0.25 s after the one before. The slide continues
    // the pattern, entering at 0.75 s on note 64 and sinking to 57 as its filter closes.
    const std::array<Note, 3> notes{{{67, 0.0f, 0.2f}, {66, 0.25f, 0.2f}, {65, 0.5f, 0.2f}}};
    Tone voice{.wave = Wave::Square, .amplitude = 0.45f, .envelope = {0.005f, 0.1f, 0.6f, 0.06f}};
    Buffer b = phrase(notes, voice, 1800.0f);
    Tone slide = voice;
    slide.startHz = midi(64);
    slide.endHz = midi(57);
    slide.seconds = 0.55f;
    slide.envelope = {0.005f, 0.2f, 0.6f, 0.3f};
    mixInto(b, renderFiltered(slide, 1800.0f, 500.0f), samplesFor(0.75f));
    return finishEffect("level_fail", std::move(b), 1.3f, 0.65f);
}

plat::ClipRef split() {
    // A single tone is enough here: it climbs from 350 to 1900 Hz within 70 ms.
    Tone zip{.wave = Wave::Square, .startHz = 350.0f, .endHz = 1900.0f, .seconds = 0.07f, .amplitude = 0.6f,
             .envelope = {0.002f, 0.05f, 0.5f, 0.03f}};
    return finishEffect("split", renderFiltered(zip, 5000.0f, 5000.0f), 1.2f, 0.7f);
}

plat::ClipRef coin() {
    const std::array<Note, 2> notes{{{83, 0.0f, 0.06f}, {88, 0.07f, 0.12f}}};
    Tone voice{.wave = Wave::Sine, .amplitude = 0.7f, .envelope = {0.002f, 0.08f, 0.4f, 0.3f}};
    Buffer b = phrase(notes, voice, 0.0f);
    std::array<Note, 2> sparkle = notes;
    for (Note& n : sparkle) n.note += 19;  // a twelfth up: a glassy overtone
    // Changed only after the main notes are rendered, so just the overtone layer becomes quieter.
    // Nineteen semitones up is almost exactly three times the frequency.
    voice.amplitude = 0.18f;
    mixInto(b, phrase(sparkle, voice, 0.0f), 0);
    return finishEffect("coin", std::move(b), 1.2f, 0.8f);
}

/// Both scenes share the button sound.
const plat::ClipRef& sharedButton() {
    // Built on the first call from either list, whichever comes first, and then reused.
    static const plat::ClipRef clip = button();
    return clip;
}

}  // namespace

// The first call does all the synthesis for this list, so it is the slow one. The vector is
// returned by value: a caller may change its copy without touching the cached list, while the
// clips themselves stay shared. Keep the order, since callers pick clips by index.
std::vector<plat::ClipRef> menuClips() {
    static const std::vector<plat::ClipRef> clips{menuMusic(), sharedButton(), loading(), loadingIn(),
                                                  loadingOut(), menuIntro(), characterSound(), vsSound()};
    return clips;
}

// Cached separately from the menu list, so the match sounds are not synthesized until this is
// first called. Index 1 is the very same clip object as in menuClips().
std::vector<plat::ClipRef> matchClips() {
    static const std::vector<plat::ClipRef> clips{matchMusic(), sharedButton(), blast(), booster(), eat(),
                                                  levelComplete(), merge(), levelFail(), split(), coin()};
    return clips;
}

}  // namespace sound
