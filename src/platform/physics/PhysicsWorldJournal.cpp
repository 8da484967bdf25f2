// Recording the physics world into a replay journal (see PhysicsJournal.h): when recording
// starts, the layer matrix and every live body as it stands; from then on each call that changes,
// steps or queries the world notes itself (through note() and noteQuery() in PhysicsWorldImpl.h).
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>

#include "platform/physics/internal/PhysicsJournal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace plat {

void PhysicsWorld::setJournal(PhysicsJournal* journal) {
    Impl& m = *impl_;
    m.journal = journal;
    if (journal == nullptr) return;
    m.noteLayers();
    for (std::uint32_t i = 0; i < m.slots.size(); ++i)
        if (m.slots[i].body != nullptr || m.slots[i].gridded) m.noteBody(i);
}

/// The layer matrix as it stands, kept in the journal as the layers change.
void PhysicsWorld::Impl::noteLayers() const {
    if (journal == nullptr) return;
    for (int layer = 0; layer < PhysicsLayers::kMaxLayers; ++layer)
        journal->collides[static_cast<std::size_t>(layer)] = layers.collisionMask(layer);
}

/// The entries that make a body as it stands now.
void PhysicsWorld::Impl::noteBody(std::uint32_t index) const {
    const Slot& s = slots[index];
    if (s.border) {
        note({.op = PhysicsJournal::Op::Border, .slot = index, .a = fromBox2d(s.borderMin),
              .b = fromBox2d(s.borderMax), .layer = s.layer});
    } else if (s.gridded) {
        note({.op = PhysicsJournal::Op::Circle, .kind = BodyKind::Static, .sensor = true, .slot = index,
              .a = fromBox2d(s.at), .value = s.radius, .layer = s.layer});
    } else {
        const b2Fixture* f = s.body->GetFixtureList();
        note({.op = PhysicsJournal::Op::Circle,
              .kind = s.body->GetType() == b2_staticBody      ? BodyKind::Static
                      : s.body->GetType() == b2_kinematicBody ? BodyKind::Kinematic
                                                              : BodyKind::Dynamic,
              .sensor = f->IsSensor(), .slot = index, .a = fromBox2d(s.body->GetPosition()),
              .value = f->GetShape()->m_radius, .layer = s.layer});
    }
    if (!s.shapeEnabled) note({.op = PhysicsJournal::Op::Shape, .on = false, .slot = index});
    if (!s.bodyEnabled) note({.op = PhysicsJournal::Op::Enable, .on = false, .slot = index});
}

}  // namespace plat
