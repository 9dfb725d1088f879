#include "match/heroes/HeroArrow.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

engine::Image* HeroArrow::SpeedIndicator() const {
    engine::Transform* borders = transformArrowBorders.get();
    if (borders == nullptr) {
        return nullptr;
    }
    engine::Transform* indicator = borders->Find("MoveSpeedIndicator");
    return indicator == nullptr ? nullptr : indicator->gameObject()->GetComponent<engine::Image>();
}

void HeroArrow::LaunchHeroArrow_ShakeProjectionCircle() {
    isShaking = true;
}

void HeroArrow::UpdateArrowImage(int32_t nbMove) {
    const bool multiple = nbMove >= 2;
    if (engine::GameObject* single = singleMoveImage.get()) {
        single->SetActive(!multiple);
    }
    if (engine::GameObject* several = multipleMoveImage.get()) {
        several->SetActive(multiple);
    }
}

void HeroArrow::ToDoBeforeDesactivation() {
    collidersInContactWithIndicationLine.clear();
    isShaking = false;
    if (engine::Image* indicator = SpeedIndicator()) {
        indicator->SetFillAmount(0.0f);
    }
}

void HeroArrow::Register() {
    engine::ComponentRegistry::Register<HeroArrow>("HeroArrow")
        .Member("transformArrowBorders", &HeroArrow::transformArrowBorders)
        .Member("transformHeroProjection", &HeroArrow::transformHeroProjection)
        .Member("singleMoveImage", &HeroArrow::singleMoveImage)
        .Member("multipleMoveImage", &HeroArrow::multipleMoveImage)
        .Member("EnemyArrowLengthMultiplier", &HeroArrow::EnemyArrowLengthMultiplier);
}
