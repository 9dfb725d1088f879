#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}
class HeroScript;

// The resurrection power's marker: while shown it bobs between heights 40 and 55 and pulses
// between sizes 180 and 220 (alpha 180 to 255 of 255) over a 4-second cycle of scaled time.
class EResurrection_Feedback : public engine::Behaviour {
public:
    float timerFeedback = 0.0f;  // seconds, 0 to 4
    engine::Ref<engine::RectTransform> transImage;

    // Its marker child ("Marker", hidden), made when missing.
    void Awake() override;
    void Update() override;
    void Step(float dt);
    // Shown exactly when the hero belongs to the local side.
    void Show(const HeroScript* _hero);
    void Hide();
    bool Shown() const;

    static void Register();
};
