// The level-up popup: opened by the match driver when a destroy challenge (kind 3) is completed
// and the player's level has risen. It announces 100 coins, pays them on claim (home pays
// nothing), and offers a 1000-coin video.
//
//   if (LevelUpPop::mee) LevelUpPop::mee->Open();
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace match { class GameManager; }

namespace pages {

class LevelUpPop : public util::Page<LevelUpPop> {
public:
    PLAT_COMPONENT(LevelUpPop)

    /// Coins every level-up pays on claim, and a completed video.
    static constexpr int kLevelUpCoins = 100;
    static constexpr int kVideoCoins = 1000;

    /// The live popup.
    static inline LevelUpPop*& mee = live;

    plat::Ref<match::GameManager> mygamemanager;
    /// The reward, always "100".
    plat::Ref<plat::SceneObject> RewardValueTxt;
    plat::Ref<plat::SceneObject> popUp;
    plat::Ref<plat::SceneObject> claimBtn;
    plat::Ref<plat::SceneObject> homeBtn;
    plat::Ref<plat::SceneObject> watchVideoBtn;

    /// Finds the match driver and keeps where the layout put the panel.
    void awake() override;

    /// Closes the before-advert page, then the content once the rating check is done.
    void Open();
    /// Pays 100 coins (once), then the video-offer check, then the menu.
    void claimClick();
    /// Back to the menu without the coins.
    void homeBtnClick();
    /// A rewarded video for 1000 coins.
    void watchVideoBtnClick();
    /// The follow-up video after a continue; it pays nothing.
    void OpenRewardVideo();

private:
    plat::Vec3 popUpPlace_{};  // where the layout put the panel
    bool claimed_ = false;
    void showContent();
};

}  // namespace pages
