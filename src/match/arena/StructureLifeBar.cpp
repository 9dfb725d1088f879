/*
 * Sizes the fill of a structure's life bar and divides the bar into segments. Both functions walk
 * the child hierarchy by position, so the order of children in the scene matters, and both leave
 * the layout alone when an expected child is absent.
 */
#include "match/arena/StructureLifeBar.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"

namespace StructureLifeBar {

void SizeFill(engine::RectTransform* bar, int32_t value, int32_t maximum) {
    if (bar == nullptr || bar->childCount() == 0 || maximum == 0) {
        return;
    }
    if (auto* fill = dynamic_cast<engine::RectTransform*>(bar->GetChild(0))) {
        // A value of 50 out of 200 on a bar 400 wide gives 100; the ratio is not clamped.
        const float width =
            static_cast<float>(value) / static_cast<float>(maximum) * bar->sizeDelta().x;
        fill->SetSizeDelta({width, fill->sizeDelta().y});
    }
}

float BuildSegments(engine::RectTransform* bar, float n, core::Color color, bool partialLast) {
    if (bar == nullptr) {
        return 0.0f;
    }
    const float barSize = bar->sizeDelta().x;
    // Written as a negation so that a NaN is turned away along with zero and negative counts.
    if (bar->childCount() == 0 || bar->GetChild(0)->childCount() == 0 || !(n > 0.0f)) {
        return barSize;
    }
    auto* segment = dynamic_cast<engine::RectTransform*>(bar->GetChild(0)->GetChild(0));
    if (segment == nullptr) {
        return barSize;
    }
    // Coloured before the loop, so that the copies made there take the colour over.
    if (segment->childCount() > 0) {
        if (auto* picture = segment->GetChild(0)->GetComponent<engine::Image>()) {
            picture->color = color;
        }
    }
    // A bar 430 wide with n = 4 gives w = 90 and segments at 20, 120, 220 and 320, the last ending
    // at 410.
    const float w = (barSize - 30.0f) / n - 10.0f;
    const float height = segment->sizeDelta().y;
    const auto count = static_cast<int32_t>(std::ceil(n));
    engine::RectTransform* previous = segment;
    for (int32_t k = 0; k < count; ++k) {
        engine::RectTransform* current = previous;
        if (k > 0) {
            engine::GameObject* copy =
                engine::Instantiate(previous->gameObject(), segment->parent());
            current =
                copy != nullptr ? dynamic_cast<engine::RectTransform*>(copy->transform()) : nullptr;
            if (current == nullptr) {
                break;
            }
        }
        const float left = n - static_cast<float>(k);
        current->SetAnchoredPosition({20.0f + static_cast<float>(k) * (w + 10.0f), 0.0f});
        // With n = 3.5 there are four segments, and partialLast makes the fourth half as wide.
        current->SetSizeDelta({partialLast && left < 1.0f ? left * w : w, height});
        previous = current;
    }
    return barSize;
}

}  // namespace StructureLifeBar
