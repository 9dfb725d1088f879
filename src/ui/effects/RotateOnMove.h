#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

// The spinning ring of a hero piece: turns about its z axis by the hero's speed (degrees per
// second = units per second), or by overrideSpeed while that is above 0. The hero is the
// object three levels above the ring. Disabling puts the ring's rotation back.
class RotateOnMove : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> goHeroOwner;
    float speedReference = 0.0f;
    float overrideSpeed = 0.0f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Waits _delay seconds (scaled), then stops overriding the speed.
    engine::Routine ResetOverrideSpeedAfterDelay(float _delay);

    const engine::MethodTable& Methods() const override;
};
