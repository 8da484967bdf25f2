/*
 * Offers a bigger start for the coming match in return for a rewarded video. yesClick leads
 * through the advert to CompleteMethod, which sets a static flag and loads the match; noClick
 * loads the match directly, and close returns to the menu.
 */
#include "progression/watchVideoPop2.h"

#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progression/PageMotion.h"
#include "progression/menuPageHandler.h"
#include "services/AD_Wrapper.h"
#include "util/BackButton.h"

using match::GameManager;
using services::AD_Wrapper;
using util::BackButton;

namespace progression {

void watchVideoPop2::awake() {
    instance = this;
    mee = this;
    object().setActive(false);
}

void watchVideoPop2::onDestroy() {
    if (instance == this) instance = nullptr;
    if (mee == this) mee = nullptr;
    // Drops the callback from open, which captures this.
    BackButton::forget(closeSubscription_);
}

void watchVideoPop2::open() {
    object().setActive(true);
    // The resting place is fixed at the local origin, so the panel ends there wherever the layout
    // put it.
    slideInFrom(popUp.get(), {0, 0, 0}, {0, -1000, 0}, 0.5f);
    popIn(yesBtn.get(), 0.4f, 0.3f);
    popIn(noBtn.get(), 0.3f, 0.5f);
    // The back action closes the popup like its close button.
    BackButton::enter(object(), closeSubscription_, [this] { close(); });
}

void watchVideoPop2::close() {
    buttonSound();
    object().setActive(false);
    if (menuPageHandler::mee) menuPageHandler::mee->open();
    BackButton::leave(closeSubscription_);
}

void watchVideoPop2::yesClick() {
    buttonSound();
    // The reward may arrive after the scene changed; the popup is then gone and nothing runs.
    plat::Ref<watchVideoPop2> self(this);
    if (AD_Wrapper::instance)
        AD_Wrapper::instance->ShowRewarded([self] {
            if (self) self->CompleteMethod(true);
        });
}

// startWithBigSize is left untouched on this path.
void watchVideoPop2::noClick() { engine().loadScene("InGame"); }

void watchVideoPop2::CompleteMethod(bool completed) {
    // yesClick passes only true; a false result grants nothing and leaves the popup open.
    if (!completed) {
        plat::log::info("Not Watched Video No Reward.....1000");
        return;
    }
    plat::log::error("------- start game with big size");
    // Set before the load, since the static field carries the choice into the next scene.
    GameManager::startWithBigSize = true;
    engine().loadScene("InGame");
}

}  // namespace progression
