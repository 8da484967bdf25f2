// The target-complete popup: opened by the match driver when a survive (kind 1) or grow (kind 2)
// challenge target is reached. It states the result ("Time : 01:15", "Size : 50"), offers the
// next challenge (the kind the match driver has already saved), home, and a 1000-coin video.
//
//   if (TargetCompletePop::mee) TargetCompletePop::mee->Open();
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace match { class GameManager; }

namespace pages {

class TargetCompletePop : public util::Page<TargetCompletePop> {
public:
    PLAT_COMPONENT(TargetCompletePop)

    /// Coins a completed video pays.
    static constexpr int kVideoCoins = 1000;

    /// The live popup.
    static inline TargetCompletePop*& mee = live;

    plat::Ref<match::GameManager> mygamemanager;
    plat::Ref<plat::SceneObject> challengeResultTxt;
    plat::Ref<plat::SceneObject> popUp;
    plat::Ref<plat::SceneObject> nextBtn;
    plat::Ref<plat::SceneObject> homeBtn;
    plat::Ref<plat::SceneObject> watchVideoBtn;

    /// Finds the match driver and keeps where the layout put the panel.
    void awake() override;

    /// Closes the before-advert page, then the content once the rating check is done.
    void Open();
    /// The video-offer check, then the next challenge match.
    void nextClick();
    /// Starts a challenge match of the saved next kind.
    void playChallengeMode();
    /// Back to the menu.
    void homeBtnClick();
    /// A rewarded video for 1000 coins.
    void watchVideoBtnClick();
    /// The follow-up video after a continue; it pays nothing.
    void OpenRewardVideo();

    /// The result line for challenge `kind` ("" for a kind that has none).
    static std::string resultText(int kind, int mass, int kills, float playSeconds);

private:
    plat::Vec3 popUpPlace_{};  // where the layout put the panel
    match::GameManager* manager();
    void showContent();
    void loadNextChallenge();
};

}  // namespace pages
