// Frame time. Headless runs use a virtual clock: a fixed frame time, real time advancing with it.
#pragma once

namespace hv {

class Time {
public:
    static float deltaTime();          // scaled and capped; fixedDeltaTime inside fixed steps
    static float unscaledDeltaTime();
    static float time();               // game time since start (scaled)
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);
    static float fixedTime();
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float dt);
    static int frameCount();
    static float timeScale();
    static void setTimeScale(float s);
    static bool inFixedTimeStep();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

namespace detail {
struct TimeState {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f, timeScale = 1.0f;
    int frameCount = 0;
    bool inFixed = false;
};
TimeState& timeState();
}  // namespace detail

}  // namespace hv
