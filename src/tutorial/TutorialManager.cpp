#include "tutorial/TutorialManager.h"

#include "app/util/HashtableExtensions.h"
#include "data/SingleInstance.h"

using HT = HashtableExtensions;

TutorialManager& TutorialManager::instance() {
    return SingleInstance<TutorialManager>("TutorialManager");
}

void TutorialManager::LoadExternal(const core::Value& data) {
    if (data.IsNull()) {
        return;
    }
    // Both are read before either is kept, so a bad value changes nothing.
    const bool hasMode = HT::isSet(data, "mode");
    const bool hasStep = HT::isSet(data, "current_step");
    const int32_t newMode = hasMode ? HT::getInt(data, "mode") : mode;
    const int32_t newStep = hasStep ? HT::getInt(data, "current_step") : currentStep;
    mode = newMode;
    currentStep = newStep;
    if (hasStep) {
        loaded = true;
    }
}

bool TutorialManager::IsFinished() const {
    const int32_t steps = mode == MODE_ADVANCED ? advancedStepCount : beginnerStepCount;
    return currentStep < 0 || currentStep > steps;
}

void TutorialManager::SetStepCounts(int32_t beginner, int32_t advanced) {
    beginnerStepCount = beginner;
    advancedStepCount = advanced;
}
