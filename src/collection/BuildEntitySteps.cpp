/*
 * Wraps a few engine calls in null and type checks and keeps no state.
 */
#include "collection/BuildEntitySteps.h"

#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace buildentity {

// Reads the object's own flag only: an object switched on under a hidden parent still counts as
// shown.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image != nullptr) {
        image->color.a = alpha;
    }
}

core::Vector2 SizeOf(const engine::Transform* t) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    return rect != nullptr ? engine::RectTransformUtility::GetSize(*rect) : core::Vector2{};
}

}  // namespace buildentity
