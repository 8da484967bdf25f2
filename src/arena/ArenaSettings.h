// The arena's tuning, shared by its spinners, pickups and camera. Its defaults are the shipped
// values; the match scene's layout reads it once from the scene's settings and hands it to the
// match driver, which serves it to the arena (ArenaHost::arenaSettings).
//
// The limits that keep things over the arena follow from its rectangle Min…Max: each is the
// rectangle widened by a margin, so a larger arena moves them with it.
#pragma once

#include "platform/core/Math.h"

namespace arena {

struct ArenaSettings {
    /// The rectangle where spinners and pickups are placed.
    plat::Vec2 Min{-25, -25};
    plat::Vec2 Max{25, 25};
    /// The size curve: slope per unit of mass and the largest scale.
    float scaleIncrementValue = 0.01f;
    float maxScaleValue = 2.5f;
    /// The player's pieces: the scale at mass 0 and the top speed.
    float playerMinScale = 0.3f;
    float playerMaxSpeed = 0.08f;
    /// The spin speed every spinner winds back down to after a booster.
    int fidgetInitialSpeed = 200;
    /// The most food items a destroyed spinner scatters.
    int maxFoodToGenerateAtDie = 20;
    /// Counted contacts after which two of the player's pieces merge.
    int splitCombineCount = 50;
    /// Margins beyond the rectangle: where the camera's centre stops, where a split piece's
    /// flight stops and where scattered food stops (x and y, added on each side).
    plat::Vec2 cameraMargin{-1.0f, 1.5f};
    plat::Vec2 flightMargin{0.0f, 1.0f};
    plat::Vec2 scatterMargin{2.5f, 3.0f};

    /// The half-extents of each limit, around the rectangle's centre.
    plat::Vec2 cameraLimit() const { return halfSize() + cameraMargin; }
    plat::Vec2 flightLimit() const { return halfSize() + flightMargin; }
    plat::Vec2 scatterLimit() const { return halfSize() + scatterMargin; }
    /// `p` kept within `limit` of the rectangle's centre.
    plat::Vec2 within(plat::Vec2 p, plat::Vec2 limit) const {
        const plat::Vec2 c = (Min + Max) * 0.5f;
        return {plat::clampf(p.x, c.x - limit.x, c.x + limit.x), plat::clampf(p.y, c.y - limit.y, c.y + limit.y)};
    }

    bool operator==(const ArenaSettings&) const = default;

private:
    plat::Vec2 halfSize() const { return (Max - Min) * 0.5f; }
};

}  // namespace arena
