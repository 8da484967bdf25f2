/*
 * Runs the settings page: the sound switch, the choice of joystick side and the privacy link.
 * There is no confirm step, as each change is saved the moment it is made. Opening reads the saved
 * values back into the controls before the panel slides in, and closing hands over to the menu.
 */
#include "progression/settingsPage.h"

#include "match/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "progression/menuPageHandler.h"
#include "services/WebViewController.h"
#include "settings/SETTINGUTILS.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using match::GameManager;
using services::WebViewController;
namespace SavedKeys = settings::SavedKeys;
using settings::SETTINGUTILS;
using sound::AudioClipManager;

namespace progression {

void settingsPage::awake() {
    Page::awake();
    // Taken before the first slide; read later, it could be a point halfway through the animation,
    // and the panel would then settle there.
    if (popUp) popUpPlace_ = popUp->localPosition();
    // Leaving by the back stack runs the same close(), so that way out brings the menu back too.
    useBackStack([this] { close(); });
}

void settingsPage::open() {
    openPage();
    SetToggles();
    // Besides setting the tick marks, this writes the same value back and brings GameManager's
    // copy into line with it.
    setJoyStickType(SavedKeys::joystickType());
    util::slideIn(popUp.get(), popUpPlace_, {popUpPlace_.x, -util::kSlideOffset, popUpPlace_.z}, 0.5f);
    util::popIn(title.get(), 0.4f, 0.3f);
    util::popIn(CloseBtn.get(), 0.3f, 0.5f);
}

void settingsPage::close() {
    AudioClipManager::PlayButton();
    closePage();
    if (menuPageHandler::mee) menuPageHandler::mee->open();
}

void settingsPage::SetToggles() {
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    // The faces are hidden by scale, not by switching them off, because SoundOnOff animates that
    // same scale between 0 and 1.
    if (soundOn) soundOn->setLocalScale(SETTINGUTILS::sound ? 1.0f : 0.0f);
    if (soundOff) soundOff->setLocalScale(SETTINGUTILS::sound ? 0.0f : 1.0f);
}

void settingsPage::SoundOnOff() {
    AudioClipManager::PlayButton();
    SETTINGUTILS::sound = !SETTINGUTILS::sound;
    SETTINGUTILS::saveSoundKey();
    SETTINGUTILS::music = !SETTINGUTILS::music;
    SETTINGUTILS::saveMusicKey();
    plat::log::info(SETTINGUTILS::sound ? "sounds=True" : "sounds=False");
    plat::SceneObject* incoming = SETTINGUTILS::sound ? soundOn.get() : soundOff.get();
    plat::SceneObject* outgoing = SETTINGUTILS::sound ? soundOff.get() : soundOn.get();
    // Both settings are already saved here, so a missing face costs only the animation.
    if (!incoming || !outgoing) return;
    // On a quick second press the faces swap roles, and a tween left from the first press would
    // pull against the new ones.
    plat::Tween::stopAll(incoming);
    plat::Tween::stopAll(outgoing);
    // The outgoing face shrinks away, then the incoming one grows in where it was.
    incoming->setLocalScale(1.0f);
    // The second tween waits timeStamp seconds, exactly as long as this one runs, so the swap
    // takes timeStamp + 0.15 seconds in all.
    plat::Tween::scale(outgoing, {0, 0, 0}, timeStamp).ease(plat::Ease::EaseInBack);
    plat::Tween::scale(incoming, {1, 1, 1}, 0.15f).from({0, 0, 0}).delay(timeStamp).ease(plat::Ease::Spring);
}

void settingsPage::leftHandToggleClick() {
    AudioClipManager::PlayButton();
    setJoyStickType(0);
}

void settingsPage::rightHandToggleClick() {
    AudioClipManager::PlayButton();
    setJoyStickType(1);
}

void settingsPage::floatHandToggleClick() {
    AudioClipManager::PlayButton();
    setJoyStickType(2);
}

void settingsPage::setJoyStickType(int type) {
    if (type >= 0 && type <= 2) {
        util::show(leftHandTickMark.get(), type == 0);
        util::show(rightHandTickMark.get(), type == 1);
        util::show(floatingHandTickMark.get(), type == 2);
    }
    // The static copy serves the running game; the saved one is read when the menu next starts and
    // fills in the match request.
    GameManager::joyStickType = type;
    SavedKeys::setJoystickType(type);
}

void settingsPage::OpenPrivacy() {
    AudioClipManager::PlayButton();
    WebViewController::OpenURL(privacyPolicyUrl);
}

void settingsPage::promoCodeClick() { plat::log::info("promoCodeClick"); }

}  // namespace progression
