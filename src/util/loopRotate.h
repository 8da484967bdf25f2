// A constant spin: every frame the object turns clockwise in the screen plane at `speed`
// degrees per second, and about its y axis at `speed` × `directionY` when that is not 0.
#pragma once

#include "platform/core/Component.h"

namespace util {

class loopRotate : public plat::Component {
public:
    PLAT_COMPONENT(loopRotate)

    float speed = 0;     // degrees per second
    int directionY = 0;  // 0: no turn about y; 1 or -1: its direction

    /// Turns the object by this frame's share of the spin.
    void update() override;
};

}  // namespace util
