/*
 * Decides whether a screen point gets past the masks on an object and its ancestors, by testing
 * the rectangles of the enabled ones.
 */
#include "engine/ui/Mask.h"

#include "engine/GameObject.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool Mask::IsRaycastLocationValid(core::Vector2 screenPoint) {
    RectTransform* rt = rectTransform();
    if (!isActiveAndEnabled() || rt == nullptr)
        return true;
    return RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint);
}

bool Mask::IsVisibleThroughMasks(const GameObject* obj, core::Vector2 screenPoint) {
    // Starts at obj itself; a null obj has nothing that hides it, so the answer is true.
    for (const Transform* t = obj ? obj->transform() : nullptr; t != nullptr; t = t->parent()) {
        bool visible = true;
        ForEachComponentOf<Mask>(t->gameObject(), [&](Mask& m) {
            visible = visible && m.IsRaycastLocationValid(screenPoint);
        });
        if (!visible)
            return false;
    }
    return true;
}

}  // namespace engine
