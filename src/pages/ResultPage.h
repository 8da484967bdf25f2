// The result page: ends a lost match with its final size, the spinners the player destroyed
// and the coins collected, and offers a 1000-coin rewarded video, rating, sharing, the maker's
// other games, home and play on (both back to the menu). Opened by the continue page or, after
// a continue was used, by the match driver.
//
//   if (ResultPage::mee) ResultPage::mee->Open();
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace pages {

class ResultPage : public util::Page<ResultPage> {
public:
    PLAT_COMPONENT(ResultPage)

    /// Coins a completed video pays.
    static constexpr int kVideoCoins = 1000;

    /// The live page.
    static inline ResultPage*& mee = live;

    plat::Ref<plat::SceneObject> sizeCount;
    plat::Ref<plat::SceneObject> enemiesCollectedCount;
    plat::Ref<plat::SceneObject> coinsTxt;
    plat::Ref<plat::SceneObject> popUp;
    plat::Ref<plat::SceneObject> nextBtn;
    plat::Ref<plat::SceneObject> homeBtn;
    plat::Ref<plat::SceneObject> watchVideoBtn;
    plat::Ref<plat::SceneObject> rateBtn;
    plat::Ref<plat::SceneObject> shareBtn;
    plat::Ref<plat::SceneObject> moreGamesImg;
    plat::Ref<plat::SceneObject> promoType1;
    plat::Ref<plat::SceneObject> promoType2;
    plat::Ref<plat::SceneObject> promoType3;

    /// Keeps where the layout put the panel.
    void awake() override;

    /// An interstitial, then the page's content once the rating check is done.
    void Open();
    /// Play on: the video-offer check, then back to the menu.
    void playClick();
    /// Home: the loading overlay, then back to the menu.
    void homeBtnClick();
    /// A rewarded video for 1000 coins.
    void watchVideoBtnClick();
    /// Pays the video's reward when `completed`.
    void CompleteMethod2(bool completed);
    /// Opens the rating popup.
    void RateClick();
    /// Shares the game (no coins).
    void shareClick();
    /// Opens the maker's developer page in the app store.
    void moreGamesIconClick();
    void promoType1Click();
    void promoType2Click();
    void promoType3Click();
    /// The follow-up video after a continue; it pays nothing.
    void OpenRewardVideo();

private:
    plat::Vec3 popUpPlace_{};  // where the layout put the panel
    void showContent();
};

}  // namespace pages
