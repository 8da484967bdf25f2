/*
 * Picks random points in the arena's rectangle and tests a box around each against the physics
 * world. Both searches are bounded, so a crowded arena yields an overlapping spot instead of an
 * endless loop.
 */
#include "arena/SpawnArea.h"

#include <string>
#include <vector>

#include "arena/ArenaHost.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena {

SpawnArea SpawnArea::current() {
    const ArenaSettings& settings = ArenaHost::settings();
    return {settings.Min, settings.Max};
}

plat::Vec2 SpawnArea::randomPoint() const {
    const float x = plat::Random::range(min.x, max.x);
    const float y = plat::Random::range(min.y, max.y);
    return {x, y};
}

bool SpawnArea::isFree(plat::Vec2 p, plat::LayerMask mask) { return isClear(p, kClearHalfSize, mask); }

bool SpawnArea::isClear(plat::Vec2 p, float half, plat::LayerMask mask) {
    plat::Engine* engine = plat::Engine::current();
    // Without an engine or with an empty mask there is nothing to overlap, so every spot counts as
    // clear.
    if (!engine || mask == 0) return true;
    std::vector<void*> found;
    engine->physics().overlapBox(p, {half, half}, mask, found);
    return found.empty();
}

plat::Vec2 SpawnArea::spinnerSpot(plat::LayerMask mask, int& repeatCount) const {
    for (;;) {
        const plat::Vec2 p = randomPoint();
        // The count belongs to the caller and outlives this call: once it stands at 100, each
        // further call keeps its first point until the caller resets it.
        if (isClear(p, kSpinnerClearHalfSize, mask) || repeatCount >= kMaxDraws) return p;
        ++repeatCount;
    }
}

plat::Vec2 SpawnArea::freeSpot(plat::LayerMask mask, bool& warned) const {
    plat::Vec2 p;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        p = randomPoint();
        if (isFree(p, mask)) return p;
    }
    if (!warned) {
        warned = true;
        plat::log::warning("no free spot after " + std::to_string(kMaxDraws) +
                           " draws; placing the item at the last one");
    }
    // Still holds the last point drawn, although its box was not clear.
    return p;
}

}  // namespace arena
