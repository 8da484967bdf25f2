/*
 * Forwards a component's on/off switch, delayed calls and routines to the engine, which must
 * already be set because engine() dereferences it unchecked. Calls and routines are filed in the
 * scheduler under this component, so the same name on two components does not clash.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/internal/Scheduler.h"
#include "platform/core/SceneObject.h"

namespace plat {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (drawsInWorld(drawKind_)) markDrawable();
    // On a hidden object just the flag changes; onEnable and onDisable do not run now.
    if (object_ && object_->activeInHierarchy()) engine().componentEnabledChanged(this, enabled);
}

void Component::markDrawable() {
    if (object_) object_->markDrawables();
}

void Component::markDrawableResized() {
    if (object_) object_->markDrawablesResized();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::invoke(const std::string& name, float delay, std::function<void()> fn) {
    // The due time is fixed here on the scaled clock: delay 2 at time 10 gives 12. The -1 stands
    // for no repeat.
    engine().scheduler().invoke(this, name, engine().clock().time + delay, -1.0f, std::move(fn));
}

void Component::invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    // A negative rate becomes 0, so it cannot be mistaken for invoke's -1.
    engine().scheduler().invoke(this, name, engine().clock().time + delay, rate < 0 ? 0.0f : rate, std::move(fn));
}

void Component::cancelInvoke(const std::string& name) { engine().scheduler().cancel(this, name); }

void Component::cancelAllInvokes() { engine().scheduler().cancelAll(this); }

bool Component::isInvoking(const std::string& name) const { return engine().scheduler().pending(this, name); }

void Component::startRoutine(Routine routine) {
    // A routine needs an active, enabled component, as it would be stopped at once otherwise.
    if (!isActiveAndEnabled()) return;
    engine().scheduler().start(this, std::move(routine), engine().clock().time);
}

void Component::stopAllRoutines() { engine().scheduler().stopRoutines(this); }

}  // namespace plat
