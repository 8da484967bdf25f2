#include "arena/foodPickUp.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace arena {

void foodPickUp::resize(plat::SceneObject& item) { item.setLocalScale(plat::Random::range(0.6f, 1.1f)); }

}  // namespace arena
