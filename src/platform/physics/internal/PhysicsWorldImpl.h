// The inside of the physics world, shared by the files that make it up:
//
//   PhysicsWorld.cpp          bodies, their state, driving and the step
//   PhysicsWorldContacts.cpp  contact delivery: the pairs handed out after a step
//   PhysicsWorldFilter.cpp    contact filtering by layer and by switched-off shapes
//   PhysicsWorldGrid.cpp      the pickup grid's pairs with moving solid bodies
//   PhysicsWorldJournal.cpp   recording into a replay journal
//   PhysicsWorldQueries.cpp   box queries over Box2D's tree and the pickup grid
//
// Private to those files: it includes Box2D, which game code never sees (the build stops a game
// file that includes it). Users of the world include PhysicsWorld.h.
#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/internal/PhysicsJournal.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/SensorGrid.h"

namespace plat {

inline b2Vec2 toBox2d(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromBox2d(const b2Vec2& v) { return {v.x, v.y}; }

/// The slot of the body a fixture belongs to, kept in the fixture's user data.
inline std::uint32_t slotIndexOf(b2Fixture* fixture) {
    return static_cast<std::uint32_t>(fixture->GetUserData().pointer);
}

/// Makes Box2D ask the contact filter again about every pair of the body's shapes.
inline void refilter(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
}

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

    explicit Impl(PhysicsLayers l);

    // --- bodies (PhysicsWorld.cpp) --------------------------------------------------------
    Slot* live(BodyHandle h) {
        if (h.isNull() || h.index() >= slots.size()) return nullptr;
        Slot& s = slots[h.index()];
        return (s.body != nullptr || s.gridded) && s.generation == h.generation() ? &s : nullptr;
    }
    const Slot* live(BodyHandle h) const { return const_cast<Impl*>(this)->live(h); }
    std::uint32_t acquireSlot();
    BodyHandle adopt(std::uint32_t index, b2Body* body, void* owner, int layer);
    b2Body* makeBody(std::uint32_t index, b2BodyType type, Vec2 position, bool fixedRotation);
    void release(std::uint32_t index);
    void applyDrives(float dt);
    void settleVelocities();
    void noteStoreLayer(const Slot& s) { (s.gridded ? gridLayers : treeLayers) |= PhysicsLayers::bit(s.layer); }

    // --- contact delivery (PhysicsWorldContacts.cpp) ---------------------------------------
    // Pair references kept per body: (index in list << 2) | (list << 1) | side.
    static constexpr std::uint32_t kBeginList = 0;
    static constexpr std::uint32_t kTouchingList = 1;
    void BeginContact(b2Contact* contact) override;
    void collectContacts();
    void dropPairs(std::uint32_t index);
    void blankPairs(std::uint32_t index);
    void addRef(std::uint32_t slot, std::uint32_t ref);
    void addPair(std::uint32_t list, std::uint32_t a, std::uint32_t b, bool sensor);

    // --- contact filtering (PhysicsWorldFilter.cpp) ----------------------------------------
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
    void refilterIfLayersChanged();

    // --- the pickup grid (PhysicsWorldGrid.cpp) --------------------------------------------
    void placeInGrid(std::uint32_t index);
    void forgetGridPairs(std::uint32_t index);
    void findGridPairs();
    void collectGridPairs();

    // --- the journal (PhysicsWorldJournal.cpp; the two below are called on every change and
    // query, so they stay here where the callers can inline them) --------------------------
    void note(PhysicsJournal::Entry e) const {
        if (journal != nullptr) journal->entries.push_back(e);
    }
    void noteQuery(b2Vec2 lo, b2Vec2 hi, LayerMask mask) const {
        if (journal != nullptr)
            note({.op = PhysicsJournal::Op::Query, .a = fromBox2d(lo), .b = fromBox2d(hi), .mask = mask});
    }
    void noteLayers() const;
    void noteBody(std::uint32_t index) const;

    // --- box queries (PhysicsWorldQueries.cpp) ---------------------------------------------
    /// Answers one box query: Box2D's tree, then the pickup grid.
    void search(BoxQuery& query, const b2AABB& box, LayerMask mask) const;
    std::uint32_t nextQueryStamp() const;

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
};

}  // namespace plat
