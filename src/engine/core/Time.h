#pragma once
// Frame time of the running engine. Game time stops with time scale 0; unscaled and real
// time do not. Inside a physics step deltaTime reads the fixed step.
#include <cstdint>

namespace zelvo::engine {

struct TimeState {
    double time = 0.0;       // scaled game time at the start of this frame
    double fixedTime = 0.0;  // game time of the current physics step
    double unscaledTime = 0.0;
    double realtime = 0.0;  // real time since start (virtual in headless runs)
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    // The share of a physics step owed after this frame's steps: drawing interpolates the
    // stepped poses by it.
    float stepFraction = 0.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace zelvo::engine
