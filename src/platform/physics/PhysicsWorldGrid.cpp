// The pickup grid's side of the physics world. Static sensor circles (pickups) live in a
// SensorGrid instead of Box2D; before each step every moving solid circle looks for the ones it
// touches, and after the step their pairs are handed out behind Box2D's, beginning when they were
// not touching at the last step, as Box2D's own pairs do.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace plat {

namespace {
// Circles just touching count as touching, within the slop Box2D's own overlap test allows.
constexpr float kTouchSlop = 10.0f * std::numeric_limits<float>::epsilon();
}  // namespace

/// A gridded circle is in the grid exactly while both its body and its shape are on.
void PhysicsWorld::Impl::placeInGrid(std::uint32_t index) {
    const Slot& s = slots[index];
    if (s.bodyEnabled && s.shapeEnabled) grid.insert(index, fromBox2d(s.at), s.radius);
    else grid.remove(index);
}

/// Forgets the body's grid pairs of the last step, so it begins anew if it touches again,
/// as a Box2D contact does once a body is switched off or destroyed.
void PhysicsWorld::Impl::forgetGridPairs(std::uint32_t index) {
    forgotten.push_back(index);
    if (forgotten.size() > 4 * slots.size() + 64) {  // a world left unstepped for long
        std::sort(forgotten.begin(), forgotten.end());
        forgotten.erase(std::unique(forgotten.begin(), forgotten.end()), forgotten.end());
    }
}

/// Every moving solid circle against the grid's sensors, where everything stands before
/// the step moves it: Box2D too decides touching before it moves the bodies.
void PhysicsWorld::Impl::findGridPairs() {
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
void PhysicsWorld::Impl::collectGridPairs() {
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

}  // namespace plat
