#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/physics/PhysicsJournal.h"
#include "platform/physics/SensorGrid.h"

namespace plat {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinRadius = 0.001f;
constexpr float kMinQueryHalf = 0.0005f;
// Cells of the pickup grid: a few pickups to a cell at the game's crowding, and a moving
// spinner covers a handful.
constexpr float kSensorCell = 2.5f;
// Circles just touching count as touching, within the slop Box2D's own overlap test allows.
constexpr float kTouchSlop = 10.0f * std::numeric_limits<float>::epsilon();

// Pair references kept per body: (index in list << 2) | (list << 1) | side.
constexpr std::uint32_t kBeginList = 0;
constexpr std::uint32_t kTouchingList = 1;

b2BodyType toBox2d(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static: return b2_staticBody;
        case BodyKind::Kinematic: return b2_kinematicBody;
        case BodyKind::Dynamic: break;
    }
    return b2_dynamicBody;
}

b2Vec2 toBox2d(Vec2 v) { return {v.x, v.y}; }
Vec2 fromBox2d(const b2Vec2& v) { return {v.x, v.y}; }

std::uint32_t slotIndexOf(b2Fixture* fixture) {
    return static_cast<std::uint32_t>(fixture->GetUserData().pointer);
}

/// The circle shape of a circle body, or null for a border.
b2CircleShape* circleOf(b2Body* body) {
    b2Fixture* f = body->GetFixtureList();
    if (f == nullptr || f->GetType() != b2Shape::e_circle) return nullptr;
    return static_cast<b2CircleShape*>(f->GetShape());
}

