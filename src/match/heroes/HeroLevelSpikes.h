#pragma once

#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"

// The pulse of the spikes that ring a hero's picture (the hero's child
// "Animated_Graphics_Container/Animated_Graphics/CircleSpikes/LevelSpikes"): each spike moves
// 10 units out along its own up axis and back, TIME_ANIM seconds each way, while the pulse is on.
class HeroLevelSpikes : public engine::Behaviour {
public:
    // One half-cycle, seconds of game time.
    float TIME_ANIM = 0.15f;
    bool isAnimScaleLaunched = false;
    // Each spike's local position before the first frame, in child order.
    std::vector<core::Vector3> list_startLocalPositionSpikes;
    float timerAnim = 0.0f;
    bool areSpikesExpanding = true;

    // Setting the current value does nothing. Switching off puts every spike back where it
    // started; either way the cycle starts again, expanding.
    void set_isAnimScaleLauched(bool value);

    void Start() override;
    void Update() override;

    static void Register();

    static constexpr float kSpikeTravel = 10.0f;  // scene units
};
