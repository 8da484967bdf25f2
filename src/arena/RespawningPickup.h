// What food, coins and boosters have in common: a pickup that is never used up. The spinner
// that takes one hides it and calls pickedUp, which shows it again at once on a free spot of
// the spawn rectangle, so their numbers stay constant through a match. Coins and boosters also
// take any spot of the rectangle before their first frame; ordinary food is scattered by the
// match instead, and gets a new size each time it is placed.
//
//   if (auto* item = obj.get<RespawningPickup>()) item->pickedUp();   // any of the three kinds
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace arena {

class RespawningPickup : public plat::Component {
public:
    /// Bodies a newly placed item must not overlap (scene setting).
    plat::LayerMask ristrictMask = 0;

    /// Takes a random spot of the spawn rectangle, without the overlap check, when the kind
    /// starts anywhere (coins and boosters).
    void start() override;
    /// The item was taken: brings it back elsewhere.
    void pickedUp() { respawn(); }
    /// Shows the item, then places it.
    void respawn();
    /// Puts the item on a free spot (and, for food, gives it a new size).
    void generatePos();

protected:
    /// Whether the kind takes a random spot before its first frame.
    enum class FirstSpot { Anywhere, LeftToTheMatch };
    explicit RespawningPickup(FirstSpot first) : first_(first) {}
    /// What the kind does after each placement on a free spot (nothing by default).
    virtual void placed() {}

private:
    FirstSpot first_;
    bool crowdWarned_ = false;  // the crowded-arena warning was logged for this item
};

}  // namespace arena
