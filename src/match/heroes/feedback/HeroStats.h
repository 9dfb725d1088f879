#pragma once

#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

// The hero's two stat labels shown in turn: the attack for one display duration, then the
// life for one, then nothing (on "Animated_Graphics_Container/Animated_Graphics/Texts_Stats/").
class HeroStats : public engine::Behaviour {
public:
    engine::Ref<engine::Text> statAtt;
    engine::Ref<engine::Text> statHp;
    // statAtt then statHp, taken when the component wakes.
    std::array<engine::Ref<engine::Text>, 2> stats;
    engine::Ref<engine::Text> current;
    // Seconds since Show; -1: stopped.
    float time = -1.0f;
    int32_t currentIndex = -1;
    // Seconds each label shows: "HERO_STATS_DISPLAY_DURATION", read when the component wakes
    // (0 without the define).
    float diplayDuration = 0.0f;

    void Awake() override;
    void Update() override;

    // Starts the sequence again from the attack label.
    void Show();
    // Hides the label shown; unless onlyDesactive the sequence stops too.
    void Stop(bool onlyDesactive);

    static void Register();
};
