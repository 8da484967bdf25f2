/*
 * Runs an opponent as a loop of choosing a target, moving toward it and coming back after being
 * eaten. fixedUpdate fills the two target references through GetClosestObject and hands them to
 * moveEnemyPlayer; contacts, fights and a timer empty them, which makes the next step search
 * again. resetEnemy serves both the first start and every comeback, and isReadyToMove holds the
 * spinner still around those moments. Mass drives the rest: deriveFromMass turns it into label,
 * scale and then speed.
 */
#include "arena/enemyController.h"

#include <cmath>
#include <optional>

#include "arena/ArenaHost.h"
#include "arena/SpawnArea.h"
#include "arena/SpinnerModel.h"
#include "platform/core/Build.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena {

// Read again at each reset, before the mass is set, because the speed calculation needs minSpeed
// and maxSpeed in place.
void enemyController::takeLimits() {
    const SpinnerLimits& limits = ArenaHost::settings().opponents;
    minScale = limits.minScale;
    maxScale = limits.maxScale;
    maxSpeed = limits.maxSpeed;
    minSpeed = limits.minSpeed;
}

void enemyController::awake() {
    ArenaHost* host = ArenaHost::current();
    takeLimits();
    // Until its first comeback it stands at its smallest and fastest.
    defalutScaleValue = minScale;
    speedValue = maxSpeed;
    setFidgetToNormalSpeed = false;
    speedOfFidget = ArenaHost::settings().fidgetInitialSpeed;
    applySpinRate();
    // Without a host the count is 0, and the range test below then leaves the template's sprites
    // alone. The head list has its own size test since it may be shorter than the spinner list.
    const int designs = host ? static_cast<int>(host->spinnerDesigns().size()) : 0;
    fidgetIndex = plat::Random::range(0, designs);
    if (host && fidgetIndex >= 0 && fidgetIndex < designs) {
        const auto i = static_cast<std::size_t>(fidgetIndex);
        if (plat::SceneObject* img = spinnerImage())
            if (auto* s = img->get<plat::SpriteRenderer>()) s->sprite = host->spinnerDesigns()[i];
        if (plat::SceneObject* head = headImage(); head && i < host->headDesigns().size())
            if (auto* s = head->get<plat::SpriteRenderer>()) s->sprite = host->headDesigns()[i];
    }
}

// The reset comes first so that the host is handed a spinner that already has its mass, place and
// name.
void enemyController::start() {
    resetEnemy();
    if (ArenaHost* host = ArenaHost::current()) host->spinnerJoined(object());
}

void enemyController::onDestroy() {
    if (ArenaHost* host = ArenaHost::current()) host->spinnerLeft(object());
}

plat::CircleCollider* enemyController::body() {
    if (!body_) body_ = object().get<plat::CircleCollider>();
    return body_;
}

// Works from the scale, not the mass, so it must run after setScaleValue.
void enemyController::setSpeedValue() { speedValue = arena::enemySpeedFor(defalutScaleValue, minSpeed, maxSpeed); }

void enemyController::resetEnemy() {
    ArenaHost* host = ArenaHost::current();
    if (auto* shape = body()) shape->setShapeEnabled(true);
    isReadyToMove = false;
    takeLimits();
    const int startMass = plat::Random::range(0, 12);
    const plat::Vec2 spot = SpawnArea::current().randomPoint();
    setMass(startMass, MassChange::Spawn);
    object().setLocalPosition({spot.x, spot.y, 0});
    // Targets picked while fading out were chosen from the old place, so they are dropped after
    // the move.
    removeNearObj();
    object().setActive(true);
    for (plat::SceneObject* img : {spinnerImage(), headImage()})
        if (img) plat::Tween::alpha(img, 1.0f, 0.2f);
    if (host) {
        // When the host has no name to give, the previous one stays.
        if (std::optional<std::string> name = host->nextOpponentName()) playerName = *name;
        enemyRegion = host->nextOpponentLookout();
    }
    setPlayerName();
    // Targets may already be chosen during this second; only the movement waits.
    invoke("setReadyToMove", 1.0f, [this] { setReadyToMove(); });
}

void enemyController::fadeOutEnemy() {
    if (auto* shape = body()) shape->setShapeEnabled(false);
    isReadyToMove = false;
    for (plat::SceneObject* img : {spinnerImage(), headImage()})
        if (img) plat::Tween::alpha(img, 0.0f, 0.4f);
    // The 0.4 s fade is over 0.1 s before the reset, so the jump to the new place happens unseen.
    invoke("resetEnemy", 0.5f, [this] { resetEnemy(); });
}

