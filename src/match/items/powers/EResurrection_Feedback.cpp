/*
 * Drives a marker picture from one timer: Update passes the frame time to Step, which turns the
 * timer into height, size and alpha. Awake supplies the picture, disabled; Show and Hide then only
 * switch its Image on or off. The timer belongs to Step alone and does not restart on Show.
 */
#include "match/items/powers/EResurrection_Feedback.h"

#include "core/Mathf.h"
#include "core/Quaternion.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/PowerContext.h"

namespace {
engine::Image* ImageOf(const engine::RectTransform* t) {
    return t != nullptr ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void EResurrection_Feedback::Awake() {
    // A picture bound already through the registered member is kept as it is; only a new one is
    // switched off here.
    if (!transImage) {
        engine::GameObject* marker = powerctx::UIChild(transform(), "Marker");
        powerctx::Part<engine::Image>(marker)->SetEnabled(false);
        transImage = dynamic_cast<engine::RectTransform*>(marker->transform());
    }
}

void EResurrection_Feedback::Update() {
    Step(engine::Time::deltaTime());
}

void EResurrection_Feedback::Step(float dt) {
    // Done before the enabled test, so the rotation is reset on hidden frames too.
    transform()->SetRotation(core::Quaternion::Identity());
    engine::Image* image = ImageOf(transImage.get());
    if (image != nullptr && image->enabled()) {
        const float t = timerFeedback;
        const bool rising = t <= 2.0f;
        // f runs from 0 to 1 in each half and the ends swap at 2, so the values join without a
        // jump. At t = 1, f is 0.5: height 47.5, size 200, alpha 217.5; t = 3 gives the same on
        // the way down.
        const float f = rising ? t * 0.5f : (t - 2.0f) * 0.5f;
        const float height =
            rising ? core::Mathf::Lerp(40.0f, 55.0f, f) : core::Mathf::Lerp(55.0f, 40.0f, f);
        const float alpha =
            rising ? core::Mathf::Lerp(180.0f, 255.0f, f) : core::Mathf::Lerp(255.0f, 180.0f, f);
        const float size =
            rising ? core::Mathf::Lerp(180.0f, 220.0f, f) : core::Mathf::Lerp(220.0f, 180.0f, f);
        transImage->SetLocalPosition({0.0f, height, 0.0f});
        transImage->SetSizeDelta({size, size});
        image->color = core::Color{1.0f, 1.0f, 1.0f, alpha / 255.0f};
    }
    timerFeedback += dt;
    // Subtracting the cycle keeps the overshoot: 4.01 becomes 0.01, where a reset to 0 would lose
    // it.
    if (timerFeedback >= 4.0f) {
        timerFeedback -= 4.0f;
    }
}

void EResurrection_Feedback::Show(const HeroScript* _hero) {
    if (engine::Image* image = ImageOf(transImage.get())) {
        // Sets the state both ways: a null hero, or one of the other side, hides a marker that was
        // on.
        image->SetEnabled(_hero != nullptr && _hero->owner == powerctx::LocalSide());
    }
}

void EResurrection_Feedback::Hide() {
    if (engine::Image* image = ImageOf(transImage.get())) {
        image->SetEnabled(false);
    }
}

bool EResurrection_Feedback::Shown() const {
    const engine::Image* image = ImageOf(transImage.get());
    return image != nullptr && image->enabled();
}

void EResurrection_Feedback::Register() {
    engine::ComponentRegistry::Register<EResurrection_Feedback>("EResurrection_Feedback")
        .Member("transImage", &EResurrection_Feedback::transImage);
}
