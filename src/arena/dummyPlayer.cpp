/*
 * Covers a share of the remaining way in each step, about 0.3 at a 0.02 s step, so the ghost slows
 * down as it arrives.
 */
#include "arena/dummyPlayer.h"

#include "platform/core/Time.h"

namespace arena {

void dummyPlayer::deActive() { object().setActive(false); }

void dummyPlayer::fixedUpdate() {
    if (!isMoveToPlayer || !targetPlayer) return;
    const float t = plat::clamp01(15 * plat::Time::deltaTime());
    const plat::Vec3 q = object().position();
    const plat::Vec3 b = targetPlayer->position() + plat::Vec3{0, 0, 0.1f};
    object().setPosition(q + (b - q) * t);
}

}  // namespace arena
