// The physics world's bodies: making and destroying them, their state, driving them, and the
// step that ties the world's parts together (see PhysicsWorldImpl.h for the others).
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/physics/internal/PhysicsJournal.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace plat {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinRadius = 0.001f;
// Cells of the pickup grid: a few pickups to a cell at the game's crowding, and a moving
// spinner covers a handful.
constexpr float kSensorCell = 2.5f;

b2BodyType toBox2d(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static: return b2_staticBody;
        case BodyKind::Kinematic: return b2_kinematicBody;
        case BodyKind::Dynamic: break;
    }
    return b2_dynamicBody;
}

/// The circle shape of a circle body, or null for a border.
b2CircleShape* circleOf(b2Body* body) {
    // The first fixture tells the kinds apart: a circle body has one circle, a border has
    // polygons.
    b2Fixture* f = body->GetFixtureList();
    if (f == nullptr || f->GetType() != b2Shape::e_circle) return nullptr;
    return static_cast<b2CircleShape*>(f->GetShape());
}

/// Re-synchronises the body's shapes with the broad phase where they are, so new overlaps are
/// looked for at the start of the next step rather than at its end.
void refreshProxies(b2Body* body) {
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsLayers l) : layers(std::move(l)), world(b2Vec2(0, 0)), grid(kSensorCell) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // Starts level with the given matrix, so only a later change to the layers differs from it.
    appliedRevision = layers.revision();
}

