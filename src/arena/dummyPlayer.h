// A food ghost: a short-lived copy of an eaten food item that flies into the spinner that ate
// it. The player's piece shows the next ghost of the match driver's ring at the eaten item,
// sets isMoveToPlayer and targetPlayer and schedules deActive after 0.2 s.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace arena {

class dummyPlayer : public plat::Component {
public:
    PLAT_COMPONENT(dummyPlayer)

    /// Set while the ghost flies (stays set after deActive until the ghost is reused).
    bool isMoveToPlayer = false;
    /// The body the ghost flies into.
    plat::Ref<plat::SceneObject> targetPlayer;

    /// Hides the ghost.
    void deActive();
    /// Flies towards the target: q + (b + (0, 0, 0.1) − q)·t with t = 15Δt limited to [0, 1].
    void fixedUpdate() override;
};

}  // namespace arena
