// Named physics layers and the collision matrix between them.
//
//   plat::PhysicsLayers layers;                 // layer 0 is "Default"
//   int spinner = layers.define("Spinner");
//   int food = layers.define("Food");
//   layers.setCollides(food, food, false);
//   plat::LayerMask prey = layers.mask({"Spinner", "Food"});
//
// Every pair of layers collides until told otherwise. The matrix is symmetric.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace plat {

/// One bit per layer index.
using LayerMask = std::uint32_t;

class PhysicsLayers {
public:
    static constexpr int kMaxLayers = 32;
    static constexpr LayerMask kAllLayers = 0xffffffffu;

    /// Starts with the single layer "Default" at index 0.
    PhysicsLayers();

    /// Gives `name` the next free index and returns it; returns the existing index when the name is
    /// already defined, and -1 when all 32 indices are taken or the name is empty.
    int define(const std::string& name);
    /// The index of a defined layer, or -1.
    int index(const std::string& name) const;
    /// The name of a layer index, or an empty string for an undefined one.
    const std::string& name(int layer) const;
    /// Number of defined layers.
    int count() const { return static_cast<int>(names_.size()); }

    /// The bit of one layer index (0 for an index outside 0..31).
    static LayerMask bit(int layer);
    /// Bits of the named layers; unknown names add nothing.
    LayerMask mask(std::initializer_list<std::string> names) const;

    /// Lets layers `a` and `b` collide or not (both directions). Indices outside 0..31 are ignored.
    void setCollides(int a, int b, bool collide);
    /// Whether layers `a` and `b` collide; false for indices outside 0..31.
    bool collides(int a, int b) const;
    /// The layers that `layer` collides with.
    LayerMask collisionMask(int layer) const;

    /// Grows on every change to the matrix, so a world can tell when to refilter its contacts.
    std::uint32_t revision() const { return revision_; }

private:
    static bool inRange(int layer) { return layer >= 0 && layer < kMaxLayers; }

    std::vector<std::string> names_;
    std::array<LayerMask, kMaxLayers> matrix_{};
    std::uint32_t revision_ = 0;
};

}  // namespace plat
