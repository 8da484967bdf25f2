// The 2D physics world: circle bodies and an arena border, stepped at a fixed rate, with contact
// reports after each step and exact box-overlap queries.
//
//   plat::PhysicsWorld world;
//   int food = world.layers().define("Food");
//   world.createBorder({-50, -50}, {50, 50}, 0, arenaObject);
//   plat::BodyHandle me = world.createCircle({.position = {0, 0}, .radius = 1, .owner = spinner});
//   world.createCircle({.position = {3, 0}, .radius = 0.3f, .kind = plat::BodyKind::Static,
//                       .sensor = true, .layer = food, .owner = dot});
//   world.moveTo(me, {0.5f, 0});            // reached during the next step, pushing what is in the way
//   world.step(0.02f);
//   for (const plat::ContactPair& p : world.begins()) { ... }    // pairs that began touching
//   for (const plat::ContactPair& p : world.touching()) { ... }  // every pair touching now
//   std::vector<void*> found;
//   world.overlapBox({3, 0}, {1, 1}, plat::PhysicsLayers::bit(food), found);
//
// Static sensors (pickups) are kept beside Box2D in a grid of the world's own (SensorGrid):
// they pair with moving solid bodies, and are found by queries, as Box2D bodies would be, but
// thousands of them cost Box2D's tree nothing.
//
// No gravity. Bodies carry an opaque owner pointer; the world never looks behind it. Dynamic bodies
// never sleep and lose their velocity after every step: they move only where they are driven or
// pushed. All calls happen outside the step, so destroying or changing a body is always allowed,
// also while the caller walks begins() or touching().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsTypes.h"

namespace plat {

struct PhysicsJournal;

class PhysicsWorld {
public:
    /// An empty world using the given layers and collision matrix.
    explicit PhysicsWorld(PhysicsLayers layers = {});
    ~PhysicsWorld();
    PhysicsWorld(PhysicsWorld&&) noexcept;
    PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The layers and matrix; changes to the matrix apply from the next step on.
    PhysicsLayers& layers();
    const PhysicsLayers& layers() const;

    /// Makes a circle body.
    BodyHandle createCircle(const CircleDef& def);
    /// Solid static walls whose inside faces run along the rectangle's edges, on the given layer.
    /// Returns a null handle when `min` is not below and left of `max`.
    BodyHandle createBorder(Vec2 min, Vec2 max, int layer, void* owner);
    /// The border's walls as boxes (half-size and centre): thick walls outside the rectangle, so
    /// a fast body cannot tunnel through and one pushed past an inside face is pushed back in.
    /// The top and bottom walls also cover the corners.
    struct WallBox {
        Vec2 half;
        Vec2 centre;
    };
    static std::array<WallBox, 4> borderWalls(Vec2 min, Vec2 max);
    /// Removes the body at once. Its side of the current contact pairs reads as null afterwards.
    /// Safe on an invalid handle and when called twice.
    void destroy(BodyHandle body);
    /// True while the body exists.
    bool valid(BodyHandle body) const;
    /// Number of bodies in the world.
    std::size_t bodyCount() const;

    /// Position of the body's centre; (0, 0) for an invalid handle.
    Vec2 position(BodyHandle body) const;
    /// Current velocity (non-zero only between a drive and the end of the step).
    Vec2 velocity(BodyHandle body) const;
    /// Radius of a circle body; 0 for a border or an invalid handle.
    float radius(BodyHandle body) const;
    /// The owner given at creation; null for an invalid handle.
    void* owner(BodyHandle body) const;
    /// Layer index of the body; -1 for an invalid handle.
    int layer(BodyHandle body) const;
    bool shapeEnabled(BodyHandle body) const;
    bool bodyEnabled(BodyHandle body) const;

    /// Puts the body at `p` at once with no velocity, and drops a pending drive.
    void teleport(BodyHandle body, Vec2 p);
    /// Drives the body to `p` during the next step: it gets the velocity that reaches `p` in one
    /// step, so solid bodies in the way are pushed instead of passed through. A static body is
    /// teleported instead. The last call before a step wins. The solver caps the travel of one
    /// step at 2 world units.
    void moveTo(BodyHandle body, Vec2 p);
    /// Rescales a circle body (its mass follows); contacts in progress are kept.
    void setRadius(BodyHandle body, float r);
    /// Switches the contact shape off or on. A shape that is off takes part in no contact and no
    /// query; its body keeps its place.
    void setShapeEnabled(BodyHandle body, bool enabled);
    /// Switches the whole body off or on (its object is hidden).
    void setBodyEnabled(BodyHandle body, bool enabled);
    /// Moves the body to another layer; filtering follows from the next step on.
    void setLayer(BodyHandle body, int layer);

    /// Advances one fixed step of `dt` seconds (the engine uses 0.02). Ignored for dt <= 0.
    void step(float dt);

    /// After step(): the pairs that began touching during it, in a repeatable order.
    const std::vector<ContactPair>& begins() const;
    /// After step(): every pair touching now (solid and sensor), in a repeatable order.
    const std::vector<ContactPair>& touching() const;

    /// Appends to `out` the owners of the bodies on layers in `mask` whose shape really overlaps
    /// the axis-aligned box (not just their bounding box). Each body appears at most once.
    /// Shapes or bodies that are switched off are skipped.
    void overlapBox(Vec2 center, Vec2 halfSize, LayerMask mask, std::vector<void*>& out) const;

    /// Where a found owner counts as being, or nothing when it does not count.
    using PlaceOf = std::function<std::optional<Vec2>(void*)>;
    /// Of the owners overlapBox would find, the one whose place is nearest `from` and strictly
    /// closer than `maxDistance`; the first found wins a tie. Null when there is none. The
    /// caller says where each owner is (its scene position, say).
    ///
    /// With `firstHalf` > 0 the search starts in a square of that half-size around `from`
    /// (inside the box) and doubles it until what it found is nearer than anything outside it
    /// can be, so a large box with many bodies costs about as much as a small one. This
    /// relies on the places being where the bodies are; a body that game code moved since the
    /// last step counts from its new place but is looked for where the physics has it.
    void* nearestInBox(Vec2 center, Vec2 halfSize, LayerMask mask, Vec2 from, float maxDistance,
                       const PlaceOf& placeOf, float firstHalf = 0) const;

    /// Overlap queries answered since the world was made (the benchmark reports them per step).
    std::uint64_t overlapQueryCount() const;
    /// Records the live bodies and from then on every call that changes the world, steps it or
    /// queries it (null stops). For benchmarks: see PhysicsJournal.
    void setJournal(PhysicsJournal* journal);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
