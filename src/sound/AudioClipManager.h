// The clip manager: every sound of a scene is a clip of its list `Sounds`, addressed by its
// number. Clip 0 is the background music and goes to the music player (replacing what plays);
// every other clip is a one-shot effect. A number outside the list or an empty entry plays
// nothing. Each scene that plays sounds holds one manager; Instance() finds the current one.
//
//   if (AudioClipManager* clips = AudioClipManager::Instance()) clips->Play(9);   // coin chime
#pragma once

#include <vector>

#include "platform/audio/AudioPlayers.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace sound {

class AudioClipManager : public plat::Component {
public:
    PLAT_COMPONENT(AudioClipManager)

    /// Numbering of the menu scene's list.
    enum class MenuSounds { BG, Button, Loading, LoadingIn, LoadingOut, MenuIntro, CharacterSound, VSSound };
    /// Numbering of the match sounds by name.
    enum class InGameSounds { BG, Button, Shoot, CarIdle, Accelerate, LevelComplete, LevelFail };

    /// The scene's clips; an entry may be null.
    std::vector<plat::ClipRef> Sounds;

    /// The cached manager; when there is none (or it was destroyed) the current scene's objects
    /// are searched, so each scene's own manager is found after a scene change. Null if none.
    static AudioClipManager* Instance();
    /// Plays `sound` (a MenuSounds or InGameSounds value, or a plain number) on the current
    /// scene's manager; nothing when the scene has none.
    template <class Sound>
    static void PlayIfPresent(Sound sound) {
        if (AudioClipManager* clips = Instance()) clips->Play(sound);
    }
    /// The button clip (1) that every page's and popup's button plays first.
    static void PlayButton() { PlayIfPresent(MenuSounds::Button); }

    /// 0: music; 3 and 4: effect at 0.6; others: effect at 1.
    void Play(MenuSounds sound);
    /// 0: music; others: effect at 1.
    void Play(int n);
    /// 0: music; 5: effect at 0.8; others: effect at 1.
    void Play(InGameSounds sound);
    /// True when `n` names an entry of Sounds that holds a clip.
    bool canPlay(int n) const;
    /// Routine: waits for the next frame, then plays clip `n` as an effect at 0.5.
    plat::Routine PlaywithDelay(int n);
    /// Routine: waits `seconds`, then sets the music volume to 100 percent.
    plat::Routine BGvolumeChanger(float seconds);

private:
    /// Clip 0 to the music player, any other to the effects player at `volume`, if playable.
    void playNumber(int n, float volume);

    static inline plat::Ref<AudioClipManager> _instance;
};

}  // namespace sound
