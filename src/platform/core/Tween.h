// Tweens: move, scale, fade or drive a value over time, from or to a target, with a delay, an
// ease, a loop, optionally on unscaled time, with update and on-complete calls.
//
//   plat::Tween::moveLocalY(panel, -1000, 0.5f).from().ease(plat::Ease::Spring);
//   plat::Tween::scale(button, {1, 1, 1}, 0.4f).from({0, 0, 0}).delay(0.3f).ease(plat::Ease::Spring);
//   plat::Tween::value(0, 1, 5).unscaled().onUpdate([](float v) { ... }).onComplete([] { ... });
//   plat::Tween::stopAll(panel);
//
// A tween starts in the tween phase of the frame it was made in. Start values are read when it
// starts moving (after its delay); with from() the object then jumps to the given target and
// moves back to where it was. The last frame puts the value exactly on its end (ping-pong tweens
// with an even leg count end where they began; punch ends where it began).
// A tween on an object stops when the object is destroyed. Scaled tweens stand still while the
// time scale is 0; unscaled ones keep running.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"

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
    /// Waits this long (on the tween's own time base) before it starts moving.
    TweenHandle& delay(float seconds);
    /// Chooses the ease curve (linear by default).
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
    /// Called every frame the tween moves: value tweens get the driven value, the others the
    /// eased progress (0 at the start value, 1 at the target).
    TweenHandle& onUpdate(std::function<void(float)> fn);
    /// Called once when a finite tween reaches its end (never when it is stopped).
    TweenHandle& onComplete(std::function<void()> fn);
    /// True until the tween finishes or is stopped (the delay counts as running).
    bool running() const;
    /// Stops the tween where it is, without its on-complete call.
    void stop();
    /// 0 for a handle that refers to no tween.
    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

/// Static front door to the current engine's tween system.
class Tween {
public:
    /// Moves the object's local position (world position with .world()) to `to`.
    static TweenHandle move(SceneObject* obj, Vec3 to, float seconds);
    /// Moves only the x (or y) coordinate of the local position; the others stay free.
    static TweenHandle moveLocalX(SceneObject* obj, float to, float seconds);
    static TweenHandle moveLocalY(SceneObject* obj, float to, float seconds);
    /// Scales the object's local scale to `to`.
    static TweenHandle scale(SceneObject* obj, Vec3 to, float seconds);
    /// Turns the local rotation about z (world rotation with .world()) to `toDegrees`.
    static TweenHandle rotateZ(SceneObject* obj, float toDegrees, float seconds);
    /// Fades the alpha of the object's colour-bearing components (sprite, image, text).
    static TweenHandle alpha(SceneObject* obj, float to, float seconds);
    /// Tints the object's colour-bearing components to `to`.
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
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    /// Advances every tween; called once a frame by the engine.
    void update(float scaledDelta, float unscaledDelta);
    /// Forgets the tweens of an object being destroyed.
    void objectDestroyed(SceneObject* obj);
    /// Number of tweens still running (waiting out their delay included).
    std::size_t activeCount() const;
    struct Impl;
    /// The records behind the handles (for the front door in Tween.cpp).
    Impl& impl() { return *impl_; }

private:
    Impl* impl_;
};

}  // namespace plat
