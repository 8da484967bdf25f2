// A speed booster of the arena (tag "SpeedBooster1", "SpeedBooster2" or "SpeedBooster3", a sensor
// circle; the taker's spin speed rises by the tag). It starts on a random spot of the spawn
// rectangle; the taker hides it and calls pickedUp, which shows it again at once on a free spot.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace arena {

class SpeedBooster : public plat::Component {
public:
    PLAT_COMPONENT(SpeedBooster)

    /// Bodies a newly placed booster must not overlap (scene setting).
    plat::LayerMask ristrictMask = 0;

    /// Takes a random spot of the spawn rectangle, without the overlap check.
    void start() override;
    /// The booster was taken: brings it back elsewhere.
    void pickedUp();
    /// Shows the booster, then places it.
    void regenerateBooster();
    /// Puts the booster on a free spot.
    void generatePos();

private:
    bool crowdWarned_ = false;  // the crowded-arena warning was logged for this booster
};

}  // namespace arena
