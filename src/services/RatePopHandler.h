// The rating popup: a row of stars, then the thank-you answer below four stars or the store
// answer from four on. Either answer stores "IsRated"; the store answer also opens the game's
// store page and pays the rating coins later. However it closes, it runs the ad manager's
// pending rating callback (a match-end page waiting for it goes on), exactly once.
//
//   services::RatePopHandler::instance->Open();
//   int id = RatePopHandler::RateSuccessCallBack.connect([this] { setInteractable(false); });
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Signal.h"
#include "services/KitPopups.h"
#include "util/Page.h"

namespace services {

class RatePopHandler : public util::Page<RatePopHandler>, public RatePopup {
public:
    PLAT_COMPONENT(RatePopHandler)

    static inline RatePopHandler*& instance = live;
    /// The fewest stars that send the player to the store instead of thanking them.
    static constexpr int kStoreThreshold = 4;
    /// Raised when the player has rated (either answer).
    static inline plat::Signal<> RateSuccessCallBack;

    plat::Ref<plat::SceneObject> PopUp;
    /// The lit stars, first star first; their number is the popup's number of stars.
    std::vector<plat::Ref<plat::SceneObject>> FillStars;
    plat::Ref<plat::SceneObject> RateBtn;
    plat::Ref<plat::SceneObject> ThankYouBtn;
    plat::Ref<plat::SceneObject> Desc;

    /// Shows the popup with no star lit and neither answer.
    void Open() override;
    /// Star `StarCount` (1 up to the number of stars) pressed: lights the stars up to it and
    /// offers the answer that goes with it.
    void StarClick(int StarCount);
    /// The thank-you answer: stores "IsRated", raises RateSuccessCallBack, closes.
    void ThankYouClick();
    /// The store answer: stores "IsRated", opens the store page, pays the rating coins later,
    /// raises RateSuccessCallBack, closes.
    void RateClick();
    /// Runs the ad manager's pending rating callback and hides the popup.
    void Close() override;

    /// For tools: how many stars are lit, and which answer is offered.
    int litStars() const;
    bool rateShown() const;
    bool thankYouShown() const;
};

}  // namespace services
