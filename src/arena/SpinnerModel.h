// The numbers every spinner shares: the five-band size curve, the movement speeds and how much
// food a destroyed spinner scatters (the boosters' spin is in BoosterKinds.h). Pure functions,
// so both spinner kinds and the tests use the very same arithmetic.
#pragma once

namespace arena {

/// Drawn scale for a mass: five bands whose slope per unit of mass is inc, inc/3, inc/5, inc/7
/// and inc/9, starting at `minScale` for mass 0 and cut to `maxScaleValue`.
float sizeCurve(int mass, float inc, float minScale, float maxScaleValue);

/// A player piece's speed in world units per physics step: 0.08 falling by 0.02 every 200
/// mass, never below 0.01.
float playerSpeedFor(int mass);

/// A computer-driven spinner's speed (units: twice its world units per second):
/// maxSpeed − 3·scale, kept within [minSpeed, maxSpeed].
float enemySpeedFor(float scale, float minSpeed, float maxSpeed);

/// How many food items a spinner drawn at x-scale `drawnScale` scatters when destroyed.
int foodToScatter(float drawnScale, int maxFoodToGenerateAtDie);

}  // namespace arena
