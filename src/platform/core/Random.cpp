#include "platform/core/Random.h"

namespace plat {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 gen(20261223u);
    return gen;
}

void Random::seed(std::uint64_t seed) { engine().seed(seed); }

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Unbiased draw of an offset in [0, b - a) using 64-bit arithmetic so wide ranges cannot overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = engine()(); while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 gives every float step in [0, 1] with both ends reachable.
    const std::uint64_t bits = engine()() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace plat
