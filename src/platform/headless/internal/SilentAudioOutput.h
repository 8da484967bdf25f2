// An audio output that plays nothing: used headless, in tests, and whenever no sound device
// opens. The players above it still record every request.
#pragma once

#include "platform/audio/AudioPlayers.h"

namespace plat {

class SilentAudioOutput final : public AudioOutput {
public:
    /// Ignores the clip.
    void playMusic(const AudioClip& clip) override;
    /// Does nothing.
    void stopMusic() override;
    /// Does nothing.
    void pauseMusic() override;
    /// Does nothing.
    void resumeMusic() override;
    /// Ignores the volume.
    void setMusicVolume(float volume) override;
    /// Ignores the flag.
    void setMusicMuted(bool muted) override;
    /// Ignores the clip.
    void playEffect(const AudioClip& clip, float volume) override;
    /// Ignores the flag.
    void setEffectsMuted(bool muted) override;
    /// Ignores the clip.
    void playLoop(const AudioClip& clip) override;
    /// Does nothing.
    void stopLoop() override;
    /// Ignores the flag.
    void setLoopMuted(bool muted) override;
};

}  // namespace plat
