// The game's one seedable random generator (seeded from --seed). Every draw in game code goes
// through it, so a run with the same seed and the same inputs repeats exactly.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace plat {

class Random {
public:
    /// Reseeds the generator.
    static void seed(std::uint64_t seed);
    /// A whole number in [a, b); a when b <= a.
    static int range(int a, int b);
    /// A float in [a, b], both ends included.
    static float range(float a, float b);
    /// A point inside the unit sphere (length at most 1).
    static Vec3 insideUnitSphere();
    /// A float in [0, 1].
    static float value();
    /// A generator of its own in the generator's present state, for draws that must not move
    /// the game's stream (identifiers the game hands to outside services).
    static std::mt19937_64 fork() { return engine(); }

private:
    static std::mt19937_64& engine();
};

}  // namespace plat
