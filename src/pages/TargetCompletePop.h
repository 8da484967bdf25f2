// The target-complete popup: opened by the match when a survive (kind 1) or grow (kind 2)
// challenge target is reached. It states the result ("Time : 01:15", "Size : 50"), offers the
// next challenge (the kind the match has already saved), home, and a 1000-coin video.
//
//   popup->Open(result);   // the match, half a second after the target was reached
#pragma once

#include <string>

#include "pages/MatchPage.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace pages {

class TargetCompletePop : public MatchPopup<TargetCompletePop> {
public:
    PLAT_COMPONENT(TargetCompletePop)

    /// When the match opens the popup.
    static constexpr match::EndPage kDue = match::EndPage::TargetComplete;

    /// The live popup.
    static inline TargetCompletePop*& mee = live;

    plat::Ref<plat::SceneObject> challengeResultTxt;
    plat::Ref<plat::SceneObject> nextBtn;

    /// The content: the result line, the panel and the buttons growing in, the report.
    void showContent();
    /// The video-offer check, then the next challenge match.
    void nextClick();
    /// Starts a challenge match of the saved next kind.
    void playChallengeMode();
    /// Back to the menu.
    void homeBtnClick();

    /// The result line for challenge `kind` ("" for a kind that has none).
    static std::string resultText(int kind, int mass, int kills, float playSeconds);

private:
    void loadNextChallenge();
};

}  // namespace pages
