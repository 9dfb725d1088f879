/*
 * Sets an image's fill from the vertical scale of the parent transform, read again on each Update.
 */
#include "match/heroes/HeroArrowSpeedIndicator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

void HeroArrowSpeedIndicator::Start() {
    heroArrow = engine::Ref<engine::Transform>(transform()->parent());
}

float HeroArrowSpeedIndicator::FillFor(float arrowScaleY) {
    // A scale of 5 gives 0.5 - 0.015 = 0.485, while 0.1 gives -0.005, which is clamped to 0.
    return std::clamp(arrowScaleY / 10.0f - 0.015f, 0.0f, 1.0f);
}

void HeroArrowSpeedIndicator::Update() {
    const engine::Transform* arrow = heroArrow.get();
    engine::Image* image = gameObject()->GetComponent<engine::Image>();
    if (arrow != nullptr && image != nullptr) {
        image->SetFillAmount(FillFor(arrow->localScale().y));
    }
}

void HeroArrowSpeedIndicator::Register() {
    engine::ComponentRegistry::Register<HeroArrowSpeedIndicator>("HeroArrowSpeedIndicator");
}
