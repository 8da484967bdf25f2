/*
 * Turns the game's sound calls into recorded requests and calls on one output, either SDL's or a
 * silent one. Each call that gets through updates the remembered state, records the request and
 * then drives the output, so the record reads the same with or without a device. Music has two
 * separate states, what the game wants (musicPlaying_) and whether the engine holds it (held_),
 * and sounds only when the first is true and the second false.
 */
#include "platform/audio/AudioPlayers.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/headless/internal/SilentAudioOutput.h"
#include "platform/sdl/internal/SdlAudioOutput.h"

namespace plat {
namespace {

AudioPlayers* gCurrent = nullptr;

/// Volumes outside [0, 1] (and NaN) are brought inside.
float clampVolume(float volume) {
    // Written as a negated test because every comparison with NaN is false: NaN and -0.5 both give
    // 0, while 1.5 goes on to be cut to 1.
    if (!(volume >= 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

std::unique_ptr<AudioOutput> makeOutput(bool headless) {
    if (!headless) {
        // A device that fails to open falls through to the silent output, so output_ is never
        // null.
        if (auto sdl = SdlAudioOutput::open()) return sdl;
    }
    return std::make_unique<SilentAudioOutput>();
}

AudioRequest request(const char* player, const char* op) {
    AudioRequest r;
    r.player = player;
    r.op = op;
    return r;
}

AudioRequest muteRequest(const char* player, bool muted) {
    AudioRequest r = request(player, "mute");
    r.muted = muted;
    return r;
}

}  // namespace

AudioPlayers::AudioPlayers(bool headless) : output_(makeOutput(headless)) { gCurrent = this; }

AudioPlayers::~AudioPlayers() {
    // Destroying an older instance leaves a newer one current; destroying the current one does not
    // bring an older one back.
    if (gCurrent == this) gCurrent = nullptr;
}

AudioPlayers* AudioPlayers::current() { return gCurrent; }

void AudioPlayers::playMusic(const ClipRef& clip) {
    // A null clip is ignored entirely: the current track plays on and nothing is recorded.
    if (!clip) return;
    musicClip_ = clip;
    currentMusic_ = clip->name;
    musicPlaying_ = true;
    AudioRequest r = request("music", "play");
    r.clip = clip->name;
    record(std::move(r));
    output_->playMusic(*clip);
    if (held_) output_->pauseMusic();  // it starts where the hold ends
}

void AudioPlayers::stopMusic() {
    musicPlaying_ = false;
    record(request("music", "stop"));
    output_->stopMusic();
}

void AudioPlayers::pauseMusic() {
    musicPlaying_ = false;
    record(request("music", "pause"));
    output_->pauseMusic();
}

void AudioPlayers::resumeMusic() {
    // Resuming before any track was played leaves the flag false, since there is no clip to want.
    musicPlaying_ = musicClip_ != nullptr;
    record(request("music", "resume"));
    if (!held_) output_->resumeMusic();  // else at the end of the hold
}

void AudioPlayers::setHeld(bool held) {
    if (held == held_) return;
    held_ = held;
    // Example: a track plays, the hold starts, the game calls pauseMusic, the hold ends. The flag
    // is false by then, so this returns and the track stays paused. held_ is set first because
    // resumeMusic and playMusic consult it even when nothing is playing.
    if (!musicPlaying_) return;  // nothing sounds now, and nothing is due to sound after
    record(request("music", held ? "pause" : "resume"));
    held ? output_->pauseMusic() : output_->resumeMusic();
}

void AudioPlayers::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    AudioRequest r = request("music", "volume");
    r.volume = musicVolume_;
    record(std::move(r));
    output_->setMusicVolume(musicVolume_);
}

void AudioPlayers::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    record(muteRequest("music", muted));
    output_->setMusicMuted(muted);
}

void AudioPlayers::playEffect(const ClipRef& clip, float volume) {
    if (!clip) return;
    AudioRequest r = request("effects", "play");
    r.clip = clip->name;
    r.volume = clampVolume(volume);
    record(std::move(r));
    output_->playEffect(*clip, clampVolume(volume));
}

void AudioPlayers::setEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    record(muteRequest("effects", muted));
    output_->setEffectsMuted(muted);
}

void AudioPlayers::playLoop(const ClipRef& clip) {
    if (!clip) return;
    loopClip_ = clip;
    AudioRequest r = request("loop", "play");
    r.clip = clip->name;
    record(std::move(r));
    output_->playLoop(*clip);
}

void AudioPlayers::stopLoop() {
    loopClip_.reset();
    record(request("loop", "stop"));
    output_->stopLoop();
}

void AudioPlayers::setLoopMuted(bool muted) {
    loopMuted_ = muted;
    record(muteRequest("loop", muted));
    output_->setLoopMuted(muted);
}

std::vector<AudioRequest> AudioPlayers::takeRequests() {
    // Moving the entries spares copying their strings but leaves hollow ones behind, hence the
    // clear; a second call straight after returns an empty list.
    std::vector<AudioRequest> taken(std::make_move_iterator(requests_.begin()),
                                    std::make_move_iterator(requests_.end()));
    requests_.clear();
    return taken;
}

void AudioPlayers::record(AudioRequest request) {
    // Nobody drained the list for a while: keep only the newest requests.
    if (requests_.size() >= kMaxRequests) requests_.pop_front();
    // Since the oldest entry goes first when the list is full, the 1025th undrained request pushes
    // out the first.
    requests_.push_back(std::move(request));
}

}  // namespace plat
