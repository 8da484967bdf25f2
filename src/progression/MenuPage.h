// A page that opens over the main menu's place (the upgrade page, the settings page, the
// big-size offer): a page of the skeleton that the back action closes like its close button,
// and that gives the place back to the menu when it closes.
//
//   class settingsPage : public MenuPage<settingsPage> {
//       void close() { closeToMenu(true); }   // with the button clip
//   };
#pragma once

#include "progression/menuPageHandler.h"
#include "sound/AudioClipManager.h"
#include "util/Page.h"

namespace progression {

template <class Self>
class MenuPage : public util::Page<Self> {
public:
    /// Joins the skeleton's pages (hidden); the back action calls the page's close.
    void awake() override {
        util::Page<Self>::awake();
        this->useBackStack([this] { static_cast<Self*>(this)->close(); });
    }

protected:
    /// Hides the page (after the button clip, when asked) and opens the menu again.
    void closeToMenu(bool buttonClip) {
        if (buttonClip) sound::AudioClipManager::PlayButton();
        this->closePage();
        openMenu();
    }
};

}  // namespace progression
