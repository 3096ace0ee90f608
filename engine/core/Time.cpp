/*
 * Gives access to one shared TimeState, created on first use through timeState(). The getters only
 * read it and nothing here advances a clock, so code that runs the frames has to write the new
 * values before others read them.
 */
#include "core/Time.h"

#include "platform/Application.h"

namespace hv {

detail::TimeState& detail::timeState() {
    static TimeState s;
    return s;
}

using detail::timeState;
// Code called in a fixed step gets the step length, so the same movement code works in both
// phases.
float Time::deltaTime() { return timeState().inFixed ? timeState().fixedDeltaTime : timeState().deltaTime; }
float Time::unscaledDeltaTime() { return timeState().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(timeState().inFixed ? timeState().fixedTime : timeState().time); }
// Unlike time(), this does not switch to fixedTime inside a fixed step.
double Time::timeAsDouble() { return timeState().time; }
float Time::unscaledTime() { return static_cast<float>(timeState().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(timeState().realtime); }
double Time::realtimeSinceStartupAsDouble() { return timeState().realtime; }
float Time::fixedDeltaTime() { return timeState().fixedDeltaTime; }
void Time::setFixedDeltaTime(float dt) {
    // A step of 0.0001 or less is ignored and the old one stays.
    if (dt > 0.0001f) timeState().fixedDeltaTime = dt;
}
float Time::fixedTime() { return static_cast<float>(timeState().fixedTime); }
float Time::maximumDeltaTime() { return timeState().maximumDeltaTime; }
void Time::setMaximumDeltaTime(float dt) {
    if (dt > 0.0f) timeState().maximumDeltaTime = dt;
}
int Time::frameCount() { return timeState().frameCount; }
float Time::timeScale() { return timeState().timeScale; }
void Time::setTimeScale(float s) { timeState().timeScale = s < 0.0f ? 0.0f : s; }
bool Time::inFixedTimeStep() { return timeState().inFixed; }
int Time::targetFrameRate() { return Application::targetFrameRate(); }
void Time::setTargetFrameRate(int fps) { Application::setTargetFrameRate(fps); }

}  // namespace hv
