#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Keeps its world position on another object's, every frame.
class ObjectFollower : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> goToFollow;

    void Update() override;
};
