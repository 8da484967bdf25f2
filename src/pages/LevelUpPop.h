// The level-up popup: opened by the match when a destroy challenge (kind 3) is completed and
// the player's level has risen. It announces 100 coins, pays them on claim (home pays nothing),
// and offers a 1000-coin video.
//
//   popup->Open(result);   // the match, half a second after the destroy challenge was won
#pragma once

#include "pages/MatchPage.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace pages {

class LevelUpPop : public MatchPopup<LevelUpPop> {
public:
    PLAT_COMPONENT(LevelUpPop)

    /// When the match opens the popup.
    static constexpr match::EndPage kDue = match::EndPage::LevelUp;
    /// Coins every level-up pays on claim.
    static constexpr int kLevelUpCoins = 100;

    /// The live popup.
    static inline LevelUpPop*& mee = live;

    /// The reward, always "100".
    plat::Ref<plat::SceneObject> RewardValueTxt;
    plat::Ref<plat::SceneObject> claimBtn;

    /// The content: the reward, the panel and the buttons growing in, the report.
    void showContent();
    /// Pays 100 coins (once), then the video-offer check, then the menu.
    void claimClick();
    /// Back to the menu without the coins.
    void homeBtnClick();

private:
    bool claimed_ = false;
};

}  // namespace pages
