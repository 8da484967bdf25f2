/*
 * Fills a layer table with the arena's names and collision exceptions, and builds the masks for
 * overlap queries.
 */
#include "arena/ArenaLayers.h"

namespace arena {

void defineArenaLayers(plat::PhysicsLayers& layers) {
    // The names follow the order of the Layer values, from 0 to 6; keep both lists in step.
    static const char* const names[] = {"Default", "Player", "Enemy", "Food", "Pickup", "Border", "PlayerSplit"};
    for (const char* n : names) layers.define(n);
    const int pickups[] = {FoodLayer, PickupLayer};
    for (int a : pickups) {
        // Covers each pickup layer against itself as well as the other.
        for (int b : pickups) layers.setCollides(a, b, false);
        layers.setCollides(a, BorderLayer, false);
        layers.setCollides(a, Default, false);
    }
    layers.setCollides(SplitLayer, PlayerLayer, false);
    layers.setCollides(SplitLayer, SplitLayer, false);
}

plat::LayerMask spinnerMask() {
    return plat::PhysicsLayers::bit(PlayerLayer) | plat::PhysicsLayers::bit(SplitLayer) |
           plat::PhysicsLayers::bit(EnemyLayer);
}

plat::LayerMask foodMask() { return plat::PhysicsLayers::bit(FoodLayer); }

}  // namespace arena
