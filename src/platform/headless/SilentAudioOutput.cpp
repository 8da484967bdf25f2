#include "platform/headless/internal/SilentAudioOutput.h"

namespace plat {

void SilentAudioOutput::playMusic(const AudioClip&) {}
void SilentAudioOutput::stopMusic() {}
void SilentAudioOutput::pauseMusic() {}
void SilentAudioOutput::resumeMusic() {}
void SilentAudioOutput::setMusicVolume(float) {}
void SilentAudioOutput::setMusicMuted(bool) {}
void SilentAudioOutput::playEffect(const AudioClip&, float) {}
void SilentAudioOutput::setEffectsMuted(bool) {}
void SilentAudioOutput::playLoop(const AudioClip&) {}
void SilentAudioOutput::stopLoop() {}
void SilentAudioOutput::setLoopMuted(bool) {}

}  // namespace plat
