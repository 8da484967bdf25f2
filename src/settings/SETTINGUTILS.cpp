/*
 * Keeps two switches in memory, in the preference store and on the sound players in step; loading
 * and saving both end in SetSoundStatus.
 */
#include "settings/SETTINGUTILS.h"

#include "platform/audio/AudioPlayers.h"
#include "platform/store/Prefs.h"

namespace settings {

void SETTINGUTILS::GetSaved_SoundStatus() {
    if (!plat::Prefs::hasKey(soundKEY)) {
        sound = true;
        saveSoundKey();
    } else {
        sound = plat::Prefs::getInt(soundKEY, 0) == 1;
    }
    // Applies both switches, so music stays muted until GetSaved_MusicStatus has loaded its own.
    SetSoundStatus();
}

void SETTINGUTILS::GetSaved_MusicStatus() {
    if (!plat::Prefs::hasKey(musicKEY)) {
        music = true;
        saveMusicKey();
    } else {
        music = plat::Prefs::getInt(musicKEY, 0) == 1;
    }
    SetSoundStatus();
}

void SETTINGUTILS::saveSoundKey() {
    plat::Prefs::setInt(soundKEY, sound ? 1 : 0);
    SetSoundStatus();
}

void SETTINGUTILS::saveMusicKey() {
    plat::Prefs::setInt(musicKEY, music ? 1 : 0);
    SetSoundStatus();
}

void SETTINGUTILS::SetSoundStatus() {
    plat::AudioPlayers* players = plat::AudioPlayers::current();
    // The switches keep their values, but players created later need another call.
    if (players == nullptr) return;
    players->setMusicMuted(!music);
    players->setLoopMuted(!sound);
    players->setEffectsMuted(!sound);
}

}  // namespace settings
