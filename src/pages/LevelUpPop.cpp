#include "pages/LevelUpPop.h"

#include <string>

#include "platform/core/Build.h"
#include "settings/StoreManager.h"

using settings::StoreManager;
using sound::AudioClipManager;

namespace pages {

void LevelUpPop::showContent() {
    slidePanelIn();
    build::setText(RewardValueTxt.get(), std::to_string(kLevelUpCoins));
    util::popInAll({{claimBtn, 0.3f}, {watchVideoBtn, 0.4f}});
    logLevel();
    followUpAndReport();
}

void LevelUpPop::claimClick() {
    AudioClipManager::PlayButton();
    // One claim per level-up, however often the button is pressed before the menu loads.
    if (claimed_) return;
    claimed_ = true;
    StoreManager::AddCoins(kLevelUpCoins);
    leaveAfterVideoOffer([](LevelUpPop& page) { page.engine().loadScene("Menu"); });
}

void LevelUpPop::homeBtnClick() {
    AudioClipManager::PlayButton();
    plat::log::info("homeBtnClick");
    engine().loadScene("Menu");
}

}  // namespace pages
