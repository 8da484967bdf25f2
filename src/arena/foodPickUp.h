// An ordinary food item of the arena (tag "food", a sensor circle): a respawning pickup that the
// match scatters at the start and that takes a new uniform size each time it is placed.
#pragma once

#include "arena/RespawningPickup.h"

namespace arena {

class foodPickUp : public RespawningPickup {
public:
    PLAT_COMPONENT(foodPickUp)
    foodPickUp() : RespawningPickup(FirstSpot::LeftToTheMatch) {}

    /// Shows the item, then places it.
    void regenerateFood() { respawn(); }
    /// A new uniform scale from the arena's food size range.
    static void resize(plat::SceneObject& item);

protected:
    void placed() override { resize(object()); }
};

}  // namespace arena
