// The match scene's tuning that the match driver keeps: the arena's settings, which it serves to
// the arena, and the rules of its own. Defaults are the shipped values; the match scene's
// layout reads them once from the scene's settings.
#pragma once

#include "arena/ArenaSettings.h"
#include "platform/physics/PhysicsLayers.h"

namespace match {

struct MatchSettings : arena::ArenaSettings {
    /// The least mass a piece needs for a split.
    int splitActiveCount = 40;
    /// The camera's orthographic size at the start of a match.
    float cameraStartSize = 5.0f;
    /// The spinners a placed spinner must not overlap.
    plat::LayerMask otherPlayerMask = 0;

    bool operator==(const MatchSettings&) const = default;
};

}  // namespace match
