// A circle in the physics world that follows its scene object: a solid body (spinners), a
// sensor (pickups), or a static one. The world radius is `radius` times the object's x scale.
//
//   auto* body = spinner->add<plat::CircleCollider>(0.5f, plat::BodyKind::Dynamic, false);
//   body->movePosition(target);   // velocity that reaches `target` in one step
//
// Game code that sets the object's position moves the body there at the next step (a jump);
// movePosition drives it so that solid bodies still push each other.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace plat {

class CircleCollider : public Component {
public:
    PLAT_COMPONENT(CircleCollider)
    CircleCollider(float radius, BodyKind kind, bool sensor);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// Drives the body to a world position during the next physics step.
    void movePosition(Vec2 world);
    /// Switches the contact shape off or on (off: no contacts and not found by queries).
    void setShapeEnabled(bool enabled);
    bool shapeEnabled() const { return shapeEnabled_; }
    float radius() const { return radius_; }
    void setRadius(float r);
    /// How far the object may move before its body is placed anew (0, the default: any move).
    /// For things that glide in small steps, where the physics need not follow every one.
    void setSyncTolerance(float units);
    bool isSensor() const { return sensor_; }
    BodyKind kind() const { return kind_; }
    /// The body's position in the physics world (what the step computed).
    Vec2 bodyPosition() const;
    /// For physics searches: where the collider that owns a found body stands in the scene.
    static std::optional<Vec2> scenePlace(void* owner);

    // Engine use.
    /// Something that places the body changed: sync it before the next step (once).
    void placementChanged();
    void syncBeforeStep();
    void syncAfterStep();
    /// Live, shown, not moved by game code since the step (beyond the sync tolerance):
    /// contacts for it still hold.
    bool readyForContact() const;

private:
    void createBody();
    float worldRadius() const;
    bool withinTolerance(Vec2 p) const;

    float radius_;
    BodyKind kind_;
    bool sensor_;
    bool shapeEnabled_ = true;
    BodyHandle body_{};
    Vec2 syncedPosition_{};
    float syncedRadius_ = -1;
    int syncedLayer_ = -1;
    bool registered_ = false;
    bool syncQueued_ = false;
    bool writingBack_ = false;
    float syncTolerance_ = 0;
};

}  // namespace plat
