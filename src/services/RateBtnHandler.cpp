/*
 * Keeps a button's interactable state in step with whether the player has rated. start sets it
 * from the saved flag, and the subscription held between onEnable and onDisable turns the button
 * off when the rating popup raises its static signal.
 */
#include "services/RateBtnHandler.h"

#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "services/AdManager.h"
#include "services/RatePopHandler.h"
#include "settings/SavedKeys.h"
#include "util/PageMotion.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

void RateBtnHandler::RateClicked() {
    if (AdManager::instance) AdManager::instance->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() {
    plat::log::info("-------------- InAppSuccessCallBack");
    util::setInteractable(&object(), false);
}

void RateBtnHandler::FailCallBack() {
    plat::log::info("-------------- InAppFailedCallBack");
    util::setInteractable(&object(), true);
}

void RateBtnHandler::onEnable() {
    // A nonzero id means already connected, so a repeated enable does not add a second listener.
    if (!subscription_) subscription_ = RatePopHandler::RateSuccessCallBack.connect([this] { SuccessCallBack(); });
}

void RateBtnHandler::onDisable() {
    RatePopHandler::RateSuccessCallBack.disconnect(subscription_);
    // Zero marks the listener as gone, which lets the next onEnable connect again; onDestroy also
    // comes through here.
    subscription_ = 0;
}

void RateBtnHandler::start() {
    if (SavedKeys::isTrue(SavedKeys::isRated())) {
        util::setInteractable(&object(), false);
        return;
    }
    util::setInteractable(&object(), true);
    if (auto* button = object().get<plat::UIButton>(); button && !button->onClick)
        button->onClick = [this] { RateClicked(); };
}

}  // namespace services
