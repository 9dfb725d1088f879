/*
 * Gives access to the clock values that Runtime advances, keeping no state of its own. During a
 * fixed step, time() and deltaTime() switch to the fixed clock, so the same code can run in
 * FixedUpdate and Update; the other getters return their field unchanged. The setters log a bad
 * value and keep the old one.
 */
#include "engine/Time.h"

#include <cmath>

#include "core/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
const Runtime::TimeState& State() {
    return Runtime::Get().time();
}
}  // namespace

float Time::deltaTime() {
    const auto& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::time() {
    const auto& t = State();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtime);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
int32_t Time::frameCount() {
    return State().frameCount;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}

float Time::timeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    // The negated comparison catches NaN too. Zero is allowed: game time stands still while
    // unscaled time goes on.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        core::Log::Error("engine", "the time scale must be a finite number >= 0");
        return;
    }
    Runtime::Get().time().timeScale = scale;
}

float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // A zero step would never drain the accumulator, so RunFixedSteps would run to its step limit
    // each frame.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        core::Log::Error("engine", "the fixed time step must be positive");
        return;
    }
    Runtime::Get().time().fixedDeltaTime = seconds;
}

float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        core::Log::Error("engine", "the maximum frame time must be positive");
        return;
    }
    Runtime::Get().time().maximumDeltaTime = seconds;
}

}  // namespace engine
