// Contact filtering of the physics world: which pairs of shapes Box2D lets touch. Two sensors
// never pair, a shape that is switched off pairs with nothing, and the layers' collision matrix
// decides the rest. A change to the matrix takes effect at the next step, when every body is
// filtered again.
#include <box2d/box2d.h>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace plat {

PhysicsLayers& PhysicsWorld::layers() { return impl_->layers; }
const PhysicsLayers& PhysicsWorld::layers() const { return impl_->layers; }

// Box2D asks this when a new pair of shapes starts overlapping in the broad phase, and again
// for pairs flagged by a refilter.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    if (fa->IsSensor() && fb->IsSensor()) return false;
    const Slot& a = slots[slotIndexOf(fa)];
    const Slot& b = slots[slotIndexOf(fb)];
    return a.shapeEnabled && b.shapeEnabled && layers.collides(a.layer, b.layer);
}

void PhysicsWorld::Impl::refilterIfLayersChanged() {
    if (layers.revision() == appliedRevision) return;
    appliedRevision = layers.revision();
    noteLayers();
    for (const Slot& s : slots)
        if (s.body != nullptr) refilter(s.body);
}

}  // namespace plat
