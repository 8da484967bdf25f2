/*
 * The Play overloads turn a name or number into a list index and a volume, and playNumber checks
 * the index and picks the player. The two routines wait first and then call the players directly,
 * so PlaywithDelay sends even clip 0 to the effects player.
 */
#include "sound/AudioClipManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace sound {

AudioClipManager* AudioClipManager::Instance() {
    if (AudioClipManager* cached = _instance.get()) return cached;
    _instance.reset();
    plat::Engine* engine = plat::Engine::current();
    if (!engine) return nullptr;
    for (plat::SceneObject* o : engine->allObjects()) {
        // Managers on inactive objects are passed over in the search, but one already cached is
        // returned without this check.
        if (!o->activeInHierarchy()) continue;
        if (auto* manager = o->get<AudioClipManager>()) {
            _instance = manager;
            return manager;
        }
    }
    return nullptr;
}

bool AudioClipManager::canPlay(int n) const {
    return n >= 0 && n < static_cast<int>(Sounds.size()) && Sounds[static_cast<size_t>(n)] != nullptr;
}

void AudioClipManager::playNumber(int n, float volume) {
    if (!canPlay(n)) return;
    plat::AudioPlayers* players = plat::AudioPlayers::current();
    if (!players) return;
    const plat::ClipRef& clip = Sounds[static_cast<size_t>(n)];
    // Music gets no volume argument, so the volume passed in has no effect for clip 0.
    if (n == 0) players->playMusic(clip);
    else players->playEffect(clip, volume);
}

void AudioClipManager::Play(MenuSounds sound) {
    const int n = static_cast<int>(sound);
    // The enumerators count from 0 in list order, so LoadingIn is clip 3 and LoadingOut clip 4;
    // reordering the enum would play other clips.
    playNumber(n, (sound == MenuSounds::LoadingIn || sound == MenuSounds::LoadingOut) ? 0.6f : 1.0f);
}

void AudioClipManager::Play(int n) { playNumber(n, 1.0f); }

void AudioClipManager::Play(InGameSounds sound) {
    playNumber(static_cast<int>(sound), sound == InGameSounds::LevelComplete ? 0.8f : 1.0f);
}

plat::Routine AudioClipManager::PlaywithDelay(int n) {
    co_await plat::nextFrame();
    // Even without the playable check a missing clip must not reach the players.
    if (n < 0 || n >= static_cast<int>(Sounds.size()) || !Sounds[static_cast<size_t>(n)]) co_return;
    if (plat::AudioPlayers* players = plat::AudioPlayers::current())
        players->playEffect(Sounds[static_cast<size_t>(n)], 0.5f);
}

plat::Routine AudioClipManager::BGvolumeChanger(float seconds) {
    co_await plat::seconds(seconds);
    if (plat::AudioPlayers* players = plat::AudioPlayers::current()) players->setMusicVolume(100 * 0.01f);
}

}  // namespace sound
