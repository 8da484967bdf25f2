/*
 * Reuses an eaten item instead of creating a new one: it is switched on first, then moved to an
 * overlap-checked spot and given a new size.
 */
#include "arena/foodPickUp.h"

#include "arena/SpawnArea.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace arena {

void foodPickUp::pickedUp() { regenerateFood(); }

void foodPickUp::regenerateFood() {
    object().setActive(true);
    generatePos();
}

void foodPickUp::generatePos() {
    const plat::Vec2 p = SpawnArea::current().freeSpot(ristrictMask, crowdWarned_);
    object().setLocalPosition({p.x, p.y, 0});
    object().setLocalScale(plat::Random::range(0.6f, 1.1f));
}

}  // namespace arena
