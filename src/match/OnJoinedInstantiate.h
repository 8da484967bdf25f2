// The roster spawner: starts the play half a second after the match scene loads. It lets the
// match driver switch the opponents on, scatters the ordinary food, and places the player's
// spinner on a free spot.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"

namespace match {

class OnJoinedInstantiate : public plat::Component {
public:
    PLAT_COMPONENT(OnJoinedInstantiate)

    static inline OnJoinedInstantiate* mee = nullptr;
    /// Spawn templates; the first builds a piece of the player's spinner (the split uses it too).
    std::vector<plat::Engine::Template> TemplatesToInstantiate;
    plat::LayerMask otherPlayerMask = 0;
    int repeatCount = 0;
    plat::Vec3 myFoodPos{};

    void awake() override { mee = this; }
    void onDestroy() override {
        if (mee == this) mee = nullptr;
    }

    /// Starts the match: opponents on, food next frame, the player's spinner 0.3 s later.
    void OnJoinedRoom();
    void callToStartAI();
    /// Places the player's spinner on a free spot.
    void generatePos();
    /// Scatters every ordinary food item over the spawn rectangle.
    void GenerateFood();
};

}  // namespace match
