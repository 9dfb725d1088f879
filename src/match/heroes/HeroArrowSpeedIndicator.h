#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// The arrow's gauge (child "SpeedIndicator"): its image fills with the arrow's stretch, empty
// at a stretch of 0.15 or less and full from 10.15.
class HeroArrowSpeedIndicator : public engine::Behaviour {
public:
    // The arrow (the gauge's parent), taken before the first frame.
    engine::Ref<engine::Transform> heroArrow;

    void Start() override;
    void Update() override;

    static float FillFor(float arrowScaleY);

    static void Register();
};
