// A record of everything a physics world was asked to do, in order, starting with the bodies it
// held when recording began. Replayed into a bare Box2D world it makes Box2D do the same work
// without the game around it: the benchmarks measure the game's physics step against that.
//
//   plat::PhysicsJournal journal;
//   world.setJournal(&journal);   // the live bodies first, then every call
//   ... run the match ...
//   world.setJournal(nullptr);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsTypes.h"

namespace plat {

struct PhysicsJournal {
    enum class Op : std::uint8_t {
        Circle,    // slot, kind, sensor, a = position, value = radius, layer
        Border,    // slot, a = min, b = max, layer
        Destroy,   // slot
        Teleport,  // slot, a = position
        Drive,     // slot, a = target reached during the next step
        Radius,    // slot, value = radius
        Shape,     // slot, on
        Enable,    // slot, on
        Layer,     // slot, layer
        Step,      // value = dt
        Query,     // a = lower corner, b = upper corner of the box, mask = the layers asked for
    };
    struct Entry {
        Op op = Op::Step;
        BodyKind kind = BodyKind::Static;
        bool sensor = false;
        bool on = false;
        std::uint32_t slot = 0;
        Vec2 a{}, b{};
        float value = 0;
        int layer = 0;
        LayerMask mask = 0;
    };

    /// For each layer, the layers it collides with, as they stand: the world keeps this up to
    /// date while it records (a scene defines its layers after the world is made).
    std::array<LayerMask, PhysicsLayers::kMaxLayers> collides{};
    std::vector<Entry> entries;
};

}  // namespace plat
