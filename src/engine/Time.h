#pragma once

#include <cstdint>

namespace engine {

// The frame clock as game code reads it (all values come from Runtime::Get(); nothing reads
// the wall clock). Inside FixedUpdate and the physics step, deltaTime() is the fixed step and
// time() the fixed-step time.
class Time {
public:
    // Scaled seconds of this frame (clamped to maximumDeltaTime before scaling).
    static float deltaTime();
    // Seconds of this frame before scaling (clamped to maximumDeltaTime).
    static float unscaledDeltaTime();
    // Scaled seconds since start-up, at the start of this frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    // Real seconds since start-up as the runtime's clock counts them (never clamped).
    static float realtimeSinceStartup();
    static float fixedTime();
    // Frames begun since start-up (1 during the first frame).
    static int32_t frameCount();
    static bool inFixedTimeStep();

    static float timeScale();
    // Negative values are refused (logged) and leave the scale as it was.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    // Must be positive; 0.02 by default.
    static void SetFixedDeltaTime(float seconds);
    // Longest frame delta the simulation accepts (1/3 s by default); a longer frame counts as
    // this much.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
