/*
 * Offers a big start in return for a rewarded video. The yes button leaves the popup open while
 * the advert runs, and CompleteMethod loads the match when the reward comes; the no button loads
 * it directly. Closing, by button or back action, returns to the menu.
 */
#include "progression/watchVideoPop2.h"

#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progression/menuPageHandler.h"
#include "services/AD_Wrapper.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using match::GameManager;
using services::AD_Wrapper;
using sound::AudioClipManager;

namespace progression {

void watchVideoPop2::awake() {
    Page::awake();
    useBackStack([this] { close(); });
}

void watchVideoPop2::open() {
    openPage();
    // The panel comes to rest at the origin, having started from a point below it.
    util::slideIn(popUp.get(), {0, 0, 0}, util::below({0, 0, 0}), 0.5f);
    util::popIn(yesBtn.get(), 0.4f, 0.3f);
    util::popIn(noBtn.get(), 0.3f, 0.5f);
}

void watchVideoPop2::close() {
    AudioClipManager::PlayButton();
    closePage();
    if (menuPageHandler::mee) menuPageHandler::mee->open();
}

void watchVideoPop2::yesClick() {
    AudioClipManager::PlayButton();
    // The reward may arrive after the scene changed; the popup is then gone and nothing runs.
    plat::Ref<watchVideoPop2> self(this);
    // Without an ad wrapper nothing happens and the popup stays, so the player can still choose no
    // or close it.
    if (AD_Wrapper::instance)
        AD_Wrapper::instance->ShowRewarded([self] {
            if (self) self->CompleteMethod(true);
        });
}

void watchVideoPop2::noClick() { engine().loadScene("InGame"); }

void watchVideoPop2::CompleteMethod(bool completed) {
    if (!completed) {
        plat::log::info("Not Watched Video No Reward.....1000");
        return;
    }
    plat::log::error("------- start game with big size");
    // Set before the scene is loaded, so that the match finds the flag already in place when it
    // starts.
    GameManager::startWithBigSize = true;
    engine().loadScene("InGame");
}

}  // namespace progression
