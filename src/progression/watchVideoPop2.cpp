#include "progression/watchVideoPop2.h"

#include "match/MatchRequest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progression/menuPageHandler.h"
#include "services/PageCalls.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using sound::AudioClipManager;

namespace progression {

void watchVideoPop2::open() {
    openPage();
    util::slideIn(popUp.get(), {0, 0, 0}, util::below({0, 0, 0}), 0.5f);
    util::popInAll({{yesBtn, 0.3f}, {noBtn, 0.5f, 0.3f}});
}

void watchVideoPop2::yesClick() {
    AudioClipManager::PlayButton();
    services::rewardedAdvert(*this, [this] { CompleteMethod(true); });
}

void watchVideoPop2::noClick() { engine().loadScene("InGame"); }

void watchVideoPop2::CompleteMethod(bool completed) {
    if (!completed) {
        plat::log::info("Not Watched Video No Reward.....1000");
        return;
    }
    plat::log::error("------- start game with big size");
    match::amendRequest([](match::MatchRequest& next) { next.bigStart = true; });
    engine().loadScene("InGame");
}

}  // namespace progression
