// Tweens: move, scale, fade or drive a value over time, from or to a target, with a delay, an
// ease, a loop, optionally on unscaled time, with update and on-complete calls.
//
//   plat::Tween::moveLocalY(panel, -1000, 0.5f).from().ease(plat::Ease::Spring);
//   plat::Tween::scale(button, {1, 1, 1}, 0.4f).from({0, 0, 0}).delay(0.3f).ease(plat::Ease::Spring);
//   plat::Tween::value(0, 1, 5).unscaled().onUpdate([](float v) { ... }).onComplete([] { ... });
//   plat::Tween::stopAll(panel);
//
// A tween on an object stops when the object is destroyed. Scaled tweens stand still while the
// time scale is 0; unscaled ones keep running.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Math.h"

namespace plat {

class SceneObject;

enum class Ease {
    Linear, Spring, EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInSine, EaseOutSine, EaseInOutSine, EaseInExpo, EaseOutExpo, EaseOutBounce, EaseOutElastic, Punch
};
enum class LoopType { None, Loop, PingPong };

/// Maps t in [0, 1] to the eased progress (0 at 0 and 1 at 1; spring and back curves overshoot).
float evaluateEase(Ease ease, float t);

/// A handle to one running tween; its setters configure it before it starts moving (they may
/// be chained right after creation). Invalid handles ignore every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}
    TweenHandle& delay(float seconds);
    TweenHandle& ease(Ease e);
    /// Repeats: `count` < 0 forever (default when a loop type is set), else that many legs.
    TweenHandle& loop(LoopType type, int count = -1);
    /// Runs on unscaled time.
    TweenHandle& unscaled(bool on = true);
    /// Treats the given target as the start and the current value as the end.
    TweenHandle& from();
    /// Sets an explicit start value (vector tweens).
    TweenHandle& from(Vec3 start);
    /// Moves in world space instead of local space (move tweens).
    TweenHandle& world(bool on = true);
    TweenHandle& onUpdate(std::function<void(float)> fn);
    TweenHandle& onComplete(std::function<void()> fn);
    bool running() const;
    void stop();
    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

/// Static front door to the current engine's tween system.
class Tween {
public:
    static TweenHandle move(SceneObject* obj, Vec3 to, float seconds);
    static TweenHandle moveLocalX(SceneObject* obj, float to, float seconds);
    static TweenHandle moveLocalY(SceneObject* obj, float to, float seconds);
    static TweenHandle scale(SceneObject* obj, Vec3 to, float seconds);
    static TweenHandle rotateZ(SceneObject* obj, float toDegrees, float seconds);
    /// Fades the alpha of the object's colour-bearing components (sprite, image, text).
    static TweenHandle alpha(SceneObject* obj, float to, float seconds);
    static TweenHandle color(SceneObject* obj, Color to, float seconds);
    /// Drives a value from `from` to `to`; onUpdate gets each value.
    static TweenHandle value(float from, float to, float seconds);
    /// Stops every tween of the object (no on-complete calls).
    static void stopAll(SceneObject* obj);
    /// True while the object has a running tween.
    static bool isTweening(SceneObject* obj);
};

/// The engine's tween runner.
class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    /// Advances every tween; called once a frame by the engine.
    void update(float scaledDelta, float unscaledDelta);
    /// Forgets the tweens of an object being destroyed.
    void objectDestroyed(SceneObject* obj);
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Impl* impl_;
};

}  // namespace plat
