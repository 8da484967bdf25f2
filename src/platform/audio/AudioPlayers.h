// The three sound players the game uses: one looping background-music track at a time,
// one-shot effects mixed on channels, and a looping-sound player on a reserved channel.
// Mute flags are kept apart from volume. Every request is also recorded, so the headless
// build and the automation console can tell what the game asked to hear.
//
// The engine can hold the music (while something covers the game, see Engine::holdTime): a
// playing track pauses, and comes back when the hold ends only if the game still wants it
// then. What the game asks meanwhile is kept and takes effect at the end of the hold, so a
// track the game paused or stopped stays so. The hold's own pause and resume are recorded
// like the game's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

/// A synthesized clip: mono 16-bit samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};
using ClipRef = std::shared_ptr<const AudioClip>;

/// One recorded request: player is "music", "effects" or "loop"; op is "play", "stop",
/// "pause", "resume", "volume" or "mute".
struct AudioRequest {
    std::string player;
    std::string op;
    std::string clip;              // for "play"
    std::optional<float> volume;   // for "play" of effects and "volume"
    std::optional<bool> muted;     // for "mute"
};

/// Where the sound really goes: SDL_mixer in a window, nothing when headless. Each operation
/// does nothing unless an output overrides it, so an output that plays nothing
/// (SilentAudioOutput) overrides none.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void playMusic(const AudioClip& /*clip*/) {}
    virtual void stopMusic() {}
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    /// volume in [0, 1]; a muted music player stays silent whatever its volume.
    virtual void setMusicVolume(float /*volume*/) {}
    virtual void setMusicMuted(bool /*muted*/) {}
    virtual void playEffect(const AudioClip& /*clip*/, float /*volume*/) {}
    virtual void setEffectsMuted(bool /*muted*/) {}
    virtual void playLoop(const AudioClip& /*clip*/) {}
    virtual void stopLoop() {}
    virtual void setLoopMuted(bool /*muted*/) {}
};

/// The game's front door to sound. Owned by the engine; survives scene loads.
class AudioPlayers {
public:
    /// Uses SDL_mixer when `headless` is false and a device opens, else a silent output.
    explicit AudioPlayers(bool headless);
    ~AudioPlayers();
    AudioPlayers(const AudioPlayers&) = delete;
    AudioPlayers& operator=(const AudioPlayers&) = delete;

    /// The live players (the last constructed and not yet destroyed), or null.
    static AudioPlayers* current();

    // Background music: one looping clip at a time; play replaces the current one.
    void playMusic(const ClipRef& clip);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setMusicMuted(bool muted);
    bool musicMuted() const { return musicMuted_; }
    /// Whether the game wants its music playing (also while the music is held).
    bool musicPlaying() const { return musicPlaying_; }
    /// Holds (true) or lets go of (false) the music, whatever the game asked.
    void setHeld(bool held);
    bool held() const { return held_; }
    std::string currentMusic() const { return currentMusic_; }

    // One-shot effects.
    void playEffect(const ClipRef& clip, float volume);
    void setEffectsMuted(bool muted);
    bool effectsMuted() const { return effectsMuted_; }

    // Looping sounds.
    void playLoop(const ClipRef& clip);
    void stopLoop();
    void setLoopMuted(bool muted);
    bool loopMuted() const { return loopMuted_; }

    /// The requests since the last call, oldest first (kept up to a bounded number).
    std::vector<AudioRequest> takeRequests();

private:
    void record(AudioRequest request);

    /// The newest requests kept between two calls of takeRequests.
    static constexpr std::size_t kMaxRequests = 1024;

    std::unique_ptr<AudioOutput> output_;
    ClipRef musicClip_;  // kept after stop so resume can start it again
    ClipRef loopClip_;
    std::deque<AudioRequest> requests_;
    std::string currentMusic_;
    float musicVolume_ = 1.0f;
    bool musicMuted_ = false;
    bool musicPlaying_ = false;
    bool held_ = false;
    bool effectsMuted_ = false;
    bool loopMuted_ = false;
};

}  // namespace plat
