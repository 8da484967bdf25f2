/*
 * Maps layer names to indices by their place in a list and keeps one 32-bit row per index for what
 * it collides with. Names are only appended, so an index keeps its meaning. setCollides writes
 * both rows of a pair, which keeps the matrix symmetric.
 */
#include "platform/physics/PhysicsLayers.h"

#include <algorithm>

namespace plat {

PhysicsLayers::PhysicsLayers() {
    // Rows of undefined layers are filled too, so a pair can be set or read before its names
    // exist.
    matrix_.fill(kAllLayers);
    names_.push_back("Default");
}

int PhysicsLayers::define(const std::string& name) {
    if (name.empty()) return -1;
    if (int existing = index(name); existing >= 0) return existing;
    if (count() >= kMaxLayers) return -1;
    names_.push_back(name);
    return count() - 1;
}

int PhysicsLayers::index(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

const std::string& PhysicsLayers::name(int layer) const {
    static const std::string kNone;
    return layer >= 0 && layer < count() ? names_[static_cast<std::size_t>(layer)] : kNone;
}

LayerMask PhysicsLayers::bit(int layer) {
    return inRange(layer) ? (LayerMask{1} << layer) : 0;
}

LayerMask PhysicsLayers::mask(std::initializer_list<std::string> names) const {
    LayerMask bits = 0;
    // An unknown name has index -1, whose bit is 0.
    for (const std::string& n : names) bits |= bit(index(n));
    return bits;
}

void PhysicsLayers::setCollides(int a, int b, bool collide) {
    if (!inRange(a) || !inRange(b)) return;
    auto& rowA = matrix_[static_cast<std::size_t>(a)];
    auto& rowB = matrix_[static_cast<std::size_t>(b)];
    if (collide) {
        // For a = 1 and b = 2, row 1 gains 0b100 and row 2 gains 0b010.
        rowA |= bit(b);
        rowB |= bit(a);
    } else {
        rowA &= ~bit(b);
        rowB &= ~bit(a);
    }
    ++revision_;
}

bool PhysicsLayers::collides(int a, int b) const {
    return (collisionMask(a) & bit(b)) != 0;
}

LayerMask PhysicsLayers::collisionMask(int layer) const {
    return inRange(layer) ? matrix_[static_cast<std::size_t>(layer)] : 0;
}

}  // namespace plat
