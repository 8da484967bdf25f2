// The scenes the benchmarks run: a match of the shipped counts (or a multiple of them, in an
// arena grown so the crowding stays the same) steered by the autopilot and warmed up, and the
// menu of a returning player after its entrance.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/Engine.h"

namespace plat { struct PhysicsJournal; }

namespace bench {

constexpr int kMatchWarmFrames = 240;  // the match is running and the spinner steers by then

/// A running match, warmed up. With a journal it records its physics from the empty world on;
/// measuredFrom is where the journal stood when the warm-up ended.
struct Match {
    std::unique_ptr<plat::Engine> engine;
    std::size_t measuredFrom = 0;
    explicit Match(int scale, plat::PhysicsJournal* journal = nullptr);
    ~Match();
};

/// The menu scene, its entrance over.
struct Menu {
    std::unique_ptr<plat::Engine> engine;
    Menu();
};

}  // namespace bench
