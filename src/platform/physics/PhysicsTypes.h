// Small value types of the physics layer: body kinds, the circle description, body handles and
// contact pairs. None of them refers to the physics engine underneath.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace plat {

enum class BodyKind { Static, Kinematic, Dynamic };

/// Everything needed to make a circle body.
struct CircleDef {
    Vec2 position;
    float radius = 0.5f;
    BodyKind kind = BodyKind::Dynamic;
    /// A sensor reports contacts but pushes nothing. Two sensors never form a pair.
    bool sensor = false;
    /// Layer index (0..31) for collision filtering and queries.
    int layer = 0;
    /// Opaque pointer handed back in contacts and queries (the engine's scene object).
    void* owner = nullptr;
    bool fixedRotation = true;
};

/// Names one body of a PhysicsWorld. A copy stays safe after the body is destroyed: the world
/// then reports it as invalid, and a later body in the same slot has another generation.
class BodyHandle {
public:
    constexpr BodyHandle() = default;
    /// True for a default-made handle, which never names a body.
    constexpr bool isNull() const { return generation_ == 0; }
    constexpr std::uint32_t index() const { return index_; }
    constexpr std::uint32_t generation() const { return generation_; }
    constexpr bool operator==(const BodyHandle&) const = default;

private:
    friend class PhysicsWorld;
    constexpr BodyHandle(std::uint32_t index, std::uint32_t generation)
        : index_(index), generation_(generation) {}

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

/// Two bodies in contact, by owner. `sensor` is true when one of the two shapes is a sensor.
/// An owner reads as null when its body was destroyed or switched off after the step that
/// reported the pair; such a side must not be delivered.
struct ContactPair {
    void* a = nullptr;
    void* b = nullptr;
    bool sensor = false;
};

}  // namespace plat
