// The welcome page of the first start, shown before the first menu while "IsGotWelcomeGift"
// is not "true": accepting stores it and goes on to the menu; the terms and privacy buttons
// open their pages; the close-app button leaves the game.
//
//   if (auto* welcome = services::find<services::WelcomePage>()) welcome->Open();
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "services/KitPopups.h"
#include "util/Page.h"

namespace services {

class WelcomePageHandler : public util::Page<WelcomePageHandler>, public WelcomePage {
public:
    PLAT_COMPONENT(WelcomePageHandler)

    static inline WelcomePageHandler*& instance = live;

    plat::Ref<plat::SceneObject> PopUp;
    plat::Ref<plat::SceneObject> ClaimBtn;
    plat::Ref<plat::SceneObject> Desc;

    /// Shows the page and slides it in.
    void Open() override;
    /// Hides the page and goes on to the menu.
    void Close();
    /// Makes the claim button non-interactive and closes.
    void claimBtnClick();
    /// Stores "IsGotWelcomeGift" = "true" and closes.
    void Acceptbuttonclicked();
    /// Leaves the game, as the exit popup's yes does.
    void Closeappclicked();
    /// Open the terms-of-service and the privacy-policy pages.
    void Termsbuttonclicked();
    void Privacypolicyclicked();
};

}  // namespace services
