/*
 * Shows the figures of a finished match and handles the ways out of it. Opening asks for an
 * interstitial, activates the page and fills it in once the rating check lets it through. Both
 * exits load the menu, but play on goes through the video-offer check first and home does not.
 * Advert services are tested for null before use, so without them the page still shows its figures
 * and leads back to the menu.
 */
#include "pages/ResultPage.h"

#include <string>

#include "match/GameManager.h"
#include "pages/PageSteps.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"
#include "services/AD_Wrapper.h"
#include "services/AdManager.h"
#include "services/AdTypes.h"

using match::GameManager;
using services::AD_Wrapper;
using services::AdManager;
using services::PageType;
namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;

namespace pages {

void ResultPage::awake() {
    mee = this;
    object().setActive(false);
    // Saved as the slide's destination, before showContent first moves the panel.
    if (popUp) popUpPlace_ = popUp->localPosition();
}

void ResultPage::onDestroy() {
    // A page destroyed late must not wipe the pointer of one that has already replaced it.
    if (mee == this) mee = nullptr;
}

void ResultPage::Open() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
    plat::log::error("ads");
    object().setActive(true);
    plat::Ref<ResultPage> self(this);
    // The check may answer later, so the callback tests the Ref before touching the page.
    pages::afterRatingCheck(GameManager::levelNumber, [self] {
        if (self) self->showContent();
    });
}

void ResultPage::showContent() {
    object().setActive(true);
    object().setLocalPosition({0, 0, 0});
    // Without a driver the two counts read 0; the mass is a static and needs no instance.
    const GameManager* gm = GameManager::mee;
    build::setText(sizeCount.get(), std::to_string(GameManager::myPlayerMass));
    build::setText(enemiesCollectedCount.get(), std::to_string(gm ? gm->enemiesKilledCount : 0));
    build::setText(coinsTxt.get(), std::to_string(gm ? gm->coinsCollectedCount : 0));
    pages::slideIn(popUp.get(), popUpPlace_, 0.5f, 0);
    popInButtons();
    // Iterates over pointers to the Ref members, so each one is tested for null in place.
    for (auto* promo : {&promoType1, &promoType2, &promoType3})
        if (*promo) (*promo)->setActive(false);
    // Setting positions here does not disturb the pop-ins started above, which animate scale
    // alone.
    if (nextBtn) nextBtn->setLocalPosition({150, -210, 0});
    if (homeBtn) homeBtn->setLocalPosition({-150, -210, 0});
    // A player who has rated sees the rate button grow in but cannot press it.
    if (SavedKeys::isTrue(SavedKeys::isRated())) pages::setInteractable(rateBtn.get(), false);

    const int level = GameManager::levelNumber;
    plat::log::info("------ result page levelNumber=" + std::to_string(level));
    plat::log::info(std::string("--------------------- ResultPageOpen IsShowVideoInResultPage=") +
                    (GameManager::ShowVideoInResultPage ? "True" : "False"));
    // From here on everything needs the ad manager; the visible content is already complete at
    // this point.
    if (!AdManager::instance) return;
    if (GameManager::ShowVideoInResultPage) {
        plat::log::info("--------------------- ResultPageOpen 111111111111");
        // The follow-up video waits for the ad manager's delay, which leaves the player time to
        // see the figures first.
        invoke("OpenRewardVideo", pages::lcAdDelay(), [this] { OpenRewardVideo(); });
    } else {
        plat::log::info("--------------------- ResultPageOpen 222222222");
    }
    pages::reportPage(static_cast<int>(PageType::LCPage), level);
}

// Staggers the buttons by their delays. With 0.4 s of growth each, home is done at 0.6 s, and rate
// and share finish together at 0.9 s.
void ResultPage::popInButtons() {
    pages::popIn(homeBtn.get(), 0.2f);
    pages::popIn(nextBtn.get(), 0.3f);
    pages::popIn(watchVideoBtn.get(), 0.4f);
    pages::popIn(rateBtn.get(), 0.5f);
    pages::popIn(shareBtn.get(), 0.5f);
}

void ResultPage::playClick() {
    pages::buttonSound();
    plat::Ref<ResultPage> self(this);
    pages::afterVideoOfferCheck(GameManager::levelNumber, [self] {
        if (!self) return;
        self->engine().loadScene("Menu");
        // Uses only static data, so it does not depend on the page once the scene load has been
        // requested.
        pages::reportPage(static_cast<int>(PageType::LC), GameManager::levelNumber);
    });
}

void ResultPage::homeBtnClick() {
    pages::buttonSound();
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowFakeLoading(false);
    plat::log::info("homeBtnClick");
    engine().loadScene("Menu");
    pages::reportPage(static_cast<int>(PageType::LC), GameManager::levelNumber);
}

void ResultPage::watchVideoBtnClick() {
    plat::log::info("watchVideoBtnClick");
    pages::buttonSound();
    // Without the wrapper the press gives just the sound and no coins.
    if (!AD_Wrapper::instance) return;
    plat::Ref<ResultPage> self(this);
    AD_Wrapper::instance->ShowRewarded([self] {
        if (self) self->CompleteMethod2(true);
    });
}

// Pays out the video. The button's callback passes true; a false argument is logged and leaves the
// coins alone.
void ResultPage::CompleteMethod2(bool completed) {
    if (!completed) {
        plat::log::info("Not Watched Video No Reward....." + std::to_string(kVideoCoins));
        return;
    }
    plat::log::info("watched Video reward here..." + std::to_string(kVideoCoins));
    StoreManager::AddCoins(kVideoCoins);
    pages::toast("Coins added");
}

void ResultPage::RateClick() {
    pages::buttonSound();
    if (AdManager::instance) AdManager::instance->ShowRatePopUp();
}

void ResultPage::shareClick() {
    pages::buttonSound();
    if (AdManager::instance) AdManager::instance->FacebookShare(0);
}

void ResultPage::moreGamesIconClick() {
    pages::buttonSound();
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

// The promo buttons only click; showContent hides their objects each time the page is filled.
void ResultPage::promoType1Click() { pages::buttonSound(); }
void ResultPage::promoType2Click() { pages::buttonSound(); }
void ResultPage::promoType3Click() { pages::buttonSound(); }

void ResultPage::OpenRewardVideo() {
    pages::followUpVideo();
}

}  // namespace pages
