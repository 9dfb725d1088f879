#pragma once

#include "core/Math.h"
#include "engine/Behaviour.h"

// A glow that rolls along with its object's movement like a ball, lit while it moves: its
// colour fades in with the distance travelled in a frame (full at 10 units).
class Rotate : public engine::Behaviour {
public:
    core::Vector3 oldPos;
    float speedFactor = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
};
