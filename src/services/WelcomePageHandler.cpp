/*
 * Runs the welcome page and passes control on to the first scene. Accepting and claiming both end
 * in Close, which hides the page and then asks the ad manager to load that scene; leaving the game
 * bypasses Close.
 */
#include "services/WelcomePageHandler.h"

#include "platform/core/Log.h"
#include "services/AdManager.h"
#include "services/ExitPopHandler.h"
#include "services/KitPopupMotion.h"
#include "settings/SavedKeys.h"
#include "util/PageMotion.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

void WelcomePageHandler::Open() {
    plat::log::error("----------- welcomegift open");
    openPage();
    slideInKitPopup(PopUp.get());
}

void WelcomePageHandler::Close() {
    closePage();
    if (AdManager::instance) AdManager::instance->LoadFirstScene();
}

// Does not write the welcome flag; only Acceptbuttonclicked does.
void WelcomePageHandler::claimBtnClick() {
    util::setInteractable(ClaimBtn.get(), false);
    Close();
}

void WelcomePageHandler::Acceptbuttonclicked() {
    // Stored before Close, which starts the move to the next scene.
    SavedKeys::setIsGotWelcomeGift(SavedKeys::kTrue);
    Close();
}

void WelcomePageHandler::Closeappclicked() { ExitPopHandler::LeaveGame(); }

void WelcomePageHandler::Termsbuttonclicked() {
    if (AdManager::instance) AdManager::instance->Termsofserviceuttonfunction();
}

void WelcomePageHandler::Privacypolicyclicked() {
    if (AdManager::instance) AdManager::instance->Privacypolicybuttonfunction();
}

}  // namespace services