/// Re-synchronises the body's shapes with the broad phase where they are, so new overlaps are
/// looked for at the start of the next step rather than at its end.
void refreshProxies(b2Body* body) {
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

void refilter(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
}

/// Exact test of a circle against an axis-aligned box: the closest box point lies inside the circle.
bool circleOverlapsBox(b2Vec2 c, float radius, b2Vec2 lo, b2Vec2 hi) {
    const float dx = c.x - std::clamp(c.x, lo.x, hi.x);
    const float dy = c.y - std::clamp(c.y, lo.y, hi.y);
    return dx * dx + dy * dy < radius * radius;
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    mutable std::uint64_t queryCount = 0;  // overlap queries answered, for benchmarks
    PhysicsJournal* journal = nullptr;     // what is asked of the world, for benchmarks
    // What searches and contacts read comes first, in one cache line.
    struct Slot {
        b2Body* body = nullptr;
        void* owner = nullptr;
        std::uint32_t generation = 1;
        int layer = 0;
        std::uint32_t queryStamp = 0;
        bool shapeEnabled = true;
        bool bodyEnabled = true;
        bool driven = false;
        bool border = false;
        // A static sensor circle lives in the pickup grid instead of Box2D: no body, its place
        // kept here.
        bool gridded = false;
        b2Vec2 at{0, 0};
        float radius = 0;  // of a circle (0 for the border), kept so nothing looks into Box2D for it
        b2Vec2 target{0, 0};
        std::vector<std::uint32_t> pairRefs;  // where this body's owner sits in begins/touching
        b2Vec2 borderMin{0, 0}, borderMax{0, 0};
    };

    class BoxQuery;
    class NearestQuery;

    struct BeginRecord {
        std::uint32_t a, b;
        bool sensor;
    };

    explicit Impl(PhysicsLayers l) : layers(std::move(l)), world(b2Vec2(0, 0)), grid(kSensorCell) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        appliedRevision = layers.revision();
    }

    // Box2D asks this when a new pair of shapes starts overlapping in the broad phase, and again
    // for pairs flagged by a refilter.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (fa->IsSensor() && fb->IsSensor()) return false;
        const Slot& a = slots[slotIndexOf(fa)];
        const Slot& b = slots[slotIndexOf(fb)];
        return a.shapeEnabled && b.shapeEnabled && layers.collides(a.layer, b.layer);
    }

    // Called inside the step: only note the pair, it is handed out after the step.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        beginRecords.push_back({slotIndexOf(fa), slotIndexOf(fb), fa->IsSensor() || fb->IsSensor()});
    }

    Slot* live(BodyHandle h) {
        if (h.isNull() || h.index() >= slots.size()) return nullptr;
        Slot& s = slots[h.index()];
        return (s.body != nullptr || s.gridded) && s.generation == h.generation() ? &s : nullptr;
    }
    const Slot* live(BodyHandle h) const { return const_cast<Impl*>(this)->live(h); }

    std::uint32_t acquireSlot() {
        if (!freeSlots.empty()) {
            std::uint32_t index = freeSlots.back();
            freeSlots.pop_back();
            return index;
        }
        slots.emplace_back();
        return static_cast<std::uint32_t>(slots.size() - 1);
    }

    BodyHandle adopt(std::uint32_t index, b2Body* body, void* owner, int layer) {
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

    b2Body* makeBody(std::uint32_t index, b2BodyType type, Vec2 position, bool fixedRotation) {
        b2BodyDef bd;
        bd.type = type;
        bd.position = toBox2d(position);
        bd.fixedRotation = fixedRotation;
        bd.allowSleep = false;
        bd.userData.pointer = index;
        b2Body* body = world.CreateBody(&bd);
        if (type != b2_staticBody) movers.push_back(body);
        return body;
    }

    void note(PhysicsJournal::Entry e) const {
        if (journal != nullptr) journal->entries.push_back(e);
    }
    void noteQuery(b2Vec2 lo, b2Vec2 hi, LayerMask mask) const {
        if (journal != nullptr)
            note({.op = PhysicsJournal::Op::Query, .a = fromBox2d(lo), .b = fromBox2d(hi), .mask = mask});
    }
    /// The layer matrix as it stands, kept in the journal as the layers change.
    void noteLayers() const {
        if (journal == nullptr) return;
        for (int layer = 0; layer < PhysicsLayers::kMaxLayers; ++layer)
            journal->collides[static_cast<std::size_t>(layer)] = layers.collisionMask(layer);
    }
    /// The entries that make a body as it stands now.
    void noteBody(std::uint32_t index) const {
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

    void release(std::uint32_t index) {
        Slot& s = slots[index];
        note({.op = PhysicsJournal::Op::Destroy, .slot = index});
        dropPairs(index);
        if (s.gridded) {
            grid.remove(index);
            s.gridded = false;
        } else {
            if (s.body->GetType() != b2_staticBody) std::erase(movers, s.body);
            if (s.body->GetType() == b2_dynamicBody) std::erase(seekers, index);
            world.DestroyBody(s.body);
        }
        s.body = nullptr;
        s.owner = nullptr;
        s.driven = false;
        s.border = false;
        if (++s.generation == 0) s.generation = 1;
        freeSlots.push_back(index);
        --liveBodies;
    }

    /// The body leaves its contacts: the pairs already handed out no longer name it, and its
    /// grid pairs begin anew if it touches again.
    void dropPairs(std::uint32_t index) {
        blankPairs(index);
        forgetGridPairs(index);
    }

    // Nulls this body's side of every pair handed out by the last step.
    void blankPairs(std::uint32_t index) {
        Slot& s = slots[index];
        for (std::uint32_t ref : s.pairRefs) {
            auto& list = ((ref >> 1) & 1) == kTouchingList ? touching : begins;
            ContactPair& pair = list[ref >> 2];
            ((ref & 1) != 0 ? pair.b : pair.a) = nullptr;
        }
        s.pairRefs.clear();
    }

    void addRef(std::uint32_t slot, std::uint32_t ref) {
        auto& refs = slots[slot].pairRefs;
        if (refs.empty()) slotsWithRefs.push_back(slot);
        refs.push_back(ref);
    }

    void addPair(std::uint32_t list, std::uint32_t a, std::uint32_t b, bool sensor) {
        auto& pairs = list == kTouchingList ? touching : begins;
        const auto at = static_cast<std::uint32_t>(pairs.size());
        pairs.push_back({slots[a].owner, slots[b].owner, sensor});
        addRef(a, (at << 2) | (list << 1));
        addRef(b, (at << 2) | (list << 1) | 1);
    }

    /// A gridded circle is in the grid exactly while both its body and its shape are on.
    void placeInGrid(std::uint32_t index) {
        const Slot& s = slots[index];
        if (s.bodyEnabled && s.shapeEnabled) grid.insert(index, fromBox2d(s.at), s.radius);
        else grid.remove(index);
    }

    /// Forgets the body's grid pairs of the last step, so it begins anew if it touches again,
    /// as a Box2D contact does once a body is switched off or destroyed.
    void forgetGridPairs(std::uint32_t index) {
        forgotten.push_back(index);
        if (forgotten.size() > 4 * slots.size() + 64) {  // a world left unstepped for long
            std::sort(forgotten.begin(), forgotten.end());
            forgotten.erase(std::unique(forgotten.begin(), forgotten.end()), forgotten.end());
        }
    }

    /// Every moving solid circle against the grid's sensors, where everything stands before
    /// the step moves it: Box2D too decides touching before it moves the bodies.
    void findGridPairs() {
        gridFound.clear();
        for (std::uint32_t index : seekers) {
            const Slot& s = slots[index];
            if (!s.bodyEnabled || !s.shapeEnabled) continue;
            const b2Vec2 c = s.body->GetPosition();
            const float r = s.radius;
            grid.forEachIn({c.x - r, c.y - r}, {c.x + r, c.y + r}, [&](std::uint32_t id, Vec2 at, float radius) {
                // The grid's own copy of the circle first: most candidates end there.
                const Vec2 d = at - Vec2{c.x, c.y};
                const float reach = r + radius + kTouchSlop;
                if (d.x * d.x + d.y * d.y >= reach * reach || !layers.collides(s.layer, slots[id].layer)) return;
                gridFound.push_back((static_cast<std::uint64_t>(index) << 32) | id);
            });
        }
    }

    /// Hands out the grid's pairs after Box2D's: those that were not touching at the last step
    /// begin now.
    void collectGridPairs() {
        std::sort(forgotten.begin(), forgotten.end());
        auto isForgotten = [this](std::uint32_t i) { return std::binary_search(forgotten.begin(), forgotten.end(), i); };
        for (std::uint64_t key : gridFound) {
            const auto a = static_cast<std::uint32_t>(key >> 32), b = static_cast<std::uint32_t>(key);
            if (!std::binary_search(gridTouching.begin(), gridTouching.end(), key) || isForgotten(a) || isForgotten(b))
                addPair(kBeginList, a, b, true);
        }
        forgotten.clear();
        for (std::uint64_t key : gridFound)
            addPair(kTouchingList, static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key), true);
        gridTouching.assign(gridFound.begin(), gridFound.end());
        std::sort(gridTouching.begin(), gridTouching.end());
    }

    void refilterIfLayersChanged() {
        if (layers.revision() == appliedRevision) return;
        appliedRevision = layers.revision();
        noteLayers();
        for (const Slot& s : slots)
            if (s.body != nullptr) refilter(s.body);
    }

    void applyDrives(float dt) {
        for (BodyHandle h : driven) {
            Slot* s = live(h);
            if (s == nullptr || !s->driven) continue;
            s->body->SetLinearVelocity((1.0f / dt) * (s->target - s->body->GetPosition()));
            s->driven = false;
        }
        driven.clear();
    }

    void settleVelocities() {
        for (b2Body* b : movers) {
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
    }

    void collectContacts() {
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

    /// Answers one box query: Box2D's tree, then the pickup grid.
    void search(BoxQuery& query, const b2AABB& box, LayerMask mask) const;

    std::uint32_t nextQueryStamp() const {
        if (++queryStamp == 0) {
            for (Slot& s : slots) s.queryStamp = 0;
            queryStamp = 1;
        }
        return queryStamp;
    }

    PhysicsLayers layers;
    b2World world;
    mutable std::vector<Slot> slots;  // mutable only for the query stamps
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveBodies = 0;
    std::vector<BodyHandle> driven;
    std::vector<b2Body*> movers;  // the bodies that are not static, whose velocity is settled
    std::vector<std::uint32_t> seekers;  // the dynamic solid circles, which pair with the grid
    std::vector<BeginRecord> beginRecords;
    std::vector<ContactPair> begins;
    std::vector<ContactPair> touching;
    std::vector<std::uint32_t> slotsWithRefs;
    SensorGrid grid;
    std::vector<std::uint64_t> gridFound;     // (moving body << 32 | sensor) touching in this step
    std::vector<std::uint64_t> gridTouching;  // the same from the last step, sorted
    std::vector<std::uint32_t> forgotten;     // bodies whose pairs of the last step no longer count
    mutable std::uint32_t queryStamp = 0;
    std::uint32_t appliedRevision = 0;
    // The layers any body in Box2D's tree, or any circle of the grid, has had: a query for
    // none of them need not look there. Spinners look for spinners, and a free spot is one
    // without spinners, so most queries need only one of the two.
    LayerMask treeLayers = 0;
    LayerMask gridLayers = 0;

    void noteStoreLayer(const Slot& s) { (s.gridded ? gridLayers : treeLayers) |= PhysicsLayers::bit(s.layer); }
};

/// Broad-phase visitor of overlapBox: filters by layer and state, then tests the real shape.
class PhysicsWorld::Impl::BoxQuery : public b2QueryCallback {
public:
    using Slots = std::vector<Slot>;

    BoxQuery(Slots& slots, LayerMask mask, std::uint32_t stamp, b2Vec2 lo, b2Vec2 hi,
             std::vector<void*>* out)
        : slots_(slots), mask_(mask), out_(out) {
        reset(lo, hi, stamp);
    }

    bool ReportFixture(b2Fixture* fixture) override {
        if (Slot* s = admit(fixture)) found(*s);
        return true;
    }
    /// A circle of the pickup grid that may overlap the box, with the grid's copy of its place.
    void reportGridded(std::uint32_t index, Vec2 centre, float radius) {
        if (!circleOverlapsBox(toBox2d(centre), radius, lo_, hi_)) return;
        Slot& s = slots_[index];
        if (!passes(s)) return;
        s.queryStamp = stamp_;
        found(s);
    }

protected:
    virtual void found(Slot& s) { out_->push_back(s.owner); }

    void reset(b2Vec2 lo, b2Vec2 hi, std::uint32_t stamp) {
        lo_ = lo;
        hi_ = hi;
        stamp_ = stamp;
        const b2Vec2 half = 0.5f * (hi - lo);
        box_.SetAsBox(std::max(half.x, kMinQueryHalf), std::max(half.y, kMinQueryHalf));
        boxXf_.Set(0.5f * (lo + hi), 0);
    }

    /// The body's slot when the body is one the query finds (once per query), else null.
    Slot* admit(b2Fixture* fixture) {
        auto& s = slots_[slotIndexOf(fixture)];
        if (!passes(s) || !overlaps(fixture)) return nullptr;
        s.queryStamp = stamp_;
        return &s;
    }

private:
    /// Not found yet by this query, switched on and on a layer asked for.
    bool passes(const Slot& s) const {
        return s.queryStamp != stamp_ && s.shapeEnabled && s.bodyEnabled && (mask_ & PhysicsLayers::bit(s.layer)) != 0;
    }

    bool overlaps(b2Fixture* fixture) const {
        const b2Body* body = fixture->GetBody();
        if (fixture->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
            return circleOverlapsBox(body->GetWorldPoint(circle->m_p), circle->m_radius, lo_, hi_);
        }
        return b2TestOverlap(fixture->GetShape(), 0, &box_, 0, body->GetTransform(), boxXf_);
    }

    Slots& slots_;
    LayerMask mask_;
    std::uint32_t stamp_;
    b2Vec2 lo_, hi_;
    b2PolygonShape box_;
    b2Transform boxXf_;
    std::vector<void*>* out_;
};

class PhysicsWorld::Impl::NearestQuery final : public BoxQuery {
public:
    NearestQuery(Slots& slots, LayerMask mask, std::uint32_t stamp, b2Vec2 lo, b2Vec2 hi, Vec2 from,
                 float maxDistance, const PhysicsWorld::PlaceOf& placeOf)
        : BoxQuery(slots, mask, stamp, lo, hi, nullptr),
          from_(from), maxDistance_(maxDistance), best_(maxDistance), placeOf_(placeOf) {}

    void found(Slot& s) override {
        const std::optional<Vec2> at = placeOf_(s.owner);
        if (!at) return;
        const float d = (*at - from_).length();
        if (d < best_) {
            best_ = d;
            nearest_ = s.owner;
        }
    }

    void* nearest() const { return nearest_; }
    float nearestDistance() const { return best_; }
    /// Starts over in another box. Each search forgets the last, so the winner of a tie is the
    /// first found in that box, as a single search of it would have it.
    void restart(b2Vec2 lo, b2Vec2 hi, std::uint32_t stamp) {
        reset(lo, hi, stamp);
        best_ = maxDistance_;
        nearest_ = nullptr;
    }

private:
    Vec2 from_;
    float maxDistance_;
    float best_;
    const PhysicsWorld::PlaceOf& placeOf_;
    void* nearest_ = nullptr;
};

PhysicsWorld::PhysicsWorld(PhysicsLayers layers) : impl_(std::make_unique<Impl>(std::move(layers))) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

PhysicsLayers& PhysicsWorld::layers() { return impl_->layers; }
const PhysicsLayers& PhysicsWorld::layers() const { return impl_->layers; }

BodyHandle PhysicsWorld::createCircle(const CircleDef& def) {
    assert(def.layer >= 0 && def.layer < PhysicsLayers::kMaxLayers);
    Impl& m = *impl_;
    const std::uint32_t index = m.acquireSlot();
    const int layer = std::clamp(def.layer, 0, PhysicsLayers::kMaxLayers - 1);
    const float radius = std::max(def.radius, kMinRadius);
    // A pickup (a static sensor) pairs only with moving solid bodies, which find it in the grid.
    const bool gridded = def.kind == BodyKind::Static && def.sensor;
    b2Body* body = gridded ? nullptr : m.makeBody(index, toBox2d(def.kind), def.position, def.fixedRotation);
    const BodyHandle handle = m.adopt(index, body, def.owner, layer);
    Impl::Slot& s = m.slots[index];
    s.radius = radius;
    if (gridded) {
        s.gridded = true;
        s.at = toBox2d(def.position);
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
        if (def.kind == BodyKind::Dynamic && !def.sensor) m.seekers.push_back(index);
    }
    m.noteStoreLayer(s);
    m.noteBody(index);
    return handle;
}

BodyHandle PhysicsWorld::createBorder(Vec2 min, Vec2 max, int layer, void* owner) {
    if (!(min.x < max.x && min.y < max.y)) return {};
    Impl& m = *impl_;
    const std::uint32_t index = m.acquireSlot();
    b2Body* body = m.makeBody(index, b2_staticBody, {0, 0}, true);
    const BodyHandle handle = m.adopt(index, body, owner, std::clamp(layer, 0, PhysicsLayers::kMaxLayers - 1));

    for (const WallBox& wall : borderWalls(min, max)) {
        b2PolygonShape box;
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

void PhysicsWorld::setJournal(PhysicsJournal* journal) {
    Impl& m = *impl_;
    m.journal = journal;
    if (journal == nullptr) return;
    m.noteLayers();
    for (std::uint32_t i = 0; i < m.slots.size(); ++i)
        if (m.slots[i].body != nullptr || m.slots[i].gridded) m.noteBody(i);
}

void PhysicsWorld::destroy(BodyHandle body) {
    if (impl_->live(body) != nullptr) impl_->release(body.index());
}

bool PhysicsWorld::valid(BodyHandle body) const { return impl_->live(body) != nullptr; }

std::size_t PhysicsWorld::bodyCount() const { return impl_->liveBodies; }

Vec2 PhysicsWorld::position(BodyHandle body) const {
    const Impl::Slot* s = impl_->live(body);
    if (s == nullptr) return {};
    return fromBox2d(s->gridded ? s->at : s->body->GetPosition());
}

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
    if (s->gridded || s->body->GetType() == b2_staticBody) {
        teleport(body, p);
        return;
    }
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
    b2CircleShape* circle = s != nullptr ? circleOf(s->body) : nullptr;
    if (circle == nullptr) return;
    circle->m_radius = std::max(r, kMinRadius);
    s->radius = circle->m_radius;
    impl_->note({.op = PhysicsJournal::Op::Radius, .slot = body.index(), .value = circle->m_radius});
    if (s->body->GetType() == b2_dynamicBody) s->body->ResetMassData();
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
    if (enabled) refreshProxies(s->body);
}

void PhysicsWorld::setBodyEnabled(BodyHandle body, bool enabled) {
    Impl::Slot* s = impl_->live(body);
    if (s == nullptr || s->bodyEnabled == enabled) return;
    s->bodyEnabled = enabled;
    impl_->note({.op = PhysicsJournal::Op::Enable, .on = enabled, .slot = body.index()});
    if (!enabled) {
        impl_->dropPairs(body.index());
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

void PhysicsWorld::step(float dt) {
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

const std::vector<ContactPair>& PhysicsWorld::begins() const { return impl_->begins; }
const std::vector<ContactPair>& PhysicsWorld::touching() const { return impl_->touching; }

std::uint64_t PhysicsWorld::overlapQueryCount() const { return impl_->queryCount; }

void PhysicsWorld::Impl::search(BoxQuery& query, const b2AABB& box, LayerMask mask) const {
    ++queryCount;
    noteQuery(box.lowerBound, box.upperBound, mask);
    if ((mask & treeLayers) != 0) world.QueryAABB(&query, box);
    if ((mask & gridLayers) != 0)
        grid.forEachIn(fromBox2d(box.lowerBound), fromBox2d(box.upperBound),
                       [&](std::uint32_t id, Vec2 centre, float radius) { query.reportGridded(id, centre, radius); });
}

void PhysicsWorld::overlapBox(Vec2 center, Vec2 halfSize, LayerMask mask, std::vector<void*>& out) const {
    const Impl& m = *impl_;
    const b2Vec2 half(std::abs(halfSize.x), std::abs(halfSize.y));
    b2AABB box;
    box.lowerBound = toBox2d(center) - half;
    box.upperBound = toBox2d(center) + half;
    Impl::BoxQuery query(m.slots, mask, m.nextQueryStamp(), box.lowerBound, box.upperBound, &out);
    m.search(query, box, mask);
}

void* PhysicsWorld::nearestInBox(Vec2 center, Vec2 halfSize, LayerMask mask, Vec2 from, float maxDistance,
                                 const PlaceOf& placeOf, float firstHalf) const {
    const Impl& m = *impl_;
    const b2Vec2 half(std::abs(halfSize.x), std::abs(halfSize.y));
    const b2Vec2 whole_lo = toBox2d(center) - half;
    const b2Vec2 whole_hi = toBox2d(center) + half;
    const b2Vec2 at = toBox2d(from);
    const bool inside = at.x >= whole_lo.x && at.x <= whole_hi.x && at.y >= whole_lo.y && at.y <= whole_hi.y;
    // Widening only makes sense from inside the box; otherwise the whole box is searched at once.
    float reach = inside && firstHalf > 0 ? firstHalf : std::numeric_limits<float>::infinity();
    Impl::NearestQuery query(m.slots, mask, 0, whole_lo, whole_hi, from, maxDistance, placeOf);
    for (;;) {
        // The part of the box within `reach` of `from` (all of it once reach is large enough).
        b2AABB box;
        box.lowerBound = b2Vec2(std::max(whole_lo.x, at.x - reach), std::max(whole_lo.y, at.y - reach));
        box.upperBound = b2Vec2(std::min(whole_hi.x, at.x + reach), std::min(whole_hi.y, at.y + reach));
        query.restart(box.lowerBound, box.upperBound, m.nextQueryStamp());
        m.search(query, box, mask);
        // Anything not yet looked at has its centre outside this part, across one of its sides
        // that lies inside the whole box: at least that side's distance away.
        float unseen = std::numeric_limits<float>::infinity();
        if (box.lowerBound.x > whole_lo.x) unseen = std::min(unseen, at.x - box.lowerBound.x);
        if (box.upperBound.x < whole_hi.x) unseen = std::min(unseen, box.upperBound.x - at.x);
        if (box.lowerBound.y > whole_lo.y) unseen = std::min(unseen, at.y - box.lowerBound.y);
        if (box.upperBound.y < whole_hi.y) unseen = std::min(unseen, box.upperBound.y - at.y);
        if (query.nearestDistance() < unseen) return query.nearest();
        if (unseen == std::numeric_limits<float>::infinity()) return query.nearest();  // all seen
        reach *= 2;
    }
}

}  // namespace plat
