// Keeps the player's spinner in the middle of the view, clamped so the view stays over the
// arena, widens the view once the spinner has grown past the arena's zoom-out mass (the match
// sets isZoomOut), and sends the player back to the menu if the piece it follows has vanished.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace arena {

class camFallower : public plat::Component {
public:
    PLAT_COMPONENT(camFallower)

    static inline camFallower* mee = nullptr;
    plat::Vec3 camPosition{0, 0, -10};
    bool isZoomOut = false;
    bool moveToMenuForcefullyInNoNetCase = false;

    void awake() override { mee = this; }
    void start() override { moveToMenuForcefullyInNoNetCase = false; }
    void fixedUpdate() override;
    void onDestroy() override {
        if (mee == this) mee = nullptr;
    }
};

}  // namespace arena
