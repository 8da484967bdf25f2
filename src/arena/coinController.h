// A coin of the arena (tag "coin", a sensor circle). It starts on a random spot of the spawn
// rectangle; whoever touches it hides it, and it comes back at once on a free spot, so the
// number of coins stays constant. Only the player is paid for it (by the player's piece).
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace arena {

class coinController : public plat::Component {
public:
    PLAT_COMPONENT(coinController)

    /// Bodies a newly placed coin must not overlap (scene setting).
    plat::LayerMask ristrictMask = 0;

    /// Takes a random spot of the spawn rectangle, without the overlap check.
    void start() override;
    /// The player took the coin: brings it back elsewhere.
    void pickedUp();
    /// Shows the coin, then places it (a computer-driven spinner's touch calls this directly).
    void regenerateCoin();
    /// Puts the coin on a free spot.
    void generatePos();

private:
    bool crowdWarned_ = false;  // the crowded-arena warning was logged for this coin
};

}  // namespace arena
