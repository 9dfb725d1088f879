#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/render/ParticleSystem.h"

// A companion of a particle system: switches its object off or removes it once the particles
// are done, and can size a box-shaped emitter to the parent's rectangle.
class ParticleSystemController : public engine::Behaviour {
public:
    enum class ActionOnDone : int32_t { Nothing = 0, DisableOnDone = 1, DestroyOnDone = 2 };

    ActionOnDone actionOnDone = ActionOnDone::Nothing;
    bool scaleParticleBoxShapeToParent = false;
    float transformSizeToBoxShapeScaleRatio = 200.0f;
    engine::Ref<engine::ParticleSystem> pSystem;
    engine::Ref<engine::RectTransform> parentRect;

    void Awake() override;
    void Start() override;
    void Update() override;
};
