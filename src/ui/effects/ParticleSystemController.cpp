/*
 * Picks up the particle system in Awake, sizes its box emitter once in Start and polls it in
 * Update until it is no longer alive. Start and Update both work on the reference that Awake
 * stores, and do nothing while it is null.
 */
#include "ui/effects/ParticleSystemController.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

void ParticleSystemController::Awake() {
    pSystem = GetComponent<engine::ParticleSystem>();
}

void ParticleSystemController::Start() {
    engine::ParticleSystem* ps = pSystem.get();
    if (!scaleParticleBoxShapeToParent || ps == nullptr ||
        ps->shape.shapeType != engine::ParticleSystemShapeType::Box)
        return;
    engine::Transform* parent = transform()->parent();
    auto* rect = parent != nullptr ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
    // A ratio of 0 is refused here because the parent's size is divided by it below.
    if (rect == nullptr || !(transformSizeToBoxShapeScaleRatio != 0.0f))
        return;
    parentRect = rect;
    const core::Vector2 size = engine::RectTransformUtility::GetSize(*rect);
    // With the default ratio of 200, a 400 x 100 parent gives a box of 2 x 0.5, flat in z.
    ps->shape.scale = {size.x / transformSizeToBoxShapeScaleRatio,
                       size.y / transformSizeToBoxShapeScaleRatio, 0.0f};
}

void ParticleSystemController::Update() {
    const engine::ParticleSystem* ps = pSystem.get();
    // Nothing records whether the system ever played: one that is not alive on the first Update
    // counts as done too.
    if (ps == nullptr || ps->IsAlive())
        return;
    switch (actionOnDone) {
        case ActionOnDone::DisableOnDone:
            gameObject()->SetActive(false);
            break;
        case ActionOnDone::DestroyOnDone:
            engine::Destroy(gameObject());
            break;
        case ActionOnDone::Nothing:
            break;
    }
}
