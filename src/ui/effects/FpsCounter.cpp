/*
 * Stores each frame time in a ring buffer and recomputes the rate only when the refresh interval
 * has passed.
 */
#include "ui/effects/FpsCounter.h"

#include "core/Mathf.h"
#include "engine/Time.h"

void FpsCounter::Start() {
    lastTimes.assign(kSamples, 0.0f);
    currentIndex = 0;
}

void FpsCounter::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // Guards the indexed write below if the public buffer is not at its full size.
    if (lastTimes.size() != static_cast<std::size_t>(kSamples))
        lastTimes.assign(kSamples, 0.0f);
    lastTimes[static_cast<std::size_t>(currentIndex)] = dt;
    currentIndex = (currentIndex + 1) % kSamples;
    if (refreshCounter < refreshRate) {
        refreshCounter += dt;
        return;
    }
    float sum = 0.0f;
    for (float t : lastTimes)
        sum += t;
    // Five frames of 0.02 s give a mean of 0.02 and 50 fps; a mean of 0 reports 0 instead of
    // dividing by it.
    const float mean = sum / static_cast<float>(kSamples);
    fps = mean > 0.0f ? 1.0f / mean : 0.0f;
    refreshCounter = 0.0f;
}

int32_t FpsCounter::GetRoundedFPS() const {
    return core::Mathf::RoundToInt(fps);
}
