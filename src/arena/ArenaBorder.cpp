/*
 * Creates the walls on the object's own layer at awake and destroys them along with the component.
 */
#include "arena/ArenaBorder.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena {

void ArenaBorder::awake() { walls_ = engine().physics().createBorder(min_, max_, object().layer(), nullptr); }

void ArenaBorder::onDestroy() { engine().physics().destroy(walls_); }

}  // namespace arena
