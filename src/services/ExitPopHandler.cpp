#include "services/ExitPopHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DevicePlugin.h"
#include "platform/store/PreferenceStore.h"
#include "services/KitPopupMotion.h"
#include "util/PageMotion.h"

namespace services {

void ExitPopHandler::BackKeyDown() {
    if (isNativeExtiOpened) {
        NoClick();
        return;
    }
    openPage();
    // The game stands still under the question (a match does not go on while the player
    // reads it); the popup itself moves on unscaled time.
    engine().holdTime(kTimeHold);
    slideInKitPopup(PopUp.get()).unscaled();
    util::popIn(YesBtn.get(), 0.5f, 0.4f).unscaled();
    util::popIn(NoBtn.get(), 0.5f, 0.5f).unscaled();
    isNativeExtiOpened = true;
}

void ExitPopHandler::NoClick() {
    closePage();
    isNativeExtiOpened = false;
    engine().releaseTime(kTimeHold);
}

void ExitPopHandler::onDestroy() {
    engine().releaseTime(kTimeHold);
    Page::onDestroy();
}

void ExitPopHandler::YesClick() { LeaveGame(); }

void ExitPopHandler::LeaveGame() {
    plat::Engine* engine = plat::Engine::current();
    if (!engine) return;
    if (!engine->prefs().retryUnsaved())
        plat::log::error("Leaving the game with settings that could not be saved: " + engine->prefs().lastError());
    if (plat::DevicePlugin* device = plat::DevicePlugin::instance()) device->exitApp();
    else engine->requestQuit();
}

}  // namespace services
