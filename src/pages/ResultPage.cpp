/*
 * Fills in the end-of-match figures, animates the page in and handles its buttons. Opening asks
 * for an interstitial, then waits for the rating check before the content appears. The two ways
 * back to the menu differ: play on waits for the video-offer check, while home leaves at once. The
 * ad wrapper and the ad manager are both optional, and each use is guarded by a null check.
 */
#include "pages/ResultPage.h"

#include <string>

#include "match/GameManager.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AD_Wrapper.h"
#include "services/AdManager.h"
#include "services/PageCalls.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using match::GameManager;
using services::AD_Wrapper;
using services::AdManager;
using services::PageType;
namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;
using sound::AudioClipManager;

namespace pages {

void ResultPage::awake() {
    Page::awake();
    // Kept before any animation, because showContent slides the panel from below back to exactly
    // this position.
    if (popUp) popUpPlace_ = popUp->localPosition();
}

void ResultPage::Open() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
    plat::log::error("ads");
    openPage();
    plat::Ref<ResultPage> self(this);
    // The answer may come after the page has been destroyed, so the callback goes through a Ref
    // and shows nothing in that case.
    services::afterRatingCheck(GameManager::levelNumber, [self] {
        if (self) self->showContent();
    });
}

void ResultPage::showContent() {
    openPage();
    object().setLocalPosition({0, 0, 0});
    const GameManager* gm = GameManager::mee;
    build::setText(sizeCount.get(), std::to_string(GameManager::myPlayerMass));
    // Without a live match driver the destroyed and coin counts read 0; the mass is a static field
    // and needs no driver.
    build::setText(enemiesCollectedCount.get(), std::to_string(gm ? gm->enemiesKilledCount : 0));
    build::setText(coinsTxt.get(), std::to_string(gm ? gm->coinsCollectedCount : 0));
    util::slideIn(popUp.get(), popUpPlace_, util::below(popUpPlace_), 0.5f);
    // The rising delays make the buttons appear one after another, from home at 0.2 s to rate and
    // share together at 0.5 s.
    util::popInAll({{homeBtn, 0.2f}, {nextBtn, 0.3f}, {watchVideoBtn, 0.4f}, {rateBtn, 0.5f}, {shareBtn, 0.5f}});
    for (auto* promo : {&promoType1, &promoType2, &promoType3}) util::show(promo->get(), false);
    // Next and home get fixed places, mirrored 150 units either side of the centre, which override
    // wherever the layout put them.
    if (nextBtn) nextBtn->setLocalPosition({150, -210, 0});
    if (homeBtn) homeBtn->setLocalPosition({-150, -210, 0});
    // A player who has rated sees the rate button grow in but cannot press it.
    if (SavedKeys::isTrue(SavedKeys::isRated())) util::setInteractable(rateBtn.get(), false);

    const int level = GameManager::levelNumber;
    plat::log::info("------ result page levelNumber=" + std::to_string(level));
    plat::log::info(std::string("--------------------- ResultPageOpen IsShowVideoInResultPage=") +
                    (GameManager::ShowVideoInResultPage ? "True" : "False"));
    // Everything below needs the ad manager: without one, neither the follow-up video is scheduled
    // nor the page reported. The content above is already complete by this point.
    if (!AdManager::instance) return;
    if (GameManager::ShowVideoInResultPage) {
        plat::log::info("--------------------- ResultPageOpen 111111111111");
        invoke("OpenRewardVideo", services::lcAdDelay(), [this] { OpenRewardVideo(); });
    } else {
        plat::log::info("--------------------- ResultPageOpen 222222222");
    }
    services::reportPage(PageType::LCPage, level);
}

// The scene load sits inside the callback, so the menu does not open until the video-offer check
// has answered. If the page is gone by then, neither the load nor the report happens.
void ResultPage::playClick() {
    AudioClipManager::PlayButton();
    plat::Ref<ResultPage> self(this);
    services::afterVideoOfferCheck(GameManager::levelNumber, [self] {
        if (!self) return;
        self->engine().loadScene("Menu");
        services::reportPage(PageType::LC, GameManager::levelNumber);
    });
}

void ResultPage::homeBtnClick() {
    AudioClipManager::PlayButton();
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowFakeLoading(false);
    plat::log::info("homeBtnClick");
    engine().loadScene("Menu");
    services::reportPage(PageType::LC, GameManager::levelNumber);
}

void ResultPage::watchVideoBtnClick() {
    plat::log::info("watchVideoBtnClick");
    AudioClipManager::PlayButton();
    if (!AD_Wrapper::instance) return;
    plat::Ref<ResultPage> self(this);
    // The reward callback always passes true, so the unpaid branch of CompleteMethod2 is not
    // reached from here. Coins are paid only if the page still exists when the callback runs.
    AD_Wrapper::instance->ShowRewarded([self] {
        if (self) self->CompleteMethod2(true);
    });
}

// The single place where this page pays coins; a false argument only logs and returns before the
// balance is touched.
void ResultPage::CompleteMethod2(bool completed) {
    if (!completed) {
        plat::log::info("Not Watched Video No Reward....." + std::to_string(kVideoCoins));
        return;
    }
    plat::log::info("watched Video reward here..." + std::to_string(kVideoCoins));
    StoreManager::AddCoins(kVideoCoins);
    services::toast("Coins added");
}

void ResultPage::RateClick() {
    AudioClipManager::PlayButton();
    if (AdManager::instance) AdManager::instance->ShowRatePopUp();
}

void ResultPage::shareClick() {
    AudioClipManager::PlayButton();
    if (AdManager::instance) AdManager::instance->FacebookShare(0);
}

void ResultPage::moreGamesIconClick() {
    AudioClipManager::PlayButton();
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

// The three promo buttons only make the button sound, and showContent hides their objects whenever
// the content is shown.
void ResultPage::promoType1Click() { AudioClipManager::PlayButton(); }
void ResultPage::promoType2Click() { AudioClipManager::PlayButton(); }
void ResultPage::promoType3Click() { AudioClipManager::PlayButton(); }

void ResultPage::OpenRewardVideo() { services::followUpVideo(); }

}  // namespace pages
