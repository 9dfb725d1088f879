/*
 * Fills in a point-used mark, starts its slide, and gives the object back when the slide ends.
 * InitFeedback reads the position to choose the direction, so the object must be placed before the
 * call.
 */
#include "match/heroes/feedback/HeroFeedbackPointUsed.h"

#include <string>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void HeroFeedbackPointUsed::InitFeedback(bool isRecall, int32_t currentPointsValue) {
    if (engine::Image* image = imgFeedback.get()) {
        image->sprite = isRecall ? spriteRecall : spriteResurrect;
    }
    if (engine::Text* text = textCurrentPointsValue.get()) {
        text->SetText(std::to_string(currentPointsValue));
    }
    // At x = -3 the mark slides right, at x = 3 left; exactly 0 counts as the left half.
    playedAnimation = transform()->position().x <= 0.0f ? "AnimToRight" : "AnimToLeft";
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        animator->Play(playedAnimation);
    }
}

void HeroFeedbackPointUsed::OnEndAnimation() {
    engine::Transform* parent = transform()->parent();
    // The pool must get back the parent, not this child; without a parent the object itself is
    // released.
    engine::GameObject* pooled = parent != nullptr ? parent->gameObject() : gameObject();
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_HERO_FEEDBACK_POINT_USED, pooled);
    } else {
        engine::Destroy(pooled);
    }
}

void HeroFeedbackPointUsed::Register() {
    engine::ComponentRegistry::Register<HeroFeedbackPointUsed>("HeroFeedbackPointUsed")
        .Member("imgFeedback", &HeroFeedbackPointUsed::imgFeedback)
        .Member("textCurrentPointsValue", &HeroFeedbackPointUsed::textCurrentPointsValue);
}
