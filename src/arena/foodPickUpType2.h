// A food item scattered by a destroyed spinner (tag "foodType2", a sensor circle), taken from the
// pool "food_Die". setPosition puts it where the spinner was and picks a target up to 5 units
// away, inside the arena's limits; every physics step it glides a share of the way there. Its
// sensor stays off for its first 0.2 s so it cannot be eaten on the spot it came from. Eating
// hides it, which returns it to the pool.
#pragma once

#include "arena/ArenaSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace plat { class SceneObject; }

namespace arena {

class foodPickUpType2 : public plat::Component {
public:
    PLAT_COMPONENT(foodPickUpType2)

    /// Where the item glides to.
    plat::Vec3 targetPos{};
    /// Limits of the target, inside the arena's walls: |x| ≤ limits.x, |y| ≤ limits.y (the
    /// layout gives the arena's scatter limit).
    plat::Vec2 limits = ArenaSettings{}.scatterLimit();
    /// Seconds the sensor stays off after setPosition.
    static constexpr float kUneatableSeconds = 0.2f;
    /// While gliding, the sensor follows the item in steps of up to this much (a small part of
    /// the item's size), so the physics is not told of every tiny move of the glide's tail.
    static constexpr float kGlideSyncTolerance = 0.02f;
    /// The glide ends on its target once this close (summed over the axes): a small fraction of
    /// a pixel at any zoom, where the share-of-the-way steps would go on for seconds.
    static constexpr float kArrivedWithin = 0.002f;

    /// Starts the item's flight from the world position of the destroyed spinner `Obj`.
    void setPosition(plat::SceneObject& Obj);
    /// Switches the item's sensor back on.
    void enableCollistion();
    /// Glides towards targetPos: q + (targetPos − q)·t with t = 2Δt limited to [0, 1].
    void fixedUpdate() override;

private:
    bool gliding_ = false;  // set by setPosition, cleared on arrival
    plat::Vec3 targetLocal_{};  // targetPos in the parent's space
};

}  // namespace arena
