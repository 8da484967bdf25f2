// The result page: ends a lost match with its final size, the spinners the player destroyed
// and the coins collected, and offers a 1000-coin rewarded video, rating, sharing, the maker's
// other games, home and play on (both back to the menu). Opened by the continue page or, after
// a continue was used, by the match driver.
//
//   if (ResultPage::mee) ResultPage::mee->Open(result);   // the match, when the result page is due
#pragma once

#include "pages/MatchPage.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace pages {

class ResultPage : public MatchPopup<ResultPage> {
public:
    PLAT_COMPONENT(ResultPage)

    /// When the match opens the page.
    static constexpr match::EndPage kDue = match::EndPage::Result;

    /// The live page.
    static inline ResultPage*& mee = live;

    plat::Ref<plat::SceneObject> sizeCount;
    plat::Ref<plat::SceneObject> enemiesCollectedCount;
    plat::Ref<plat::SceneObject> coinsTxt;
    plat::Ref<plat::SceneObject> nextBtn;
    plat::Ref<plat::SceneObject> rateBtn;
    plat::Ref<plat::SceneObject> shareBtn;
    plat::Ref<plat::SceneObject> moreGamesImg;
    plat::Ref<plat::SceneObject> promoType1;
    plat::Ref<plat::SceneObject> promoType2;
    plat::Ref<plat::SceneObject> promoType3;

    /// An interstitial, then the page's content (the match's `result`) once the rating check
    /// is done.
    void Open(const match::MatchResult& result);
    /// The content: the match's figures, the panel and the buttons growing in, the report.
    void showContent();
    /// Play on: the video-offer check, then back to the menu.
    void playClick();
    /// Home: the loading overlay, then back to the menu.
    void homeBtnClick();
    /// A rewarded video for 1000 coins.
    void watchVideoBtnClick();
    /// Pays the video's reward when `completed`.
    void CompleteMethod2(bool completed);
    /// Opens the rating popup.
    void RateClick() { services::rateButton(); }
    /// Shares the game (no coins).
    void shareClick() { services::shareButton(); }
    /// Opens the maker's developer page in the app store.
    void moreGamesIconClick() { services::moreGamesButton(); }
    void promoType1Click();
    void promoType2Click();
    void promoType3Click();
};

}  // namespace pages
