#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// Eases its object's world position and rotation and its local scale towards another
// object's, by frame time x speed of the remaining way each frame, while following is on.
class TransformFollower : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> transformToFollow;
    bool follow = false;
    float speed = 1.0f;

    void Update() override;

    void SetFollow(bool value) { follow = value; }
    // Takes the target's placement at once.
    void Teleport();
};
