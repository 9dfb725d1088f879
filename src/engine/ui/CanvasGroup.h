#pragma once

#include <string_view>

#include "engine/anim/AnimatedProperties.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Alpha, interactable and raycast blocking for a whole subtree. Groups above multiply in until
// one with ignoreParentGroups. A group that does not block raycasts lets the points of its
// graphics fall through; a group that is not interactable makes every selectable below it
// non-interactable. Animation clips reach "alpha".
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter, public AnimatedProperties {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float value);  // clamped to 0..1
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    bool IsRaycastLocationValid(core::Vector2 screenPoint) override;

    // The product of the alphas of the enabled groups on obj and above it.
    static float AlphaOf(const GameObject* obj);
    // False when an enabled group on obj or above it is not interactable.
    static bool AllowsInteraction(const GameObject* obj);

    bool TryGetAnimated(std::string_view property, float& value) const override;
    bool TrySetAnimated(std::string_view property, float value) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
