/*
 * Writes the rounded FPS whenever refreshCounter has reached the period, and otherwise adds the
 * frame's time to it.
 */
#include "ui/effects/ShowFPS.h"

#include <string>

#include "engine/Time.h"

void ShowFPS::Start() {
    counter_ = GetComponent<FpsCounter>();
}

void ShowFPS::Update() {
    if (refreshCounter >= kRefreshSeconds) {
        const FpsCounter* counter = counter_.get();
        if (engine::Text* text = textFPS.get(); text != nullptr && counter != nullptr)
            text->SetText("FPS : " + std::to_string(counter->GetRoundedFPS()));
        // Restarts the wait even if the text or the counter was missing.
        refreshCounter = 0.0f;
    } else {
        // Unscaled time keeps the refresh going while game time is slowed or stopped.
        refreshCounter += engine::Time::unscaledDeltaTime();
    }
}
