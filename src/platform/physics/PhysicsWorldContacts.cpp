// Contact delivery of the physics world. Box2D's begins are only noted during the step; after
// it, the world hands out the pairs that began and every pair touching now (Box2D's, then the
// pickup grid's), each side by owner. A body that goes away or is switched off afterwards reads
// as null on its side of the pairs already handed out, so callers walking them never see it.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace plat {

// Called inside the step: only note the pair, it is handed out after the step.
void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    beginRecords.push_back({slotIndexOf(fa), slotIndexOf(fb), fa->IsSensor() || fb->IsSensor()});
}

void PhysicsWorld::Impl::collectContacts() {
    for (std::uint32_t index : slotsWithRefs) slots[index].pairRefs.clear();
    slotsWithRefs.clear();
    begins.clear();
    touching.clear();
    for (const BeginRecord& r : beginRecords) addPair(kBeginList, r.a, r.b, r.sensor);
    beginRecords.clear();
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        const std::uint32_t a = slotIndexOf(fa);
        const std::uint32_t b = slotIndexOf(fb);
        if (!slots[a].shapeEnabled || !slots[b].shapeEnabled) continue;
        addPair(kTouchingList, a, b, fa->IsSensor() || fb->IsSensor());
    }
}

/// The body leaves its contacts: the pairs already handed out no longer name it, and its
/// grid pairs begin anew if it touches again.
void PhysicsWorld::Impl::dropPairs(std::uint32_t index) {
    blankPairs(index);
    forgetGridPairs(index);
}

// Nulls this body's side of every pair handed out by the last step.
void PhysicsWorld::Impl::blankPairs(std::uint32_t index) {
    Slot& s = slots[index];
    for (std::uint32_t ref : s.pairRefs) {
        auto& list = ((ref >> 1) & 1) == kTouchingList ? touching : begins;
        ContactPair& pair = list[ref >> 2];
        ((ref & 1) != 0 ? pair.b : pair.a) = nullptr;
    }
    s.pairRefs.clear();
}

void PhysicsWorld::Impl::addRef(std::uint32_t slot, std::uint32_t ref) {
    auto& refs = slots[slot].pairRefs;
    if (refs.empty()) slotsWithRefs.push_back(slot);
    refs.push_back(ref);
}

void PhysicsWorld::Impl::addPair(std::uint32_t list, std::uint32_t a, std::uint32_t b, bool sensor) {
    auto& pairs = list == kTouchingList ? touching : begins;
    const auto at = static_cast<std::uint32_t>(pairs.size());
    pairs.push_back({slots[a].owner, slots[b].owner, sensor});
    addRef(a, (at << 2) | (list << 1));
    addRef(b, (at << 2) | (list << 1) | 1);
}

const std::vector<ContactPair>& PhysicsWorld::begins() const { return impl_->begins; }
const std::vector<ContactPair>& PhysicsWorld::touching() const { return impl_->touching; }

}  // namespace plat
