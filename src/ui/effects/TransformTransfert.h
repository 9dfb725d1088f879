#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// While enabled, drives a target's world position, rotation and local scale from a source's,
// on the chosen axes; it can switch the target's object on and off with itself.
class TransformTransfert : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;
    bool eventEnable = true;
    bool eventDisable = true;
    bool positionX = true;
    bool positionY = true;
    bool positionZ = true;
    bool rotationX = true;
    bool rotationY = true;
    bool rotationZ = true;
    bool scaleX = true;
    bool scaleY = true;
    bool scaleZ = true;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Transfer();
};
