/*
 * Places a booster at start without an overlap check, and after each pickup reactivates it and
 * moves it to a checked spot.
 */
#include "arena/SpeedBooster.h"

#include "arena/SpawnArea.h"
#include "platform/core/SceneObject.h"

namespace arena {

void SpeedBooster::start() {
    const plat::Vec2 p = SpawnArea::current().randomPoint();
    object().setLocalPosition({p.x, p.y, 0});
}

void SpeedBooster::pickedUp() { regenerateBooster(); }

void SpeedBooster::regenerateBooster() {
    object().setActive(true);
    generatePos();
}

void SpeedBooster::generatePos() {
    // The flag lives as long as the component, so later crowded placements stay quiet.
    const plat::Vec2 p = SpawnArea::current().freeSpot(ristrictMask, crowdWarned_);
    object().setLocalPosition({p.x, p.y, 0});
}

}  // namespace arena
