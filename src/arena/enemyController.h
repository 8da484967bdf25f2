// A computer-driven spinner: hunts the nearest strictly smaller spinner it can see, otherwise
// drifts to the nearest food, grows by the shared spinner model, and when it is eaten fades
// out and comes back half a second later elsewhere with a new small mass and the next name.
#pragma once

#include <string>

#include "arena/SpinnerState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsLayers.h"

namespace plat { class CircleCollider; }

namespace arena {

class enemyController : public plat::Component, public SpinnerState {
public:
    PLAT_COMPONENT(enemyController)

    enemyController() {
        defalutScaleValue = 0.15f;
        minScale = 0.15f;
        maxSpeed = 6;
        speedValue = 6;
    }

    float maxScale = 1.5f;
    float minSpeed = 1;

    // Opponent fields.
    plat::LayerMask playerMask = 0;
    plat::LayerMask foodMask = 0;
    float enemyRegion = 10;
    int foodRegionMultiplier = 7;
    /// Half-size of the first square the food search looks in before widening: food lies
    /// closer than this almost always, so the large square is rarely searched whole.
    static constexpr float kFoodSearchStart = 4.0f;
    plat::Ref<plat::SceneObject> nearEnemyObj;
    plat::Ref<plat::SceneObject> nearFoodObj;
    bool isReadyToMove = false;
    int fidgetIndex = -1;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onTriggerEnter(plat::SceneObject& other) override { onPickupContact(other); }
    void onTriggerStay(plat::SceneObject& other) override { onPickupContact(other); }
    void onCollisionEnter(plat::SceneObject& other) override;

    /// (Re)starts the opponent: new mass, place, name and look-out range.
    void resetEnemy();
    /// Fades out without contacts, then comes back after 0.5 s.
    void fadeOutEnemy();
    void setReadyToMove() { isReadyToMove = true; }
    /// Clears both targets.
    void removeNearObj();
    /// Chooses prey, else food.
    void GetClosestObject();
    /// One step toward the current target.
    void moveEnemyPlayer();
    void collectCoin(plat::SceneObject& obj);

    void setSpeedValue();
    void changeScaleNSpeed(int massValue, plat::SceneObject& obj);
    void setPlayerValues(int massValue, plat::SceneObject& obj);
    void collectSpeedBooster(plat::SceneObject& obj);
    void resetFidgetSpeed() { setFidgetToNormalSpeed = true; }

    /// Draws the body at defalutScaleValue.
    void applyScale();
    /// The first two children: spinner image and head image.
    plat::SceneObject* spinnerImage() const { return object().child(0); }
    plat::SceneObject* headImage() const { return object().child(1); }

protected:
    /// Label, scale (ordinary food stops growing a picture drawn at maxScale), drawn size and
    /// speed from the new mass.
    void massChanged(MassChange cause) override;

private:
    /// The opponent's own body, found once: it is looked for every step.
    plat::CircleCollider* body();
    void onPickupContact(plat::SceneObject& other);
    void applySpinRate();
    void scheduleTargetTimeout();
    plat::CircleCollider* body_ = nullptr;
};

/// The mass of a spinner body (a player's piece or an opponent), else 0.
int spinnerMassOf(const plat::SceneObject& body);

}  // namespace arena
