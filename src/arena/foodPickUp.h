// An ordinary food item of the arena (tag "food", a sensor circle). It is never used up: the
// spinner that eats it hides it and calls pickedUp, which shows it again at once on a free spot
// of the spawn rectangle with a new size, so the number of food items stays constant.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace arena {

class foodPickUp : public plat::Component {
public:
    PLAT_COMPONENT(foodPickUp)

    /// Bodies a newly placed item must not overlap (scene setting).
    plat::LayerMask ristrictMask = 0;

    /// The item was eaten: brings it back elsewhere.
    void pickedUp();
    /// Shows the item, then places it.
    void regenerateFood();
    /// Puts the item on a free spot with a new uniform scale in [0.6, 1.1].
    void generatePos();

private:
    bool crowdWarned_ = false;  // the crowded-arena warning was logged for this item
};

}  // namespace arena
