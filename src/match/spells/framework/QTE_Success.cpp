/*
 * Runs two short flash effects on pooled UI objects. In both, an init method resets the look and
 * the timer and raises a flag, and Update then fades the image frame by frame until the time is
 * up, drops the flag and gives the object back to its pool. Init has to be called each time an
 * object is taken from the pool, since Update does nothing while the flag is down.
 */
#include "match/spells/framework/QTE_Success.h"

#include "app/pools/Prefabs_Container.h"
#include "core/Color.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/spells/framework/SpellBase.h"

namespace {

// Linear in each channel and not clamped, so callers keep t within 0 to 1.
core::Color Blend(const core::Color& a, const core::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void SetSquare(engine::GameObject* object, float side) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object->transform())) {
        rect->SetSizeDelta({side, side});
    }
}

float QteSize() {
    return static_cast<float>(GDDefines::GetInt("QTE_SIZE"));
}

void BackToPool(int32_t category, engine::GameObject* object) {
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(category, object);
    }
}

}  // namespace

void QTE_Success::InitQTESuccess(SpellBase* _spellOwner, bool _isQteDisruption) {
    spellOwner = _spellOwner;
    effectTimer = 0.0f;
    isBlinkLaunched = true;
    SetSquare(gameObject(), QteSize());
    isQteDisruption = _isQteDisruption;
}

void QTE_Success::Update() {
    if (!isBlinkLaunched) {
        return;
    }
    // Only alpha changes: it falls from 0.75 to 0, so at 0.15 s of 0.3 s t is 0.5 and alpha is
    // 0.375.
    if (effectTimer < kBlinkTime) {
        const core::Color tint =
            isQteDisruption ? core::Color{1.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f}
                            : core::Color{166.0f / 255.0f, 248.0f / 255.0f, 100.0f / 255.0f, 1.0f};
        if (auto* image = GetComponent<engine::Image>()) {
            image->color = Blend({tint.r, tint.g, tint.b, 0.75f}, {tint.r, tint.g, tint.b, 0.0f},
                                 effectTimer / kBlinkTime);
        }
        effectTimer += engine::Time::deltaTime();
        return;
    }
    // Cleared before the release so the pooled object stays idle until the next init. The category
    // must be the one the object was taken from, so isQteDisruption has to match that choice.
    isBlinkLaunched = false;
    BackToPool(isQteDisruption ? Prefabs_Container::PREFAB_QTE_DISRUPTION
                               : Prefabs_Container::PREFAB_QTE_SUCCESS,
               gameObject());
}

void QTE_Success::Register() {
    engine::ComponentRegistry::Register<QTE_Success>("QTE_Success");
}

void PassiveSpellActivationFeedback::InitFeedback() {
    transform()->SetLocalRotation(core::Quaternion{});
    if (auto* image = GetComponent<engine::Image>()) {
        image->color = core::Color::white();
    }
    SetSquare(gameObject(), QteSize());
    timerFade = 0.0f;
    bIsInit = true;
}

void PassiveSpellActivationFeedback::Update() {
    if (!bIsInit) {
        return;
    }
    // With the default FADE_TIME of 0.4, at 0.2 s the ratio is 0.5, which gives 1.25 times the
    // base side and half alpha. FADE_TIME is a divisor and must stay above zero.
    const float ratio = timerFade / FADE_TIME;
    const float side = QteSize();
    SetSquare(gameObject(), side + (1.5f * side - side) * ratio);
    if (auto* image = GetComponent<engine::Image>()) {
        image->color = Blend(core::Color::white(), {1.0f, 1.0f, 1.0f, 0.0f}, ratio);
    }
    timerFade += engine::Time::deltaTime();
    // Tested after the timer advances, so the ratio drawn on the next frame stays below 1.
    if (timerFade >= FADE_TIME) {
        bIsInit = false;
        BackToPool(Prefabs_Container::PREFAB_PASSIVE_SPELL_ACTIVATION_FEEDBACK, gameObject());
    }
}

void PassiveSpellActivationFeedback::Register() {
    engine::ComponentRegistry::Register<PassiveSpellActivationFeedback>(
        "PassiveSpellActivationFeedback")
        .Member("FADE_TIME", &PassiveSpellActivationFeedback::FADE_TIME);
}
