#include "util/loopRotate.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace util {

namespace {
// Keeps an ever-growing angle small so it does not lose precision over a long session.
float wrapDegrees(float a) { return std::fmod(a, 360.0f); }
}  // namespace

void loopRotate::update() {
    const float dt = plat::Time::deltaTime();
    const plat::Vec3 e = object().localEuler();
    object().setLocalEuler({e.x, wrapDegrees(e.y + speed * static_cast<float>(directionY) * dt),
                            wrapDegrees(e.z - speed * dt)});
}

}  // namespace util
