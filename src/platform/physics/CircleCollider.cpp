#include "platform/physics/CircleCollider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace plat {

CircleCollider::CircleCollider(float radius, BodyKind kind, bool sensor)
    : radius_(radius), kind_(kind), sensor_(sensor) {}

float CircleCollider::worldRadius() const {
    return std::max(0.001f, radius_ * std::fabs(object().lossyScale().x));
}

void CircleCollider::createBody() {
    PhysicsWorld& world = engine().physics();
    CircleDef def;
    def.position = object().position().xy();
    def.radius = worldRadius();
    def.kind = kind_;
    def.sensor = sensor_;
    def.layer = object().layer();
    def.owner = this;
    body_ = world.createCircle(def);
    syncedPosition_ = def.position;
    syncedRadius_ = def.radius;
    syncedLayer_ = def.layer;
    world.setShapeEnabled(body_, shapeEnabled_);
}

void CircleCollider::awake() {
    createBody();
    engine().registerCollider(this);
    object().addCollider(this);
    registered_ = true;
    engine().physics().setBodyEnabled(body_, false);
}

void CircleCollider::onEnable() {
    PhysicsWorld& world = engine().physics();
    if (!world.valid(body_)) return;
    const Vec2 p = object().position().xy();
    world.teleport(body_, p);
    syncedPosition_ = p;
    world.setBodyEnabled(body_, true);
}

void CircleCollider::onDisable() {
    if (engine().physics().valid(body_)) engine().physics().setBodyEnabled(body_, false);
}

void CircleCollider::onDestroy() {
    if (registered_) {
        engine().unregisterCollider(this);
        object().removeCollider(this);
    }
    registered_ = false;
    syncQueued_ = false;
    engine().physics().destroy(body_);
    body_ = {};
}

void CircleCollider::movePosition(Vec2 world) {
    if (engine().physics().valid(body_)) engine().physics().moveTo(body_, world);
}

void CircleCollider::setShapeEnabled(bool enabled) {
    shapeEnabled_ = enabled;
    if (engine().physics().valid(body_)) engine().physics().setShapeEnabled(body_, enabled);
}

std::optional<Vec2> CircleCollider::scenePlace(void* owner) {
    if (owner == nullptr) return std::nullopt;
    return static_cast<CircleCollider*>(owner)->object().position().xy();
}

Vec2 CircleCollider::bodyPosition() const {
    return engine().physics().valid(body_) ? engine().physics().position(body_) : object().position().xy();
}

void CircleCollider::setRadius(float r) {
    radius_ = r;
    placementChanged();
}

void CircleCollider::setSyncTolerance(float units) {
    syncTolerance_ = std::max(0.0f, units);
    placementChanged();  // once the tolerance is gone the body is placed exactly
}

bool CircleCollider::withinTolerance(Vec2 p) const {
    return p == syncedPosition_ || (syncTolerance_ > 0 && (p - syncedPosition_).length() <= syncTolerance_);
}

void CircleCollider::placementChanged() {
    if (syncQueued_ || !registered_ || writingBack_) return;
    // A change that leaves the body as it is (a turn, a glide step within the tolerance) needs
    // no sync: seen here, while the object is at hand, instead of once more before the step.
    // Every caller has finished its change by now.
    if (isActiveAndEnabled() && withinTolerance(object().position().xy()) && worldRadius() == syncedRadius_ &&
        object().layer() == syncedLayer_)
        return;
    syncQueued_ = true;
    engine().queueColliderSync(this);
}

void CircleCollider::syncBeforeStep() {
    syncQueued_ = false;
    if (!isActiveAndEnabled()) return;  // onEnable places it when it is shown again
    PhysicsWorld& world = engine().physics();
    const Vec2 p = object().position().xy();
    if (!withinTolerance(p)) {
        world.teleport(body_, p);
        syncedPosition_ = p;
    }
    const float r = worldRadius();
    if (r != syncedRadius_) {
        world.setRadius(body_, r);
        syncedRadius_ = r;
    }
    if (object().layer() != syncedLayer_) {
        world.setLayer(body_, object().layer());
        syncedLayer_ = object().layer();
    }
}

void CircleCollider::syncAfterStep() {
    if (kind_ == BodyKind::Static || !isActiveAndEnabled()) return;
    const Vec2 p = engine().physics().position(body_);
    if (p == syncedPosition_) return;
    const Vec3 old = object().position();
    // Writing the body's place back is no move for the body to follow.
    writingBack_ = true;
    object().setPosition({p.x, p.y, old.z});
    writingBack_ = false;
    // Keep what the transform really holds, so rounding in the parent's inverse is not taken
    // for a jump made by game code.
    syncedPosition_ = object().position().xy();
}

bool CircleCollider::readyForContact() const {
    // Only a jump invalidates the step's contacts; a piece that grows or turns keeps them.
    return isActiveAndEnabled() && shapeEnabled_ && withinTolerance(object().position().xy());
}

}  // namespace plat