// Reuses the slot freed last before growing the list. Its generation was raised on release, so
// handles to the former body do not match the new one.
std::uint32_t PhysicsWorld::Impl::acquireSlot() {
    if (!freeSlots.empty()) {
        std::uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
}

// Fills a slot for its new body and makes the handle from the slot's current generation. `body` is
// null for a pickup kept in the grid. The radius stays 0 for a border; createCircle sets it
// afterwards.
BodyHandle PhysicsWorld::Impl::adopt(std::uint32_t index, b2Body* body, void* owner, int layer) {
    Slot& s = slots[index];
    s.body = body;
    s.owner = owner;
    s.layer = layer;
    s.radius = 0;
    s.shapeEnabled = true;
    s.bodyEnabled = true;
    s.driven = false;
    ++liveBodies;
    return BodyHandle(index, s.generation);
}

b2Body* PhysicsWorld::Impl::makeBody(std::uint32_t index, b2BodyType type, Vec2 position, bool fixedRotation) {
    b2BodyDef bd;
    bd.type = type;
    bd.position = toBox2d(position);
    bd.fixedRotation = fixedRotation;
    // A body that is not driven lies still and would fall asleep, and Box2D stops updating
    // contacts between bodies that are not awake.
    bd.allowSleep = false;
    bd.userData.pointer = index;
    b2Body* body = world.CreateBody(&bd);
    // Static bodies have no velocity to clear after a step, so they stay off the list.
    if (type != b2_staticBody) movers.push_back(body);
    return body;
}

// Frees a live slot. The caller must have checked the handle, because the index alone does not
// show whether the slot is in use.
void PhysicsWorld::Impl::release(std::uint32_t index) {
    Slot& s = slots[index];
    note({.op = PhysicsJournal::Op::Destroy, .slot = index});
    dropPairs(index);
    if (s.gridded) {
        grid.remove(index);
        s.gridded = false;
    } else {
        // The lists must let go of the body before it is destroyed: settleVelocities would
        // otherwise follow a dangling pointer.
        if (s.body->GetType() != b2_staticBody) std::erase(movers, s.body);
        if (s.body->GetType() == b2_dynamicBody) std::erase(seekers, index);
        world.DestroyBody(s.body);
    }
    s.body = nullptr;
    s.owner = nullptr;
    s.driven = false;
    s.border = false;
    // Ends the validity of handles to this body. Generation 0 marks the null handle, so a counter
    // that wraps from 0xffffffff goes on to 1.
    if (++s.generation == 0) s.generation = 1;
    freeSlots.push_back(index);
    --liveBodies;
}

// Turns each pending target into the velocity that covers the distance in one step: from x = 2 to
// x = 2.5 with dt = 0.02 gives 25 units per second. A solid body in the way can still stop it
// short.
void PhysicsWorld::Impl::applyDrives(float dt) {
    for (BodyHandle h : driven) {
        Slot* s = live(h);
        // The body may have been destroyed, teleported or switched off since it was queued. A
        // moveTo, teleport, moveTo sequence also queues it twice; the first entry clears the flag
        // and the second is skipped here.
        if (s == nullptr || !s->driven) continue;
        s->body->SetLinearVelocity((1.0f / dt) * (s->target - s->body->GetPosition()));
        s->driven = false;
    }
    driven.clear();
}

// Makes a drive last for one step. Without this a body would coast on after its target, or after a
// push, since no damping is set.
void PhysicsWorld::Impl::settleVelocities() {
    for (b2Body* b : movers) {
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    }
}

PhysicsWorld::PhysicsWorld(PhysicsLayers layers) : impl_(std::make_unique<Impl>(std::move(layers))) {}
PhysicsWorld::~PhysicsWorld() = default;
// Only the pointer moves. Impl stays at its address, which Box2D holds as its contact listener and
// filter. A moved-from world has no Impl and can only be destroyed or assigned to.
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

BodyHandle PhysicsWorld::createCircle(const CircleDef& def) {
    assert(def.layer >= 0 && def.layer < PhysicsLayers::kMaxLayers);
    Impl& m = *impl_;
    const std::uint32_t index = m.acquireSlot();
    // Where asserts are compiled out, a layer out of range is clamped: 40 becomes 31.
    const int layer = std::clamp(def.layer, 0, PhysicsLayers::kMaxLayers - 1);
    const float radius = std::max(def.radius, kMinRadius);
    // A pickup (a static sensor) pairs only with moving solid bodies, which find it in the grid.
    const bool gridded = def.kind == BodyKind::Static && def.sensor;
    // A gridded slot has no Box2D body, so the methods below test `gridded` before they touch
    // `body`.
    b2Body* body = gridded ? nullptr : m.makeBody(index, toBox2d(def.kind), def.position, def.fixedRotation);
    const BodyHandle handle = m.adopt(index, body, def.owner, layer);
    Impl::Slot& s = m.slots[index];
    s.radius = radius;
    if (gridded) {
        s.gridded = true;
        s.at = toBox2d(def.position);
        // placeInGrid gets only the index, so radius and position are stored in the slot first.
        m.placeInGrid(index);
    } else {
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1.0f;
        fd.friction = 0.0f;
        fd.restitution = 0.0f;
        fd.isSensor = def.sensor;
        fd.userData.pointer = index;
        body->CreateFixture(&fd);
        // Dynamic sensors are left out, as two sensors never form a pair.
        if (def.kind == BodyKind::Dynamic && !def.sensor) m.seekers.push_back(index);
    }
    m.noteStoreLayer(s);
    m.noteBody(index);
    return handle;
}

BodyHandle PhysicsWorld::createBorder(Vec2 min, Vec2 max, int layer, void* owner) {
    // Written as a negation so that NaN corners are refused along with empty or reversed ones. The
    // result is then a null handle.
    if (!(min.x < max.x && min.y < max.y)) return {};
    Impl& m = *impl_;
    const std::uint32_t index = m.acquireSlot();
    b2Body* body = m.makeBody(index, b2_staticBody, {0, 0}, true);
    const BodyHandle handle = m.adopt(index, body, owner, std::clamp(layer, 0, PhysicsLayers::kMaxLayers - 1));

    for (const WallBox& wall : borderWalls(min, max)) {
        b2PolygonShape box;
        // The body sits at the origin, so each wall's offset is its world position.
        box.SetAsBox(wall.half.x, wall.half.y, toBox2d(wall.centre), 0);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.0f;
        fd.userData.pointer = index;
        body->CreateFixture(&fd);
    }
    Impl::Slot& s = m.slots[index];
    s.border = true;
    s.borderMin = toBox2d(min);
    s.borderMax = toBox2d(max);
    m.noteStoreLayer(s);
    m.noteBody(index);
    return handle;
}

// Four boxes outside the area, with their inner faces on its edges. They are a tenth of the longer
// side thick, but at least 1. For (0, 0) to (20, 10), t is 2: the walls along x have half size
// (12, 1) and centres (10, -1) and (10, 11), the side walls (1, 5) with centres (-1, 5) and (21,
// 5). The first two reach t further at both ends and so close the corners.
std::array<PhysicsWorld::WallBox, 4> PhysicsWorld::borderWalls(Vec2 min, Vec2 max) {
    const float w = max.x - min.x;
    const float h = max.y - min.y;
    const float t = std::max(1.0f, 0.1f * std::max(w, h));
    const Vec2 mid{0.5f * (min.x + max.x), 0.5f * (min.y + max.y)};
    return {{
        {{0.5f * w + t, 0.5f * t}, {mid.x, min.y - 0.5f * t}},
        {{0.5f * w + t, 0.5f * t}, {mid.x, max.y + 0.5f * t}},
        {{0.5f * t, 0.5f * h}, {min.x - 0.5f * t, mid.y}},
        {{0.5f * t, 0.5f * h}, {max.x + 0.5f * t, mid.y}},
    }};
}

void PhysicsWorld::destroy(BodyHandle body) {
    if (impl_->live(body) != nullptr) impl_->release(body.index());
}

bool PhysicsWorld::valid(BodyHandle body) const { return impl_->live(body) != nullptr; }

std::size_t PhysicsWorld::bodyCount() const { return impl_->liveBodies; }

Vec2 PhysicsWorld::position(BodyHandle body) const {
    const Impl::Slot* s = impl_->live(body);
    // A dead handle reads as the origin, which is also a real place; valid() tells them apart.
    if (s == nullptr) return {};
    return fromBox2d(s->gridded ? s->at : s->body->GetPosition());
}

// Velocities are cleared at the end of each step, so this does not tell how fast a drive has just
// moved the body.
Vec2 PhysicsWorld::velocity(BodyHandle body) const {
    const Impl::Slot* s = impl_->live(body);
    return s != nullptr && !s->gridded ? fromBox2d(s->body->GetLinearVelocity()) : Vec2{};
}

float PhysicsWorld::radius(BodyHandle body) const {
    const Impl::Slot* s = impl_->live(body);
    return s != nullptr ? s->radius : 0.0f;
}

void* PhysicsWorld::owner(BodyHandle body) const {
    const Impl::Slot* s = impl_->live(body);
    return s != nullptr ? s->owner : nullptr;
}

int PhysicsWorld::layer(BodyHandle body) const {
    const Impl::Slot* s = impl_->live(body);
    return s != nullptr ? s->layer : -1;
}

bool PhysicsWorld::shapeEnabled(BodyHandle body) const {
    const Impl::Slot* s = impl_->live(body);
    return s != nullptr && s->shapeEnabled;
}

bool PhysicsWorld::bodyEnabled(BodyHandle body) const {
    const Impl::Slot* s = impl_->live(body);
    return s != nullptr && s->bodyEnabled;
}

void PhysicsWorld::teleport(BodyHandle body, Vec2 p) {
    Impl::Slot* s = impl_->live(body);
    if (s == nullptr) return;
    // Cancels a pending drive, which would pull the body away from its new place in the next step.
    s->driven = false;
    impl_->note({.op = PhysicsJournal::Op::Teleport, .slot = body.index(), .a = p});
    if (s->gridded) {
        s->at = toBox2d(p);
        impl_->placeInGrid(body.index());
        return;
    }
    s->body->SetTransform(toBox2d(p), s->body->GetAngle());
    s->body->SetLinearVelocity(b2Vec2(0, 0));
    s->body->SetAngularVelocity(0);
}

void PhysicsWorld::moveTo(BodyHandle body, Vec2 p) {
    Impl::Slot* s = impl_->live(body);
    if (s == nullptr) return;
    // Neither kind can be moved by a velocity, so the target is reached at once.
    if (s->gridded || s->body->GetType() == b2_staticBody) {
        teleport(body, p);
        return;
    }
    // Several calls before a step leave one queue entry, and the last target wins.
    s->target = toBox2d(p);
    impl_->note({.op = PhysicsJournal::Op::Drive, .slot = body.index(), .a = p});
    if (!s->driven) impl_->driven.push_back(body);
    s->driven = true;
}

void PhysicsWorld::setRadius(BodyHandle body, float r) {
    Impl::Slot* s = impl_->live(body);
    if (s != nullptr && s->gridded) {
        s->radius = std::max(r, kMinRadius);
        impl_->note({.op = PhysicsJournal::Op::Radius, .slot = body.index(), .value = s->radius});
        impl_->placeInGrid(body.index());
        return;
    }
    // A border has no circle, so its radius cannot be set.
    b2CircleShape* circle = s != nullptr ? circleOf(s->body) : nullptr;
    if (circle == nullptr) return;
    circle->m_radius = std::max(r, kMinRadius);
    s->radius = circle->m_radius;
    impl_->note({.op = PhysicsJournal::Op::Radius, .slot = body.index(), .value = circle->m_radius});
    // Mass follows from the circle's area and has to be worked out again.
    if (s->body->GetType() == b2_dynamicBody) s->body->ResetMassData();
    // The broad phase still holds the box of the old radius.
    refreshProxies(s->body);
}

void PhysicsWorld::setShapeEnabled(BodyHandle body, bool enabled) {
    Impl::Slot* s = impl_->live(body);
    if (s == nullptr || s->shapeEnabled == enabled) return;
    s->shapeEnabled = enabled;
    impl_->note({.op = PhysicsJournal::Op::Shape, .on = enabled, .slot = body.index()});
    if (!enabled) impl_->dropPairs(body.index());
    if (s->gridded) {
        impl_->placeInGrid(body.index());
        return;
    }
    refilter(s->body);
    // Refiltering reaches existing contacts only; overlaps that arose while the shape was off have
    // to be looked for.
    if (enabled) refreshProxies(s->body);
}

void PhysicsWorld::setBodyEnabled(BodyHandle body, bool enabled) {
    Impl::Slot* s = impl_->live(body);
    if (s == nullptr || s->bodyEnabled == enabled) return;
    s->bodyEnabled = enabled;
    impl_->note({.op = PhysicsJournal::Op::Enable, .on = enabled, .slot = body.index()});
    if (!enabled) {
        impl_->dropPairs(body.index());
        // Otherwise a body switched on again later would rush to an outdated target.
        s->driven = false;
    }
    if (s->gridded) {
        impl_->placeInGrid(body.index());
        return;
    }
    s->body->SetEnabled(enabled);
}

void PhysicsWorld::setLayer(BodyHandle body, int layer) {
    Impl::Slot* s = impl_->live(body);
    if (s == nullptr || layer < 0 || layer >= PhysicsLayers::kMaxLayers || s->layer == layer) return;
    s->layer = layer;
    impl_->note({.op = PhysicsJournal::Op::Layer, .slot = body.index(), .layer = layer});
    impl_->noteStoreLayer(*s);
    if (s->gridded) return;
    // Pairs the new layer allows are looked for at the start of the next step, not after it.
    refilter(s->body);
    refreshProxies(s->body);
}

// Runs one step in a fixed order: layer changes and drives go in before Box2D moves anything, and
// velocities are cleared and contacts collected once it has finished.
void PhysicsWorld::step(float dt) {
    // Also turns away NaN, and keeps applyDrives from dividing by zero. Pending drives wait for
    // the next real step.
    if (!(dt > 0)) return;
    Impl& m = *impl_;
    m.refilterIfLayersChanged();
    m.applyDrives(dt);
    m.beginRecords.clear();
    m.note({.op = PhysicsJournal::Op::Step, .value = dt});
    m.findGridPairs();
    m.world.Step(dt, kVelocityIterations, kPositionIterations);
    m.settleVelocities();
    m.collectContacts();
    m.collectGridPairs();
}

}  // namespace plat
