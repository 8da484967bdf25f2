/*
 * Draws a plain random spot when the coin starts and an overlap-checked one after each pickup,
 * with the coin switched back on before it is moved there.
 */
#include "arena/coinController.h"

#include "arena/SpawnArea.h"
#include "platform/core/SceneObject.h"

namespace arena {

void coinController::start() {
    const plat::Vec2 p = SpawnArea::current().randomPoint();
    object().setLocalPosition({p.x, p.y, 0});
}

void coinController::pickedUp() { regenerateCoin(); }

void coinController::regenerateCoin() {
    object().setActive(true);
    generatePos();
}

void coinController::generatePos() {
    const plat::Vec2 p = SpawnArea::current().freeSpot(ristrictMask, crowdWarned_);
    object().setLocalPosition({p.x, p.y, 0});
}

}  // namespace arena
