#pragma once

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/UIBehaviour.h"

// Keeps a rectangle on another one: same parent, local scale, local position and size, every
// frame. Without a target it switches itself off until SetTarget gives it one.
class RecTransformFollower : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> targetToFollow;

    void Start() override;
    void Update() override;

    void SetTarget(engine::RectTransform* target);

private:
    engine::Ref<engine::RectTransform> rect_;
};
