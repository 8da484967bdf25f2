/*
 * Derives scale, speed and scatter count from the arguments alone, keeping no state.
 */
#include "arena/SpinnerModel.h"

#include <algorithm>

namespace arena {

float sizeCurve(int mass, float inc, float minScale, float maxScaleValue) {
    // Each term forms inc·(m − k) first and divides afterwards, in single precision.
    const float m = static_cast<float>(mass);
    float s;
    // Each band adds the full growth of those below it, so the curve has no jumps: with inc 0.01
    // and minScale 0.3, mass 80 gives 0.3 + 0.5 + 0.1 = 0.9.
    if (mass < 50) {
        s = minScale + inc * m;
    } else if (mass < 100) {
        s = minScale + inc * 50.0f + inc * (m - 50.0f) / 3.0f;
    } else if (mass < 200) {
        s = minScale + inc * 50.0f + inc * 50.0f / 3.0f + inc * (m - 100.0f) / 5.0f;
    } else if (mass < 300) {
        s = minScale + inc * 50.0f + inc * 50.0f / 3.0f + inc * 100.0f / 5.0f + inc * (m - 200.0f) / 7.0f;
    } else {
        s = minScale + inc * 50.0f + inc * 50.0f / 3.0f + inc * 100.0f / 5.0f + inc * 100.0f / 7.0f +
            inc * (m - 300.0f) / 9.0f;
    }
    return s > maxScaleValue ? maxScaleValue : s;
}

float playerSpeedFor(int mass) {
    // Whole-number division lowers the speed in steps: 399 still gives 0.06, and 800 comes to
    // about 0 and is raised to 0.01.
    const int q = mass / 200;
    float v = static_cast<float>(q) * -0.02f + 0.08f;
    if (v > 0.08f) v = 0.08f;
    if (v < 0.01f) v = 0.01f;
    return v;
}

float enemySpeedFor(float scale, float minSpeed, float maxSpeed) {
    return std::clamp(maxSpeed - 3.0f * scale, minSpeed, maxSpeed);
}

int foodToScatter(float drawnScale, int maxFoodToGenerateAtDie) {
    // With a limit of 20, scale 0.1 gives 10, while 0.3 gives 30 and is cut to 20.
    int count = static_cast<int>(drawnScale * 5.0f * static_cast<float>(maxFoodToGenerateAtDie));
    if (count > maxFoodToGenerateAtDie) count = maxFoodToGenerateAtDie;
    return count > 0 ? count : 0;
}

}  // namespace arena
