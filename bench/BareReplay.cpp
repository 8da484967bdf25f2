/*
 * Replays a recorded physics journal in a plain Box2D world. The constructor applies the entries
 * before the measured part and run() applies the rest, both through apply(), which turns an entry
 * into Box2D calls. Bodies are found by slot, and the layer and the on/off switch kept for the
 * same slot are what setFilter() builds the fixtures' filters from. Drives wait in a queue until
 * the next step entry, which turns them into velocities, steps the world and brings the movers to
 * rest again.
 */
#include "BareReplay.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace {

using Op = plat::PhysicsJournal::Op;

// Box2D's own filter has sixteen category bits; the game uses fewer layers than that.
std::uint16_t categoryOf(int layer) { return static_cast<std::uint16_t>(layer < 15 ? 1u << layer : 1u << 15); }

// Layers 0 and 2 give 0x0005. Layers from 15 up share the top bit, 0x8000, so a filter can't tell
// them apart.
std::uint16_t maskOf(plat::LayerMask collides) {
    std::uint16_t mask = 0;
    for (int layer = 0; layer < plat::PhysicsLayers::kMaxLayers; ++layer)
        if ((collides & plat::PhysicsLayers::bit(layer)) != 0) mask |= categoryOf(layer);
    return mask;
}

b2Vec2 toB2(plat::Vec2 v) { return {v.x, v.y}; }

// An answer to a box query: each candidate of the broad phase on a layer asked for, tested
// against the box itself (a circle by its nearest box point, anything else by Box2D's test).
struct BoxAnswer : b2QueryCallback {
    // The same area is held twice: as world corners for the circle test, and as a polygon around
    // the origin that `at` moves into place for b2TestOverlap.
    b2Vec2 lo, hi;
    std::uint16_t categories;
    b2PolygonShape box;
    b2Transform at;
    long found = 0;
    BoxAnswer(b2Vec2 l, b2Vec2 h, std::uint16_t asked) : lo(l), hi(h), categories(asked) {
        const b2Vec2 half = 0.5f * (hi - lo);
        // SetAsBox takes half sizes. The lower limit keeps a query of no width or height from
        // making a polygon without area: lo.x = hi.x = 1 gives half 0, raised to 0.0005.
        box.SetAsBox(std::max(half.x, 0.0005f), std::max(half.y, 0.0005f));
        at.Set(0.5f * (lo + hi), 0);
    }
    bool ReportFixture(b2Fixture* f) override {
        // Returning true keeps the query going; false would end it at this fixture and leave later
        // ones uncounted.
        if ((f->GetFilterData().categoryBits & categories) == 0) return true;
        if (f->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
            const b2Vec2 c = f->GetBody()->GetWorldPoint(circle->m_p);
            // Clamping the centre gives the nearest point of the box. For a box from 1 to 3 on
            // both axes and a centre at (5, 2), dx is 2 and dy is 0, so a circle of radius 2 only
            // touches the box and isn't counted (4 < 4 fails).
            const float dx = c.x - std::clamp(c.x, lo.x, hi.x), dy = c.y - std::clamp(c.y, lo.y, hi.y);
            if (dx * dx + dy * dy < circle->m_radius * circle->m_radius) ++found;
        } else if (b2TestOverlap(f->GetShape(), 0, &box, 0, f->GetBody()->GetTransform(), at)) {
            ++found;
        }
        return true;
    }
};

}  // namespace

// The journal is held by reference and must outlive this object. The world has no gravity, so
// bodies move only as the entries tell them or as contacts push them. A measuredFrom beyond the
// journal's end replays all of it here and leaves run() nothing.
BareReplay::BareReplay(const plat::PhysicsJournal& journal, std::size_t measuredFrom)
    : journal_(journal), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    while (first_ < journal_.entries.size() && first_ < measuredFrom) apply(journal_.entries[first_++]);
}

// first_ isn't advanced here, so a second call would apply the same entries again to a world that
// has already moved on.
std::size_t BareReplay::run() {
    std::size_t steps = 0;
    for (std::size_t i = first_; i < journal_.entries.size(); ++i) {
        apply(journal_.entries[i]);
        steps += journal_.entries[i].op == Op::Step ? 1 : 0;
    }
    return steps;
}

// Grows the three per-slot arrays together, so an index valid in one is valid in all: asking for
// slot 5 first makes each six long. A null pointer means the slot has no body. The reference
// points into the vector and is lost when a later call grows it.
b2Body*& BareReplay::body(std::size_t slot) {
    if (slot >= bodies_.size()) {
        bodies_.resize(slot + 1, nullptr);
        layers_.resize(slot + 1, 0);
        shapeOn_.resize(slot + 1, true);
    }
    return bodies_[slot];
}

