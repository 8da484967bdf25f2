/*
 * Draws one random number between the settings' two bounds and applies it as the item's local
 * scale.
 */
#include "arena/foodPickUp.h"

#include "arena/ArenaHost.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace arena {

void foodPickUp::resize(plat::SceneObject& item) {
    const plat::Vec2 range = ArenaHost::settings().foodScaleRange;
    item.setLocalScale(plat::Random::range(range.x, range.y));
}

}  // namespace arena
