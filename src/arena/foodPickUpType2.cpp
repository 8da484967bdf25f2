#include "arena/foodPickUpType2.h"

#include <cmath>

#include "platform/physics/CircleCollider.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace arena {

void foodPickUpType2::setPosition(plat::SceneObject& Obj) {
    cancelInvoke("enableCollistion");
    object().setLocalScale(plat::Random::range(0.5f, 0.9f));
    if (auto* shape = object().get<plat::CircleCollider>()) {
        shape->setShapeEnabled(false);
        shape->setSyncTolerance(kGlideSyncTolerance);
    }
    const plat::Vec3 r = plat::Random::insideUnitSphere();
    const plat::Vec3 p = Obj.position();
    object().setPosition(p);
    targetPos = {plat::clampf(p.x + 5 * r.x, -limits.x, limits.x), plat::clampf(p.y + 5 * r.y, -limits.y, limits.y),
                 p.z + 0.1f};
    targetLocal_ = object().localPositionFor(targetPos);
    gliding_ = true;
    setEnabled(true);
    invoke("enableCollistion", kUneatableSeconds, [this] { enableCollistion(); });
}

void foodPickUpType2::enableCollistion() {
    if (auto* shape = object().get<plat::CircleCollider>()) shape->setShapeEnabled(true);
}

void foodPickUpType2::fixedUpdate() {
    if (!gliding_) return;  // arrived: nothing moves any more
    // The glide runs in the parent's space (the pool's container, which stays put), where a
    // share of the way is the same share as in the world, without converting every step.
    const plat::Vec3 q = object().localPosition();
    const plat::Vec3 d = targetLocal_ - q;
    if (q == targetLocal_ || std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) < kArrivedWithin) {
        object().setPosition(targetPos);  // the glide ends on its target
        gliding_ = false;
        if (auto* shape = object().get<plat::CircleCollider>()) shape->setSyncTolerance(0);
        setEnabled(false);  // nothing to do until it glides again: out of the step's way
        return;
    }
    const float t = plat::clamp01(2 * plat::Time::deltaTime());
    object().setLocalPosition(q + d * t);
}

}  // namespace arena
