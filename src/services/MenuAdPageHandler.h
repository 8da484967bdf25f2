// The menu advert page: a full-screen picture of another of our games that fades in a moment
// after the ad manager opens it; tapping the picture opens that game's link; its close button
// grows in after a wait. While it is up (from Open to Close) the ad manager's IsMenuadloaded
// holds, and each closing moves the ad manager on to the next picture. It belongs to the
// menu: loading another scene closes it.
//
//   page->SetAdPicture("promo/menuAd1");
//   page->Open();
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "services/KitPopups.h"
#include "util/Page.h"

namespace services {

class MenuAdPageHandler : public util::Page<MenuAdPageHandler>, public MenuAdPage {
public:
    PLAT_COMPONENT(MenuAdPageHandler)

    static inline MenuAdPageHandler*& instance = live;

    /// The backdrop that fades in.
    plat::Ref<plat::SceneObject> MenuAdImg;
    /// The advert picture (the ad manager gives its name); tapping it opens the link.
    plat::Ref<plat::SceneObject> MenuAdImgNew;
    plat::Ref<plat::SceneObject> CloseBtn;

    /// Shows the picture named `picture` at the next opening.
    void SetAdPicture(const std::string& picture) override;
    /// Remembers which advert this opening shows, marks the page as up, and shows it after
    /// the ad manager's menuAdDelay.
    void Open() override;
    /// Shows the page: the fade over 1 s of real time, the close button after 2.5 s.
    void showMenuAd();
    /// Opens the link of the advert shown, then closes.
    void MenuAdClick();
    /// Moves the ad manager on to the next picture, hides the page, clears IsMenuadloaded.
    void Close();

    /// For tools: the advert index this opening shows (-1 before the first).
    int openedMenuAdIndex() const { return OpenedMenuAdIndex; }

    /// Hidden, and closed by every scene load.
    void awake() override;

private:
    int OpenedMenuAdIndex = -1;
};

}  // namespace services
