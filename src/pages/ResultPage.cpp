#include "pages/ResultPage.h"

#include <string>

#include "platform/core/Build.h"
#include "services/PageCalls.h"
#include "services/AdManager.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"

using services::AdManager;
namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;
using sound::AudioClipManager;

namespace pages {

void ResultPage::Open(const match::MatchResult& result) {
    services::interstitial();
    plat::log::error("ads");
    openAfterRatingCheck(result, false);
}

void ResultPage::showContent() {
    slidePanelIn();
    build::setText(sizeCount.get(), std::to_string(result_.mass));
    build::setText(enemiesCollectedCount.get(), std::to_string(result_.kills));
    build::setText(coinsTxt.get(), std::to_string(result_.coins));
    util::popInAll({{homeBtn, 0.2f}, {nextBtn, 0.3f}, {watchVideoBtn, 0.4f}, {rateBtn, 0.5f}, {shareBtn, 0.5f}});
    for (auto* promo : {&promoType1, &promoType2, &promoType3}) util::show(promo->get(), false);
    if (nextBtn) nextBtn->setLocalPosition({150, -210, 0});
    if (homeBtn) homeBtn->setLocalPosition({-150, -210, 0});
    // A player who has rated sees the rate button grow in but cannot press it.
    if (SavedKeys::isTrue(SavedKeys::isRated())) util::setInteractable(rateBtn.get(), false);

    logLevel();
    plat::log::info(std::string("--------------------- ResultPageOpen IsShowVideoInResultPage=") +
                    (result_.videoAfterContinue ? "True" : "False"));
    if (!AdManager::instance) return;
    if (result_.videoAfterContinue) {
        plat::log::info("--------------------- ResultPageOpen 111111111111");
    } else {
        plat::log::info("--------------------- ResultPageOpen 222222222");
    }
    followUpAndReport();
}

void ResultPage::playClick() {
    AudioClipManager::PlayButton();
    leaveAfterVideoOffer([](ResultPage& page) { page.engine().loadScene("Menu"); });
}

void ResultPage::homeBtnClick() {
    AudioClipManager::PlayButton();
    services::fakeLoading(false);
    plat::log::info("homeBtnClick");
    goHome();
}

void ResultPage::watchVideoBtnClick() {
    services::videoButton(*this, [this] { CompleteMethod2(true); });
}

void ResultPage::CompleteMethod2(bool completed) {
    if (!completed) {
        plat::log::info("Not Watched Video No Reward....." + std::to_string(kVideoCoins));
        return;
    }
    plat::log::info("watched Video reward here..." + std::to_string(kVideoCoins));
    StoreManager::AddCoins(kVideoCoins);
    services::toast("Coins added");
}

void ResultPage::promoType1Click() { AudioClipManager::PlayButton(); }
void ResultPage::promoType2Click() { AudioClipManager::PlayButton(); }
void ResultPage::promoType3Click() { AudioClipManager::PlayButton(); }

}  // namespace pages
