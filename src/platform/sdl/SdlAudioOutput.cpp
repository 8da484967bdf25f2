/*
 * Plays sound through SDL_mixer: a looping track, one looping sound and one-shot effects, on
 * separate channels. The play calls get their clip in the device's format from chunkFor, which
 * converts it on first use and afterwards answers from cache_. Volumes and mute flags are stored
 * first and reach the mixer through applyVolume. music_ points at a cached chunk, so release has
 * to clear it along with that chunk. An object exists only once open has started the device, and
 * its destructor closes it.
 */
#include "platform/sdl/internal/SdlAudioOutput.h"

#include <cmath>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/Log.h"

namespace plat {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
// Mix_OpenAudio counts this in sample frames, so at 44100 Hz one buffer lasts about 23 ms.
constexpr int kChunkBytes = 1024;

// Maps 0 to 1 onto the mixer's 0 to 128, rounded to the nearest step: 0.5 gives 64, and 0.3 gives
// 38 (from 38.4).
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

// Each failure undoes the steps that succeeded before it, because no object exists yet whose
// destructor could do so.
std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("sound disabled, SDL audio did not start: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kChunkBytes) != 0) {
        log::warning(std::string("sound disabled, the mixer did not open: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer may run at another rate or channel count than was asked for, so clips are
    // converted to what it reports, not to the constants above.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        log::warning(std::string("sound disabled, the mixer has no device format: ") + Mix_GetError());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(frequency, format, channels));
}

SdlAudioOutput::SdlAudioOutput(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), deviceChannels_(channels) {
    Mix_AllocateChannels(kChannels);
    // Channels 0 and 1 are never picked for effects.
    Mix_ReserveChannels(2);
    // Channels 2 to 15 take the effects. kEffectsGroup is a group tag, not a channel number, so
    // its being equal to kLoopChannel means nothing.
    Mix_GroupChannels(2, kChannels - 1, kEffectsGroup);
    effectVolume_.fill(1.0f);
    for (int channel = 0; channel < kChannels; ++channel) applyVolume(channel);
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : cache_) release(entry);
    cache_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::convert(const AudioClip& clip, Converted& out) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        log::warning("could not convert sound " + clip.name + ": " + SDL_GetError());
        return false;
    }
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len times
    // len_mult, with the source at its start. One second of mono at 22050 Hz is 44100 bytes and
    // becomes 176400 as 16-bit stereo at 44100 Hz.
    out.data.assign(bytes * static_cast<std::size_t>(cvt.len_mult), 0);
    std::memcpy(out.data.data(), clip.samples.data(), bytes);
    cvt.buf = out.data.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log::warning("could not convert sound " + clip.name + ": " + SDL_GetError());
        return false;
    }
    out.data.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes);
    // The chunk borrows these bytes, so it is made after the last resize; the buffer must not
    // reallocate while the chunk lives.
    out.chunk = Mix_QuickLoad_RAW(out.data.data(), static_cast<Uint32>(out.data.size()));
    return out.chunk != nullptr;
}

void SdlAudioOutput::release(Converted& entry) {
    if (!entry.chunk) return;
    // Without this, resumeMusic could start a chunk that has been freed.
    if (entry.chunk == music_) {
        music_ = nullptr;
        musicState_ = MusicState::Stopped;
    }
    Mix_FreeChunk(entry.chunk);  // halts any channel still playing it; the data is ours
    entry.chunk = nullptr;
    entry.data.clear();
}

Mix_Chunk* SdlAudioOutput::chunkFor(const AudioClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
    auto it = cache_.find(&clip);
    if (it != cache_.end()) {
        const Converted& entry = it->second;
        // A new clip may have been made at the address of a freed one: check it is the same.
        if (entry.chunk && entry.source == clip.samples.data() &&
            entry.sourceSize == clip.samples.size() && entry.name == clip.name) {
            return entry.chunk;
        }
        // Released before it is erased, so the mixer stops reading the bytes before the vector
        // frees them.
        release(it->second);
        cache_.erase(it);
    }
    Converted entry;
    entry.name = clip.name;
    entry.source = clip.samples.data();
    entry.sourceSize = clip.samples.size();
    if (!convert(clip, entry)) return nullptr;
    // Moving the entry moves its vector without reallocating, so the chunk still points at the
    // right bytes. A failed conversion is not cached and is tried again on the next call.
    return cache_.emplace(&clip, std::move(entry)).first->second.chunk;
}

void SdlAudioOutput::applyVolume(int channel) {
    float volume = 1.0f;
    if (channel == kMusicChannel) {
        volume = musicMuted_ ? 0.0f : musicVolume_;
    } else if (channel == kLoopChannel) {
        volume = loopMuted_ ? 0.0f : 1.0f;
    } else {
        volume = effectsMuted_ ? 0.0f : effectVolume_[static_cast<std::size_t>(channel)];
    }
    Mix_Volume(channel, mixerVolume(volume));
}

void SdlAudioOutput::playMusic(const AudioClip& clip) {
    Mix_Chunk* chunk = chunkFor(clip);
    // The old track stops even when the new clip gives no chunk; music_ is then null and
    // resumeMusic has nothing to start.
    Mix_HaltChannel(kMusicChannel);
    music_ = chunk;
    musicState_ = MusicState::Stopped;
    if (!chunk) return;
    if (Mix_PlayChannel(kMusicChannel, chunk, -1) >= 0) musicState_ = MusicState::Playing;
}

void SdlAudioOutput::stopMusic() {
    Mix_HaltChannel(kMusicChannel);
    musicState_ = MusicState::Stopped;
}

void SdlAudioOutput::pauseMusic() {
    if (musicState_ != MusicState::Playing) return;
    Mix_Pause(kMusicChannel);
    musicState_ = MusicState::Paused;
}

void SdlAudioOutput::resumeMusic() {
    if (musicState_ == MusicState::Paused) {
        Mix_Resume(kMusicChannel);
        musicState_ = MusicState::Playing;
    } else if (musicState_ == MusicState::Stopped && music_) {
        if (Mix_PlayChannel(kMusicChannel, music_, -1) >= 0) musicState_ = MusicState::Playing;
    }
}

void SdlAudioOutput::setMusicVolume(float volume) {
    musicVolume_ = volume;
    applyVolume(kMusicChannel);
}

void SdlAudioOutput::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    applyVolume(kMusicChannel);
}

void SdlAudioOutput::playEffect(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kEffectsGroup);
    // With all effects channels busy, the one started longest ago is cut off for the new sound.
    if (channel < 0) channel = Mix_GroupOldest(kEffectsGroup);
    if (channel < 0 || channel >= kChannels) return;
    effectVolume_[static_cast<std::size_t>(channel)] = volume;
    applyVolume(channel);  // before it starts, so a muted effect never sounds
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudioOutput::setEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    // Only volumes change here: effects already playing run on silently and are heard again if
    // unmuted before they end.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channel != kMusicChannel && channel != kLoopChannel) applyVolume(channel);
    }
}

void SdlAudioOutput::playLoop(const AudioClip& clip) {
    Mix_Chunk* chunk = chunkFor(clip);
    Mix_HaltChannel(kLoopChannel);
    if (chunk) Mix_PlayChannel(kLoopChannel, chunk, -1);
}

void SdlAudioOutput::stopLoop() { Mix_HaltChannel(kLoopChannel); }

void SdlAudioOutput::setLoopMuted(bool muted) {
    loopMuted_ = muted;
    applyVolume(kLoopChannel);
}

}  // namespace plat
