// A speed booster of the arena (one of the tags of BoosterKinds.h, a sensor circle; the taker's
// spin speed rises by its kind): a respawning pickup that starts on a random spot of the spawn
// rectangle.
#pragma once

#include "arena/RespawningPickup.h"

namespace arena {

struct SpeedBooster : RespawningPickup {
    PLAT_COMPONENT(SpeedBooster)
    SpeedBooster() : RespawningPickup(FirstSpot::Anywhere) {}
    /// Shows the booster, then places it.
    void regenerateBooster() { respawn(); }
};

}  // namespace arena
