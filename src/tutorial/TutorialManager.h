#pragma once

#include <cstdint>

#include "core/Value.h"

// The player's progress through the tutorial, as the start-up download reports it
// ({"mode", "current_step"}). The step scripts and their screens come with the tutorial itself;
// until then this holds the progress, the number of steps of each mode and the answers other
// tables need. A single instance, created on first use and reset with core::Statics.
class TutorialManager {
public:
    static constexpr int32_t MODE_BEGINNER = 1;
    static constexpr int32_t MODE_ADVANCED = 2;

    static TutorialManager& instance();

    // Null does nothing. Otherwise reads "mode" and "current_step" (texts parsed as integers,
    // each only when present) and marks the progress as loaded when "current_step" is there. A
    // value that does not parse raises FormatException before anything changes.
    void LoadExternal(const core::Value& data);

    // A step script is running. There are none yet.
    bool IsActive() const { return false; }
    // The current step is below 0 or beyond the step count of the current mode (the advanced
    // list in mode 2, the beginner list otherwise).
    bool IsFinished() const;

    bool IsLoaded() const { return loaded; }
    int32_t GetMode() const { return mode; }
    int32_t GetCurrentStep() const { return currentStep; }

    // The step counts of the two lists (the tutorial's scripts set them).
    void SetStepCounts(int32_t beginner, int32_t advanced);

    int32_t mode = MODE_BEGINNER;
    int32_t currentStep = 0;
    bool loaded = false;
    int32_t beginnerStepCount = 0;
    int32_t advancedStepCount = 0;
};
