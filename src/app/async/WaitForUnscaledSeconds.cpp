/*
 * Counts a wait down by each frame's unscaled duration; a negative length is raised to 0.
 */
#include "app/async/WaitForUnscaledSeconds.h"

#include <algorithm>

#include "engine/Time.h"

WaitForUnscaledSeconds::WaitForUnscaledSeconds(float seconds)
    : secondsToWait(std::max(seconds, 0.0f)) {}

bool WaitForUnscaledSeconds::keepWaiting() {
    secondsToWait -= engine::Time::unscaledDeltaTime();
    return secondsToWait > 0.0f;
}
