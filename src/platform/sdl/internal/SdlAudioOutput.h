// Sound through SDL_mixer. The device opens at 44100 Hz, 16-bit, stereo; each of our mono
// clips is converted to the device format once and kept by clip. Channel 0 is reserved for
// the background music (one looping clip), channel 1 for the looping-sound player, and the
// other channels mix one-shot effects. Muting sets a channel's volume to 0 and keeps the
// stored volume, so unmuting restores it.
//
//   if (auto out = plat::SdlAudioOutput::open()) out->playEffect(clip, 1.0f);
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioPlayers.h"

struct Mix_Chunk;

namespace plat {

class SdlAudioOutput final : public AudioOutput {
public:
    /// Opens the sound device. Logs a warning and returns null when SDL audio or the mixer
    /// cannot open (for example when there is no device).
    static std::unique_ptr<SdlAudioOutput> open();
    /// Stops every channel, frees the converted clips and closes the device.
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Loops `clip` on the music channel, replacing the current track.
    void playMusic(const AudioClip& clip) override;
    /// Halts the music; the track is kept so resume starts it again.
    void stopMusic() override;
    /// Pauses the music where it is.
    void pauseMusic() override;
    /// Continues paused music, or starts the kept track from its beginning when stopped.
    void resumeMusic() override;
    /// Stores the music volume in [0, 1] and applies it unless muted.
    void setMusicVolume(float volume) override;
    /// Silences or restores the music channel.
    void setMusicMuted(bool muted) override;
    /// Plays `clip` once on a free effects channel (or the oldest busy one).
    void playEffect(const AudioClip& clip, float volume) override;
    /// Silences or restores every effects channel.
    void setEffectsMuted(bool muted) override;
    /// Loops `clip` on the looping-sound channel.
    void playLoop(const AudioClip& clip) override;
    /// Halts the looping-sound channel.
    void stopLoop() override;
    /// Silences or restores the looping-sound channel.
    void setLoopMuted(bool muted) override;

private:
    static constexpr int kChannels = 16;
    static constexpr int kMusicChannel = 0;
    static constexpr int kLoopChannel = 1;
    static constexpr int kEffectsGroup = 1;

    enum class MusicState { Stopped, Playing, Paused };

    /// A clip in the device format; `data` backs the chunk and lives as long as it.
    struct Converted {
        std::string name;
        const std::int16_t* source = nullptr;
        std::size_t sourceSize = 0;
        std::vector<std::uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioOutput(int frequency, std::uint16_t format, int channels);
    /// The converted chunk for `clip`, converting it on first use; null for an empty clip.
    Mix_Chunk* chunkFor(const AudioClip& clip);
    bool convert(const AudioClip& clip, Converted& out) const;
    void release(Converted& entry);
    /// Sets the mixer volume of `channel` from the stored volumes and mute flags.
    void applyVolume(int channel);

    int frequency_;
    std::uint16_t format_;
    int deviceChannels_;
    std::unordered_map<const AudioClip*, Converted> cache_;
    Mix_Chunk* music_ = nullptr;
    MusicState musicState_ = MusicState::Stopped;
    float musicVolume_ = 1.0f;
    bool musicMuted_ = false;
    bool effectsMuted_ = false;
    bool loopMuted_ = false;
    std::array<float, kChannels> effectVolume_{};
};

}  // namespace plat
