// A simple pilot for the player's spinner, used by --simulate and the benchmarks: it steers
// through the same input axis a gamepad gives, towards the nearest food and away from larger
// spinners nearby, and like a player it looks again only every few steps.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace app {

class Autopilot : public plat::Component {
public:
    PLAT_COMPONENT(Autopilot)
    /// How far it looks for danger and for food, in world units.
    float dangerRange = 7.0f;
    float foodRange = 12.0f;
    /// Physics steps between two looks (0.1 s at 50 steps a second).
    int stepsPerLook = 5;

    void fixedUpdate() override;

private:
    plat::Vec2 chooseDirection(plat::Vec2 me, int myMass) const;
    int stepsToLook_ = 0;
    plat::Vec2 direction_{};
};

}  // namespace app
