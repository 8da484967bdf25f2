// The arena's tuning, shared by its spinners, pickups and camera. Its defaults are the shipped
// values; the match scene's layout reads it once from the scene's settings and hands it to the
// match driver, which serves it to the arena (ArenaHost::arenaSettings).
//
// The arena's size is one setting, its rectangle Min…Max where spinners and pickups are placed;
// everything else that depends on the size follows from it: the walls, where the camera's
// centre stops, where a split piece's flight stops and where scattered food stops are each the
// rectangle widened by a margin, so a larger arena moves them with it.
#pragma once

#include "platform/core/Math.h"

namespace arena {

/// A spinner kind's limits: the scale at mass 0, the drawn scale from which ordinary food no
/// longer grows its picture, and the speed limits.
struct SpinnerLimits {
    float minScale, maxScale, minSpeed, maxSpeed;
    bool operator==(const SpinnerLimits&) const = default;
};

/// The camera widens once the player's latest mass has passed `afterMass`, by `step` each
/// physics step until its orthographic size reaches `size`.
struct CameraZoom {
    int afterMass;
    float size, step;
    bool operator==(const CameraZoom&) const = default;
};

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
    /// The mass of the match's first piece when the player chose a big start.
    int bigStartMass = 25;
    /// The computer-driven spinners' limits.
    SpinnerLimits opponents{.minScale = 0.15f, .maxScale = 1.5f, .minSpeed = 1.0f, .maxSpeed = 6.0f};
    /// What a coin pays the player.
    int coinValue = 25;
    /// The range of an ordinary food item's uniform scale, drawn anew at each placement.
    plat::Vec2 foodScaleRange{0.6f, 1.1f};
    /// How the camera widens for a large spinner.
    CameraZoom zoomOut{.afterMass = 400, .size = 6.0f, .step = 0.01f};
    /// The spin speed every spinner winds back down to after a booster.
    int fidgetInitialSpeed = 200;
    /// The most food items a destroyed spinner scatters.
    int maxFoodToGenerateAtDie = 20;
    /// Counted contacts after which two of the player's pieces merge.
    int splitCombineCount = 50;
    /// Margins beyond the rectangle: the walls' inside faces, where the camera's centre stops,
    /// where a split piece's flight stops and where scattered food stops (x and y, added on
    /// each side).
    plat::Vec2 wallMargin{5.0f, 5.0f};
    plat::Vec2 cameraMargin{-1.0f, 1.5f};
    plat::Vec2 flightMargin{0.0f, 1.0f};
    plat::Vec2 scatterMargin{2.5f, 3.0f};

    /// The half-extents of each limit, around the rectangle's centre.
    plat::Vec2 wallLimit() const { return halfSize() + wallMargin; }
    plat::Vec2 cameraLimit() const { return halfSize() + cameraMargin; }
    plat::Vec2 flightLimit() const { return halfSize() + flightMargin; }
    plat::Vec2 scatterLimit() const { return halfSize() + scatterMargin; }
    /// `p` kept within `limit` of the rectangle's centre.
    plat::Vec2 within(plat::Vec2 p, plat::Vec2 limit) const {
        const plat::Vec2 c = centre();
        return {plat::clampf(p.x, c.x - limit.x, c.x + limit.x), plat::clampf(p.y, c.y - limit.y, c.y + limit.y)};
    }

    /// The rectangle's centre.
    plat::Vec2 centre() const { return (Min + Max) * 0.5f; }

    bool operator==(const ArenaSettings&) const = default;

private:
    plat::Vec2 halfSize() const { return (Max - Min) * 0.5f; }
};

}  // namespace arena
