// The coins-claim popup: thanks the player for what earned the coins and names the reward.
// Its close button grows in after a wait; its video button offers more coins for a video.
//
//   services::CoinsClaimPopHandler::instance->Open(50, services::RewardDescType::Rating);
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "services/KitPopups.h"
#include "util/Page.h"

namespace services {

class CoinsClaimPopHandler : public util::Page<CoinsClaimPopHandler>, public CoinsClaimPopup {
public:
    PLAT_COMPONENT(CoinsClaimPopHandler)

    static inline CoinsClaimPopHandler*& instance = live;

    plat::Ref<plat::SceneObject> PopUp;
    plat::Ref<plat::SceneObject> CloseBtn;
    /// The thank-you line.
    plat::Ref<plat::SceneObject> Desc;
    /// The reward line.
    plat::Ref<plat::SceneObject> RewardDesc;

    /// The thank-you line for a kind of reward; null where the line is left as it is.
    static const char* thankYouLine(RewardDescType rewardType);
    /// The reward line for `coins`.
    static std::string rewardLine(int coins);

    /// Shows the popup with its lines for `Coins` earned by `rewardType`.
    void Open(int Coins, RewardDescType rewardType) override;
    /// Hides the popup.
    void Close();
    /// Asks for a rewarded video that pays RewardToWatchAnotherVideo coins more.
    void WatchVideoClick();
};

}  // namespace services
