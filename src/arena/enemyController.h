// A computer-driven spinner: hunts the nearest strictly smaller spinner it can see, otherwise
// drifts to the nearest food, grows and fights by the shared spinner rules (Spinner), and when
// it is eaten fades out and comes back half a second later elsewhere with a new small mass and
// the next name.
#pragma once

#include <string>

#include "arena/Spinner.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsLayers.h"

namespace plat { class CircleCollider; }

namespace arena {

class enemyController : public Spinner {
public:
    PLAT_COMPONENT(enemyController)

    /// Food no longer grows the picture once it is drawn at this scale; the least speed.
    /// Both come from the arena's settings, with minScale and maxSpeed.
    float maxScale = 0;
    float minSpeed = 0;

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
    /// Both targets go in every fight.
    void dropTargets() override { removeNearObj(); }

    void setSpeedValue();
    bool isPlayerPiece() const override { return false; }

    /// The first two children: spinner image and head image.
    plat::SceneObject* spinnerImage() const { return object().child(0); }
    plat::SceneObject* headImage() const { return object().child(1); }

protected:
    /// Label, scale (ordinary food stops growing a picture drawn at maxScale), drawn size and
    /// speed from the new mass.
    void deriveFromMass(MassChange cause) override;
    plat::SceneObject* spinImage() const override { return spinnerImage(); }
    /// The fight's rule against another opponent, from this side: drops its targets and eats
    /// the other if it is lighter (the other handles its own side).
    void fight(plat::SceneObject& other) override;
    void eaten() override { fadeOutEnemy(); }
    /// A pickup it was heading for is reached: both targets go.
    void touchingPickup(plat::SceneObject& item) override;

private:
    /// How much a boosted spin winds down each physics step.
    static constexpr int kSpinWindDown = 1;
    /// The size and speed limits of the arena's opponents.
    void takeLimits();
    /// The opponent's own body, found once: it is looked for every step.
    plat::CircleCollider* body();
    void scheduleTargetTimeout();
    plat::CircleCollider* body_ = nullptr;
};

}  // namespace arena
