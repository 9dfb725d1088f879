/*
 * Holds settings that apply to a whole subtree and tells that subtree when they change. The
 * setters store a value only if it differs, then Changed calls OnCanvasGroupChanged on the active
 * behaviours below. The static queries work the other way, walking up from an object and combining
 * the enabled groups they meet, so no combined result is stored.
 */
#include "engine/ui/CanvasGroup.h"

#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/ui/FastCast.h"

namespace engine {

namespace {

// Visits the enabled groups from obj upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* obj, F&& visit) {
    for (const Transform* t = obj ? obj->transform() : nullptr; t != nullptr; t = t->parent()) {
        bool stop = false;
        ForEachComponentOf<CanvasGroup>(t->gameObject(), [&](CanvasGroup& g) {
            if (!g.enabled())
                return;
            visit(g);
            stop = stop || g.ignoreParentGroups();
        });
        // Checked only after all components of the object were visited, so a second group on the
        // same object still counts.
        if (stop)
            return;
    }
}

void NotifySubtree(GameObject* root) {
    if (root == nullptr)
        return;
    for (UIBehaviour* b : root->GetComponentsInChildren<UIBehaviour>()) {
        if (b->isActiveAndEnabled())
            b->OnCanvasGroupChanged();
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
    value = core::Mathf::Clamp01(value);
    // Compared after clamping: setting 1.5 on a group already at 1 notifies nobody.
    if (value == alpha_)
        return;
    alpha_ = value;
    Changed();
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == interactable_)
        return;
    interactable_ = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == blocksRaycasts_)
        return;
    blocksRaycasts_ = value;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == ignoreParentGroups_)
        return;
    ignoreParentGroups_ = value;
    Changed();
}

bool CanvasGroup::IsRaycastLocationValid(core::Vector2) {
    return blocksRaycasts_;
}

float CanvasGroup::AlphaOf(const GameObject* obj) {
    float alpha = 1.0f;
    // Groups of 0.5 and 0.4 give 0.2; with no group the result stays 1.
    ForEachGroup(obj, [&alpha](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* obj) {
    bool allowed = true;
    ForEachGroup(obj, [&allowed](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
    return allowed;
}

bool CanvasGroup::TryGetAnimated(std::string_view property, float& value) const {
    if (property != "alpha")
        return false;
    value = alpha_;
    return true;
}

bool CanvasGroup::TrySetAnimated(std::string_view property, float value) {
    if (property != "alpha")
        return false;
    // Goes through the setter so that animated values are clamped and announced too.
    SetAlpha(value);
    return true;
}

void CanvasGroup::OnEnable() {
    Changed();
}
void CanvasGroup::OnDisable() {
    Changed();
}

void CanvasGroup::Changed() {
    // Below an inactive object no behaviour is active, so the walk would find nobody to tell.
    if (gameObject() != nullptr && gameObject()->activeInHierarchy())
        NotifySubtree(gameObject());
}

}  // namespace engine
