// A rate button on a page: it takes presses only while the player has not rated, and stops
// taking them the moment the player rates (from any rating popup opened meanwhile).
//
//   rateBtnObject->add<services::RateBtnHandler>();
#pragma once

#include "platform/core/Component.h"

namespace services {

class RateBtnHandler : public plat::Component {
public:
    PLAT_COMPONENT(RateBtnHandler)

    /// Opens the rating popup through the ad manager.
    void RateClicked();
    /// The player rated: logs it and makes the button non-interactive.
    void SuccessCallBack();
    /// A rating that failed: logs it and makes the button interactive again.
    void FailCallBack();

    /// Listens for the player rating while the button is active.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    /// Non-interactive when "IsRated" is "true"; else interactive, its press opening the
    /// rating popup (a press the button already has is kept: it opens the popup itself).
    void start() override;

private:
    int subscription_ = 0;
};

}  // namespace services
