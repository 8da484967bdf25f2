// A coin of the arena (tag "coin", a sensor circle): a respawning pickup that starts on a random
// spot of the spawn rectangle. Only the player is paid for it (by the shared spinner rule).
#pragma once

#include "arena/RespawningPickup.h"

namespace arena {

struct coinController : RespawningPickup {
    PLAT_COMPONENT(coinController)
    coinController() : RespawningPickup(FirstSpot::Anywhere) {}
    /// Shows the coin, then places it.
    void regenerateCoin() { respawn(); }
};

}  // namespace arena
