#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

// Marks a picture that GreyScalerObject leaves in colour.
class GrayScaleIgnore : public engine::Behaviour {};

// Turns every picture of its object and of all its children (inactive ones too) grey, except
// texts and pictures marked GrayScaleIgnore; each grey copy keeps its picture's tint.
class GreyScalerObject : public engine::Behaviour {
public:
    struct TargetSnapshot {
        engine::Ref<engine::Graphic> target;
        std::shared_ptr<engine::Material> material;
        std::shared_ptr<engine::Material> greyMaterialGenerated;
    };

    std::shared_ptr<engine::Material> greyScaleMaterial;
    std::vector<TargetSnapshot> snapshots;

    // Resets first, so greying twice leaves one grey copy per picture.
    void SetGrey();
    void TakeSnapShot(engine::Graphic* target);
    void Reset();

    void OnDestroy() override;

    const engine::MethodTable& Methods() const override;
};