// The slot must hold a body. A shape that is off keeps its fixtures but gets no category and no
// mask, so it neither collides nor passes the category test of a box query.
void BareReplay::setFilter(std::size_t slot) {
    b2Filter filter;
    filter.categoryBits = shapeOn_[slot] ? categoryOf(layers_[slot]) : 0;
    filter.maskBits = shapeOn_[slot] ? maskOf(journal_.collides[static_cast<std::size_t>(layers_[slot])]) : 0;
    for (b2Fixture* f = bodies_[slot]->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(filter);
}

void BareReplay::apply(const plat::PhysicsJournal::Entry& e) {
    switch (e.op) {
        case Op::Circle: {
            b2BodyDef def;
            def.type = e.kind == plat::BodyKind::Static      ? b2_staticBody
                       : e.kind == plat::BodyKind::Kinematic ? b2_kinematicBody
                                                             : b2_dynamicBody;
            def.position = toB2(e.a);
            def.fixedRotation = true;
            // Movers are stopped after each step, and Box2D would put bodies that stay still to
            // sleep.
            def.allowSleep = false;
            b2Body* b = world_->CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = e.value;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.friction = 0.0f;
            fd.isSensor = e.sensor;
            b->CreateFixture(&fd);
            // This comes before the layer and switch are stored because body() is what makes room
            // for them; setFilter() then reads all three.
            body(e.slot) = b;
            layers_[e.slot] = e.layer;
            shapeOn_[e.slot] = true;
            setFilter(e.slot);
            if (def.type != b2_staticBody) movers_.push_back(b);
            break;
        }
        case Op::Border: {
            b2BodyDef def;
            b2Body* b = world_->CreateBody(&def);
            // A default body definition is static and at the origin, so the wall centres serve
            // directly as world positions. The walls are fixtures of one body and share its slot
            // and filter.
            for (const auto& wall : plat::PhysicsWorld::borderWalls(e.a, e.b)) {
                b2PolygonShape box;
                box.SetAsBox(wall.half.x, wall.half.y, toB2(wall.centre), 0);
                b2FixtureDef fd;
                fd.shape = &box;
                fd.friction = 0.0f;
                b->CreateFixture(&fd);
            }
            body(e.slot) = b;
            layers_[e.slot] = e.layer;
            shapeOn_[e.slot] = true;
            setFilter(e.slot);
            break;
        }
        case Op::Destroy: {
            b2Body*& b = body(e.slot);
            if (b == nullptr) break;
            // Both lists hold plain pointers that step() follows, so the body has to leave them
            // before it is destroyed. `b` refers to the slot itself, and clearing it turns later
            // entries for this slot into no-ops.
            std::erase(movers_, b);
            std::erase_if(drives_, [&](const Drive& d) { return d.body == b; });
            world_->DestroyBody(b);
            b = nullptr;
            break;
        }
        case Op::Teleport: {
            b2Body* b = body(e.slot);
            if (b == nullptr) break;
            // A drive still waiting would pull the body away from its new place in the next step.
            std::erase_if(drives_, [&](const Drive& d) { return d.body == b; });
            b->SetTransform(toB2(e.a), b->GetAngle());
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
            break;
        }
        case Op::Drive:
            // Only queued here, because the velocity depends on the step's dt.
            if (b2Body* b = body(e.slot)) drives_.push_back({b, toB2(e.a)});
            break;
        case Op::Radius: {
            b2Body* b = body(e.slot);
            if (b == nullptr) break;
            // The cast holds only if the body's first fixture is a circle. Writing the radius
            // directly tells Box2D nothing, so the mass is recomputed for dynamic bodies, and
            // setting the body where it already is refreshes its bounds in the broad phase.
            static_cast<b2CircleShape*>(b->GetFixtureList()->GetShape())->m_radius = e.value;
            if (b->GetType() == b2_dynamicBody) b->ResetMassData();
            b->SetTransform(b->GetPosition(), b->GetAngle());
            break;
        }
        case Op::Shape:
            if (b2Body* b = body(e.slot)) {
                shapeOn_[e.slot] = e.on;
                setFilter(e.slot);
                if (e.on) b->SetTransform(b->GetPosition(), b->GetAngle());
            }
            break;
        case Op::Enable:
            if (b2Body* b = body(e.slot)) {
                if (!e.on) std::erase_if(drives_, [&](const Drive& d) { return d.body == b; });
                b->SetEnabled(e.on);
            }
            break;
        case Op::Layer:
            if (b2Body* b = body(e.slot)) {
                layers_[e.slot] = e.layer;
                setFilter(e.slot);
                b->SetTransform(b->GetPosition(), b->GetAngle());
            }
            break;
        case Op::Step:
            step(e.value);
            break;
        case Op::Query:
            query(toB2(e.a), toB2(e.b), maskOf(e.mask));
            break;
    }
}

// Each drive becomes the velocity that covers the remaining distance in one step: from x = 1 to
// 1.5 with dt = 0.02 is 25 units a second. dt must not be zero.
void BareReplay::step(float dt) {
    // The last drive of a body in the step wins, as in the game's world.
    for (const Drive& d : drives_) d.body->SetLinearVelocity((1.0f / dt) * (d.target - d.body->GetPosition()));
    drives_.clear();
    world_->Step(dt, 8, 3);
    for (b2Body* b : movers_) {
        // Without this, a body that gets no drive before the next step would coast on.
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    }
    // Every touching pair is visited, as the game hands them all out after each step.
    long touching = 0;
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
    answered_ += touching;
}

// The broad phase compares enlarged bounds, so it can offer fixtures outside the box; BoxAnswer
// counts only those that pass its own test.
void BareReplay::query(b2Vec2 lo, b2Vec2 hi, std::uint16_t categories) {
    BoxAnswer answer(lo, hi, categories);
    b2AABB box;
    box.lowerBound = lo;
    box.upperBound = hi;
    world_->QueryAABB(&answer, box);
    answered_ += answer.found;
}
