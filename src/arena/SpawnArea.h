// The spawn rectangle of the arena's pickups and the search for a free spot inside it.
//
//   const SpawnArea area = SpawnArea::current();   // the arena's Min/Max
//   plat::Vec2 p = area.randomPoint();                            // anywhere, nothing checked
//   plat::Vec2 q = area.freeSpot(ristrictMask, warned);           // clear of the masked bodies
//
// The free-spot search draws points until the 3 × 3 box around one overlaps no body of the mask.
// It is bounded: after kMaxDraws failed draws it keeps the last draw anyway (a crowded arena
// gets an item on top of a spinner rather than a frozen frame) and logs a warning, once for each
// caller's `warned` flag, so a crowded match does not flood the log.
#pragma once

#include "arena/ArenaSettings.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"

namespace arena {

struct SpawnArea {
    /// Draws a free spot may take before the last one is kept anyway.
    static constexpr int kMaxDraws = 100;
    /// Half the side of the box that must stay clear around a new spot.
    static constexpr float kClearHalfSize = 1.5f;

    plat::Vec2 min = ArenaSettings{}.Min;
    plat::Vec2 max = ArenaSettings{}.Max;

    /// The arena's rectangle (the arena's default one outside a match).
    static SpawnArea current();
    /// A point with x drawn from [min.x, max.x], then y from [min.y, max.y] (both ends included).
    plat::Vec2 randomPoint() const;
    /// A point whose clear box overlaps no body of `mask`, or the last of kMaxDraws draws; logs
    /// one warning when that happens while `warned` is false, and sets it.
    plat::Vec2 freeSpot(plat::LayerMask mask, bool& warned) const;
    /// Whether the clear box around `p` overlaps no body of `mask`.
    static bool isFree(plat::Vec2 p, plat::LayerMask mask);
    /// Whether the box of half side `half` around `p` overlaps no body of `mask`.
    static bool isClear(plat::Vec2 p, float half, plat::LayerMask mask);

    /// Half the side of the square that must stay clear around a placed spinner.
    static constexpr float kSpinnerClearHalfSize = 10.0f;
    /// A spot for the player's spinner: draws until the 20 × 20 square around a point overlaps no
    /// body of `mask`, or keeps the point once `repeatCount` has reached kMaxDraws; every failed
    /// draw before that adds 1 to `repeatCount` (the caller decides when it starts again at 0).
    plat::Vec2 spinnerSpot(plat::LayerMask mask, int& repeatCount) const;
};

}  // namespace arena
