/*
 * Places pickups in the spawn rectangle: unchecked at the start for kinds that begin anywhere, by
 * the bounded free-spot search after one is taken.
 */
#include "arena/RespawningPickup.h"

#include "arena/SpawnArea.h"
#include "platform/core/SceneObject.h"

namespace arena {

void RespawningPickup::start() {
    if (first_ != FirstSpot::Anywhere) return;
    const plat::Vec2 p = SpawnArea::current().randomPoint();
    object().setLocalPosition({p.x, p.y, 0});
}

void RespawningPickup::respawn() {
    object().setActive(true);
    generatePos();
}

void RespawningPickup::generatePos() {
    const plat::Vec2 p = SpawnArea::current().freeSpot(ristrictMask, crowdWarned_);
    object().setLocalPosition({p.x, p.y, 0});
    // The starting placement does not run this hook.
    placed();
}

}  // namespace arena
