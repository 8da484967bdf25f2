// Hands the device's back key (escape, or Android's back) to the exit popup, every frame and
// in every scene: it lives on a kept object of the kit.
#pragma once

#include "platform/core/Component.h"

namespace services {

class BackKeyListener : public plat::Component {
public:
    PLAT_COMPONENT(BackKeyListener)

    /// When the back key went down this frame, the exit popup opens or closes.
    void update() override;
};

}  // namespace services
