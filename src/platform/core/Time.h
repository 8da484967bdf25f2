// Game time as components see it. Scaled time (time, deltaTime) stops when the time scale is 0
// and while the engine holds time (Engine::holdTime); unscaled time keeps running. timeScale is
// the game's own setting and reads the same while time is held. Inside a physics step deltaTime is the step's length (0.02 s).
#pragma once

#include <cstdint>

namespace plat {

struct Clock {
    double time = 0;               // scaled game time, seconds
    double unscaledTime = 0;
    double fixedTime = 0;          // scaled time of the last physics step
    float deltaTime = 0;           // scaled length of this frame (or of the step, inside fixed updates)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;
    std::int64_t stepCount = 0;    // physics steps run so far
    bool inFixedStep = false;
};

/// Static front door to the current engine's clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::int64_t frameCount();
};

}  // namespace plat
