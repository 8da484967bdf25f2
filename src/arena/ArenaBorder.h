// The arena's solid walls: spinners cannot leave the rectangle; pickups pass through them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {

class ArenaBorder : public plat::Component {
public:
    PLAT_COMPONENT(ArenaBorder)
    ArenaBorder(plat::Vec2 min, plat::Vec2 max) : min_(min), max_(max) {}
    void awake() override;
    void onDestroy() override;
    plat::Vec2 min() const { return min_; }
    plat::Vec2 max() const { return max_; }

private:
    plat::Vec2 min_, max_;
    plat::BodyHandle walls_{};
};

}  // namespace arena