void enemyController::removeNearObj() {
    nearEnemyObj.reset();
    nearFoodObj.reset();
}

void enemyController::scheduleTargetTimeout() {
    // A timer left from an earlier target would otherwise clear the new one too soon. The wait
    // grows as the spinner slows: 5 s at maxSpeed, 10 s at half of it.
    cancelInvoke("removeNearObj");
    invoke("removeNearObj", maxSpeed * 5.0f / speedValue, [this] { removeNearObj(); });
}

void enemyController::fixedUpdate() {
    ArenaHost* host = ArenaHost::current();
    if (!host || !host->isPlayStarted()) return;
    if (!nearEnemyObj && !nearFoodObj) {
        GetClosestObject();
        scheduleTargetTimeout();
    }
    if ((nearEnemyObj || nearFoodObj) && isReadyToMove) moveEnemyPlayer();
    windSpinDown(kSpinWindDown);
}

void enemyController::GetClosestObject() {
    plat::PhysicsWorld& world = engine().physics();
    const plat::Vec2 me = object().position().xy();
    // The cast relies on the colliders in both masks being registered with a CircleCollider as
    // owner.
    auto objectOf = [](void* owner) -> plat::SceneObject* {
        return owner ? &static_cast<plat::CircleCollider*>(owner)->object() : nullptr;
    };
    // Prey first: the nearest strictly smaller spinner in the small square.
    const float r = 1.25f * enemyRegion;
    // With enemyRegion at 10, r is 12.5 and the box takes 6.25 on each axis. The filter refuses
    // the searcher itself and equal masses: at mass 10 it accepts 9 but not 10.
    nearEnemyObj = objectOf(world.nearestInBox(
        me, {r * 0.5f, r * 0.5f}, playerMask, me, r, [&](void* owner) -> std::optional<plat::Vec2> {
            const plat::SceneObject* c = objectOf(owner);
            if (!c || c == &object() || spinnerMassOf(*c) >= mass()) return std::nullopt;
            return c->position().xy();
        }));
    if (nearEnemyObj) return;
    // Otherwise the nearest food in the large square.
    const float f = static_cast<float>(foodRegionMultiplier) * enemyRegion;
    nearFoodObj = objectOf(world.nearestInBox(me, {f * 0.5f, f * 0.5f}, foodMask, me, f,
                                              plat::CircleCollider::scenePlace, kFoodSearchStart));
}

void enemyController::moveEnemyPlayer() {
    plat::SceneObject* target = nullptr;
    if (plat::SceneObject* prey = nearEnemyObj.get()) {
        // Prey can grow after it was chosen. A hunter of mass 10 keeps after prey that has reached
        // 10 and gives up at 11, leaving the next step to search again.
        if ((prey->tag() == "Enemy" || prey->tag() == "Player") && spinnerMassOf(*prey) > mass()) {
            removeNearObj();
            return;
        }
        target = prey;
    } else {
        target = nearFoodObj.get();
    }
    if (!target) return;
    const plat::Vec2 p = object().position().xy();
    const plat::Vec2 delta = target->position().xy() - p;
    const float dist = delta.length();
    // Standing on the target gives a zero direction instead of a division by zero.
    const plat::Vec2 dir = dist <= 1e-5f ? plat::Vec2{} : delta / dist;
    const float t = std::clamp(0.5f * plat::Time::deltaTime(), 0.0f, 1.0f);
    const plat::Vec2 next = p + dir * (speedValue * t);
    if (auto* shape = body()) shape->movePosition(next);
}

void enemyController::touchingPickup(plat::SceneObject& item) {
    if (nearFoodObj.get() == &item) removeNearObj();
}

void enemyController::fight(plat::SceneObject& obj) {
    // Equal masses leave both as they are.
    dropTargets();
    // A player's piece has no enemyController, so here it only costs this opponent its targets;
    // playerController::fight settles both sides of that meeting.
    if (auto* other = obj.get<enemyController>()) eatIfHeavier(*other);
}

void enemyController::deriveFromMass(MassChange cause) {
    setPlayerMass();
    // Ordinary food stops growing an opponent's picture once it is drawn at its largest.
    if (cause != MassChange::Food || defalutScaleValue < maxScale) {
        setScaleValue();
        applyScale();
    }
    // If the scale was held above, the speed comes out the same as before, while the label still
    // shows the new mass.
    setSpeedValue();
}

}  // namespace arena
