#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

// Turns a list of interface pictures grey (locked or unavailable elements) and back: each gets
// its own copy of the grey material while grey, and its own material again on Reset (also
// when the component goes).
class GreyScaler : public engine::Behaviour {
public:
    struct TargetSnapshot {
        engine::Ref<engine::Graphic> target;
        std::shared_ptr<engine::Material> material;
        std::shared_ptr<engine::Material> GrayMaterial;
    };

    std::vector<engine::Ref<engine::Graphic>> targets;
    std::shared_ptr<engine::Material> greyScaleMaterial;
    std::vector<TargetSnapshot> snapshots;

    // Nothing happens while already grey.
    void SetGrey();
    void Reset();

    void OnDestroy() override;

    const engine::MethodTable& Methods() const override;

    // A picture's own copy of the grey material; none (logged) when the scene gave none.
    static std::shared_ptr<engine::Material> GreyCopyOf(
        const std::shared_ptr<engine::Material>& grey, const engine::Component& owner);
    static void WarnNoGreyMaterial(const engine::Component& owner);
};
