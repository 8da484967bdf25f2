// A component is one behaviour attached to a scene object. The engine calls its life-cycle
// operations in a fixed order (see Engine.h); override the ones you need.
//
//   class Spin : public plat::Component {
//   public:
//       float speed = 90;
//       void update() override { object().rotateZ(-speed * plat::Time::deltaTime()); }
//   };
//   obj->add<Spin>()->speed = 200;
//
// Delayed calls are named per component and cancelled by name; they keep running while the
// component is disabled and die with it. Timed routines stop when it is disabled or destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Routine.h"

namespace plat {

class SceneObject;
class Engine;

/// What the renderer draws of a component: set by the components that draw, so a frame tells
/// them apart without asking every component what it is.
enum class DrawKind : std::uint8_t {
    None,
    Sprite, Label, Particles,                       // in the world
    Image, RawImage, Text, InputField, ScrollBar,   // on a canvas
};

/// Whether a component of this kind draws in the world (through the camera).
constexpr bool drawsInWorld(DrawKind kind) {
    return kind == DrawKind::Sprite || kind == DrawKind::Label || kind == DrawKind::Particles;
}

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object this component is attached to.
    SceneObject& object() const { return *object_; }
    Engine& engine() const { return *engine_; }

    bool enabled() const { return enabled_; }
    /// Enabling or disabling calls onEnable / onDisable when the object is active.
    void setEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // Life cycle. Called by the engine only; see Engine.h for the order within a frame.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// A solid contact with `other` began / persists (after the physics step).
    virtual void onCollisionEnter(SceneObject& /*other*/) {}
    virtual void onCollisionStay(SceneObject& /*other*/) {}
    /// A sensor contact with `other` began / persists.
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onTriggerStay(SceneObject& /*other*/) {}

    /// Calls `fn` once after `delay` seconds of scaled time, under `name`.
    void invoke(const std::string& name, float delay, std::function<void()> fn);
    /// Calls `fn` after `delay` seconds and then every `rate` seconds, under `name`.
    void invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    /// Cancels every pending delayed call of this component under `name`.
    void cancelInvoke(const std::string& name);
    /// Cancels every pending delayed call of this component.
    void cancelAllInvokes();
    /// True while a delayed call under `name` is pending.
    bool isInvoking(const std::string& name) const;

    /// Starts a timed routine owned by this component (runs at once up to its first wait).
    void startRoutine(Routine routine);
    /// Stops every routine of this component.
    void stopAllRoutines();

    /// For Ref<T>.
    std::shared_ptr<Component> selfPointer() { return shared_from_this(); }

    /// A readable type name for the automation console and logs (the class name by default).
    virtual const char* typeName() const { return "Component"; }
    DrawKind drawKind() const { return drawKind_; }

protected:
    Component() = default;
    explicit Component(DrawKind kind) : drawKind_(kind) {}
    /// A drawable in the world tells the engine it was switched on or off.
    void markDrawable();
    /// A drawable in the world tells the engine it changed how far it reaches.
    void markDrawableResized();

private:
    friend class SceneObject;
    friend class Engine;
    friend class WorldIndex;
    SceneObject* object_ = nullptr;
    Engine* engine_ = nullptr;  // the object's, kept here so the hot paths need no call
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyed_ = false;
    bool callsUpdate_ = true;
    bool callsFixedUpdate_ = true;
    bool callsLateUpdate_ = true;
    bool callsContacts_ = true;  // declares one of the contact handlers
    std::uint8_t listed_ = 0;    // which of the engine's call lists hold it
    DrawKind drawKind_ = DrawKind::None;
    std::uint64_t order_ = 0;    // creation order: the order the engine calls components in
    std::int32_t worldEntry_ = -1;  // a world drawable's entry in the engine's WorldIndex, or none
};

}  // namespace plat

/// Gives a component its console name: put inside the class body.
#define PLAT_COMPONENT(Name) \
    const char* typeName() const override { return #Name; }
