/*
 * Plays by writing a direction to the gamepad stick on each fixed step of a match. The direction
 * is chosen from where the first piece in the player list stands and is held between looks. Larger
 * spinners are weighed first, and food counts only when they give no clear way to flee.
 */
#include "app/Autopilot.h"

#include <vector>

#include "arena/ArenaLayers.h"
#include "arena/enemyController.h"
#include "arena/playerController.h"
#include "match/GameManager.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/ui/Input.h"
#include "platform/physics/PhysicsWorld.h"

namespace app {

using arena::spinnerMassOf;
using match::GameManager;

void Autopilot::fixedUpdate() {
    GameManager* gm = GameManager::mee;
    if (!gm || gm->myPlayerList.empty() || !gm->myPlayerList.front()) return;
    // The counter starts at 0, so the first step with a piece looks at once; set to 5, it reaches
    // 0 again on the fifth step after.
    if (--stepsToLook_ <= 0) {
        plat::SceneObject* lead = gm->myPlayerList.front().get();
        direction_ = chooseDirection(lead->position().xy(), spinnerMassOf(*lead));
        stepsToLook_ = stepsPerLook;
    }
    engine().input().setGamepadStick(direction_);
}

plat::Vec2 Autopilot::chooseDirection(plat::Vec2 me, int myMass) const {
    plat::PhysicsWorld& world = engine().physics();
    std::vector<void*> found;
    // Away from every larger spinner in range, weighted by closeness.
    world.overlapBox(me, {dangerRange, dangerRange}, arena::spinnerMask(), found);
    plat::Vec2 away{};
    for (void* owner : found) {
        auto* body = static_cast<plat::CircleCollider*>(owner);
        if (!body || spinnerMassOf(body->object()) <= myMass) continue;
        const plat::Vec2 d = me - body->object().position().xy();
        const float len = d.length();
        // Each push has length 1 / len: 0.5 from 2 units away, 0.25 from 4.
        if (len > 1e-4f) away = away + d / (len * len);
    }
    if (away.length() > 1e-6f) return away / away.length();
    // Otherwise the nearest food; drift towards the middle when nothing is in sight.
    void* food = world.nearestInBox(me, {foodRange, foodRange}, arena::foodMask(), me, 1e9f,
                                    plat::CircleCollider::scenePlace, foodRange / 4);
    // With no food found, -me points to the origin.
    const plat::Vec2 target = food ? static_cast<plat::CircleCollider*>(food)->object().position().xy() - me : me * -1.0f;
    const float len = target.length();
    return len > 1e-6f ? target / len : plat::Vec2{1, 0};
}

}  // namespace app
