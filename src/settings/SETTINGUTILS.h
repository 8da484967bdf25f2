// The two sound switches: sound effects (`sound`) and background music (`music`). They mirror
// the saved keys "skey" and "mkey" (1 on, anything else off; absent means on and is then
// saved as 1) and are applied to the three sound players as mute flags.
//
//   SETTINGUTILS::GetSaved_SoundStatus();   // load, save 1 on a first run, apply
//   SETTINGUTILS::GetSaved_MusicStatus();
//   SETTINGUTILS::sound = !SETTINGUTILS::sound;
//   SETTINGUTILS::saveSoundKey();           // store and apply
#pragma once

#include <string>

#include "settings/SavedKeys.h"

namespace settings {

class SETTINGUTILS {
public:
    /// Sound effects (and looping sounds) on. False until first loaded.
    inline static bool sound = false;
    /// Background music on. False until first loaded.
    inline static bool music = false;
    /// Preference key of the effects switch.
    inline static const std::string soundKEY{SavedKeys::kSoundKey};
    /// Preference key of the music switch.
    inline static const std::string musicKEY{SavedKeys::kMusicKey};

    /// Loads `sound` from "skey" (absent: on, and saved); then applies the switches.
    static void GetSaved_SoundStatus();
    /// Loads `music` from "mkey" (absent: on, and saved); then applies the switches.
    static void GetSaved_MusicStatus();
    /// Stores `sound` as 1 or 0 under "skey", then applies the switches.
    static void saveSoundKey();
    /// Stores `music` as 1 or 0 under "mkey", then applies the switches.
    static void saveMusicKey();
    /// Mutes the music player when `music` is off, the looping and effects players when
    /// `sound` is off, and unmutes each otherwise. Does nothing without live players.
    static void SetSoundStatus();
};

}  // namespace settings
