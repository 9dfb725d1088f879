#pragma once

#include "engine/Routine.h"

// A wait in real time for routines: it runs down by the unscaled duration of each frame, so it
// ends even while the game's time scale is 0.
//
//   co_await WaitForUnscaledSeconds(5.0f);
class WaitForUnscaledSeconds : public engine::CustomYieldInstruction {
public:
    explicit WaitForUnscaledSeconds(float seconds);

    // Asked once per frame, first in the frame after the routine yielded the wait; a wait of 0
    // seconds therefore ends at its first check.
    bool keepWaiting() override;

    // The real time still to wait.
    float secondsToWait;
};
