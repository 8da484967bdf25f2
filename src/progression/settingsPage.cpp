/*
 * Shows the player's sound and joystick choices on a panel that takes the menu's place, and stores
 * each change in the handler that makes it. open reads the saved values back before the panel
 * slides in, so the faces and ticks come from storage and not from the last visit. The handlers
 * then write both the static field used by the running game and the saved key. close brings the
 * menu back and gives up the back-button subscription that open took.
 */
#include "progression/settingsPage.h"

#include "match/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "progression/PageMotion.h"
#include "progression/menuPageHandler.h"
#include "services/WebViewController.h"
#include "settings/SETTINGUTILS.h"
#include "settings/SavedKeys.h"
#include "util/BackButton.h"

using match::GameManager;
using services::WebViewController;
namespace SavedKeys = settings::SavedKeys;
using settings::SETTINGUTILS;
using util::BackButton;

namespace progression {

void settingsPage::awake() {
    mee = this;
    // Read before any slide has moved the panel. Every opening slides to this stored place, so an
    // interrupted slide cannot shift where the panel ends up.
    if (popUp) popUpPlace_ = popUp->localPosition();
    object().setActive(false);
}

void settingsPage::onDestroy() {
    if (mee == this) mee = nullptr;
    // The back-button callback holds a raw this, so it must not outlive the page.
    BackButton::forget(closeSubscription_);
}

void settingsPage::open() {
    object().setActive(true);
    SetToggles();
    // Goes through the same setter as the buttons, so opening also copies the saved hand into
    // GameManager.
    setJoyStickType(SavedKeys::joystickType());
    progression::slideInFrom(popUp.get(), popUpPlace_, {popUpPlace_.x, -1000, popUpPlace_.z}, 0.5f);
    progression::popIn(title.get(), 0.4f, 0.3f);
    progression::popIn(CloseBtn.get(), 0.3f, 0.5f);
    BackButton::enter(object(), closeSubscription_, [this] { close(); });
}

void settingsPage::close() {
    progression::buttonSound();
    object().setActive(false);
    if (menuPageHandler::mee) menuPageHandler::mee->open();
    BackButton::leave(closeSubscription_);
}

void settingsPage::SetToggles() {
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    // The faces are swapped by scale, not by activation, which lets SoundOnOff animate between
    // them.
    if (soundOn) soundOn->setLocalScale(SETTINGUTILS::sound ? 1.0f : 0.0f);
    if (soundOff) soundOff->setLocalScale(SETTINGUTILS::sound ? 0.0f : 1.0f);
}

void settingsPage::SoundOnOff() {
    progression::buttonSound();
    SETTINGUTILS::sound = !SETTINGUTILS::sound;
    SETTINGUTILS::saveSoundKey();
    SETTINGUTILS::music = !SETTINGUTILS::music;
    SETTINGUTILS::saveMusicKey();
    plat::log::info(SETTINGUTILS::sound ? "sounds=True" : "sounds=False");
    plat::SceneObject* incoming = SETTINGUTILS::sound ? soundOn.get() : soundOff.get();
    plat::SceneObject* outgoing = SETTINGUTILS::sound ? soundOff.get() : soundOn.get();
    // Both switches are already flipped and saved here; a missing face only skips the animation.
    if (!incoming || !outgoing) return;
    // A second press during a flip would otherwise leave two tweens driving the same scale.
    plat::Tween::stopAll(incoming);
    plat::Tween::stopAll(outgoing);
    // The outgoing face shrinks away, then the incoming one grows in where it was.
    incoming->setLocalScale(1.0f);
    // With timeStamp at 0.15 the old face is gone at 0.15 s and the new one is full size at 0.3 s.
    plat::Tween::scale(outgoing, {0, 0, 0}, timeStamp).ease(plat::Ease::EaseInBack);
    plat::Tween::scale(incoming, {1, 1, 1}, 0.15f).from({0, 0, 0}).delay(timeStamp).ease(plat::Ease::Spring);
}

void settingsPage::leftHandToggleClick() {
    progression::buttonSound();
    setJoyStickType(0);
}

void settingsPage::rightHandToggleClick() {
    progression::buttonSound();
    setJoyStickType(1);
}

void settingsPage::floatHandToggleClick() {
    progression::buttonSound();
    setJoyStickType(2);
}

void settingsPage::setJoyStickType(int type) {
    // For type 1 the left tick hides, the right one shows and the floating one hides.
    if (type >= 0 && type <= 2) {
        show(leftHandTickMark.get(), type == 0);
        show(rightHandTickMark.get(), type == 1);
        show(floatingHandTickMark.get(), type == 2);
    }
    GameManager::joyStickType = type;
    SavedKeys::setJoystickType(type);
}

void settingsPage::OpenPrivacy() {
    progression::buttonSound();
    WebViewController::OpenURL(privacyPolicyUrl);
}

void settingsPage::promoCodeClick() { plat::log::info("promoCodeClick"); }

}  // namespace progression
