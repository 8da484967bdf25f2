// The settings page: a panel of the menu scene that takes the menu's place. One sound button
// switches sound effects and music on or off together (its face shows the effects switch);
// three choices set the joystick hand for the next matches (left, right, floating); a link
// opens the privacy policy in the system browser; the promotion-code button only logs; the
// close button goes back to the menu. Every change is saved at once.
//
// It lives with the menu's pages rather than with the saved settings because it sets the match
// driver's joystick hand and reopens the main menu.
//
//   if (settingsPage::mee) settingsPage::mee->open();
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace progression {

class settingsPage : public util::Page<settingsPage> {
public:
    PLAT_COMPONENT(settingsPage)

    /// The live page.
    static inline settingsPage*& mee = live;

    plat::Ref<plat::SceneObject> popUp;  // the panel that slides in
    plat::Ref<plat::SceneObject> title;
    plat::Ref<plat::SceneObject> CloseBtn;
    /// The sound button's two faces: exactly one is at full size, the other at size 0.
    plat::Ref<plat::SceneObject> soundOn;
    plat::Ref<plat::SceneObject> soundOff;
    plat::Ref<plat::SceneObject> leftHandTickMark;
    plat::Ref<plat::SceneObject> rightHandTickMark;
    plat::Ref<plat::SceneObject> floatingHandTickMark;
    /// The length and delay of the sound button's flip, in seconds.
    float timeStamp = 0.15f;
    /// The privacy policy's web page.
    std::string privacyPolicyUrl;

    /// Keeps where the layout put the panel; the back action closes the page.
    void awake() override;

    /// Shows the page with the saved switches and hand, and plays its entrance.
    void open();
    /// Back to the main menu.
    void close();
    /// The sound button: flips effects and music together and turns the button's face.
    void SoundOnOff();
    /// The three hand choices: setJoyStickType(0), (1) and (2).
    void leftHandToggleClick();
    void rightHandToggleClick();
    void floatHandToggleClick();
    /// Ticks the hand (0 left, 1 right, 2 floating), sets it for the next match and saves it.
    void setJoyStickType(int type);
    /// Loads both switches and shows the sound button's face for the effects switch.
    void SetToggles();
    /// Opens the privacy policy in the system browser.
    void OpenPrivacy();
    /// Logs "promoCodeClick" and does nothing else.
    void promoCodeClick();

private:
    plat::Vec3 popUpPlace_{};
};

}  // namespace progression
