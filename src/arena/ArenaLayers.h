// The physics layers of the arena and the masks built from them. The layer numbers are fixed
// so that scene layouts, queries and the automation console agree on them.
#pragma once

#include "platform/physics/PhysicsLayers.h"

namespace arena {

enum Layer : int {
    Default = 0,
    PlayerLayer = 1,   // the player's pieces
    EnemyLayer = 2,    // computer-driven spinners
    FoodLayer = 3,     // ordinary and scattered food
    PickupLayer = 4,   // coins and speed boosters
    BorderLayer = 5,   // the arena's walls
    SplitLayer = 6,    // a player's piece flying out after a split: it passes through the
                       // player's other pieces, so it leaves them instead of pushing them
};

/// Defines the arena's layers on a layer table and sets which pairs of layers collide:
/// pickups never touch pickups or walls, so the world makes no contacts for them, and a piece
/// flying out after a split never touches the player's other pieces.
void defineArenaLayers(plat::PhysicsLayers& layers);

/// Spinners: what a pickup must not overlap when placed, and what a spinner must not overlap.
plat::LayerMask spinnerMask();
/// Ordinary and scattered food.
plat::LayerMask foodMask();

}  // namespace arena
