#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"

// Frames per second from the mean of the last five frame times, refreshed every refreshRate
// seconds. Frame times are real (unscaled), so a paused game still reports its frame rate.
class FpsCounter : public engine::Behaviour {
public:
    static constexpr int32_t kSamples = 5;

    float refreshRate = 0.5f;
    std::vector<float> lastTimes;
    int32_t currentIndex = 0;
    float refreshCounter = 0.0f;
    float fps = 0.0f;

    void Start() override;
    void Update() override;

    float GetFPS() const { return fps; }
    // Rounded to the nearest integer, halves to even.
    int32_t GetRoundedFPS() const;
};
