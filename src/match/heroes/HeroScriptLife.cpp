// A hero's life: its maximum, the life set with or without notice, healing (live and played
// back), regeneration, the maximum's alterations, the life bar with its blinks, and the damage
// feedback on the face.

#include <algorithm>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "engine/RectTransform.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "match/heroes/HeroFateHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"

namespace {
using Key = MoveRecordFormat::CollisionKeyArgsAdditional;

// Without a turn manager the fog counts as on: nothing of the opponent is shown for free.
bool FogActive() {
    const Round_Manager* rounds = heroctx::Rounds();
    return rounds == nullptr || rounds->isFogActive;
}

engine::RectTransform* Rect(engine::Transform* transform) {
    return dynamic_cast<engine::RectTransform*>(transform);
}
}  // namespace

int32_t HeroScript::get_baseHP() const {
    const HeroInfo_Manager::HeroInfoPtr row = heroInfo();
    const int32_t base = row != nullptr ? row->base_HP : 0;
    return base + static_cast<int32_t>(heroAlterationMgr.GetCaractAlterationsValue("life"));
}

void HeroScript::set_HP(int32_t value) {
    _HP = std::max(value, 0);
    if (HeroFateHost* fate = HeroFateHost::Required("set_HP")) {
        fate->OnHeroHPChanged(*this);
    }
    if (uniqueID != -1) {
        RefreshLifeBar(false);
    }
}

void HeroScript::setHP(int32_t newHP) {
    _HP = std::max(newHP, 0);
    engine::GameObject* bar = goLifeBarContainer.get();
    const int32_t maximum = get_baseHP();
    if (bar == nullptr || bar->transform()->childCount() == 0 || maximum <= 0) {
        return;
    }
    engine::RectTransform* container = Rect(bar->transform());
    engine::RectTransform* fill = Rect(bar->transform()->GetChild(0));
    if (container != nullptr && fill != nullptr) {
        const float width = static_cast<float>(_HP) / static_cast<float>(maximum) *
                            (container->sizeDelta().x - 30.0f);
        fill->SetSizeDelta({width, fill->sizeDelta().y});
    }
}

void HeroScript::HealHero(int32_t _healValue, bool force, bool _forceFeedback) {
    (void)force;
    // A hero that is down takes no heal, nor writes one: the return gives its life back (at no
    // life while awaiting it, a heal would bring it back early, open to hits).
    if (IsDown()) {
        return;
    }
    // The record carries the points gained, not the value asked: the other client heals the
    // hero when the record plays, and its maximum may have changed by then (a transformation
    // that ended at the switch of turn there before the record came, and here after the
    // heal), so that the heal asked would lift it where it never rose here.
    const int32_t gained = HealHero_Replay(_healValue, _forceFeedback);
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(heroctx::ArgName(Key::COL_KEY_HEAL_VALUE), gained)
        .SetBool(heroctx::ArgName(Key::COL_KEY_HEAL_FEEDBACK_FORCED), _forceFeedback);
    RecordCollision(this, core::Vector2(transform()->position()), CollisionType::HERO_HEAL,
                    std::move(args));
}

int32_t HeroScript::HealHero_Replay(int32_t _healValue, bool _forceFeedback) {
    // Also the playback of the other client's records: a negative heal never hurts.
    int32_t h = std::max(_healValue, 0);
    const int32_t maximum = get_baseHP();
    bool healed = false;
    if (HP() < maximum) {
        int32_t updated = HP() + h;
        if (updated > maximum) {
            updated = maximum;
            h = maximum - HP();
        }
        set_HP(updated);
        healed = true;
    }
    const bool shown = owner == heroctx::LocalSide() || isVisibleByOpponent() || !FogActive();
    if ((_forceFeedback || (healed && h != 0)) && gameObject()->activeInHierarchy() && shown) {
        if (healed && h != 0) {
            DamagePopupHero(h, true, false);
        }
        heroctx::PlaySound("AudioS SimpleReward");
        SpawnOnSpellEffect(Particles_Manager::PARTICLE_REGEN_EFFECT, "RegenEffect");
    }
    RefreshLifeBar(false);
    return healed ? h : 0;
}

void HeroScript::Regen(int32_t diff) {
    const int32_t maximum = get_baseHP();
    if (deadNbRound > 0 || HP() >= maximum) {
        return;
    }
    const int32_t updated = std::min(HP() + diff, maximum);
    const int32_t applied = updated - HP();
    set_HP(updated);
    if (applied != 0 && gameObject()->activeInHierarchy() &&
        (owner == heroctx::LocalSide() || isVisibleByOpponent())) {
        RefreshLifeBar(false);
    }
}

void HeroScript::OnHpMaxAlteration(float value, bool _remove) {
    const int32_t maximum = get_baseHP();
    int32_t life = std::min(HP(), maximum);
    // A hero at no life (dead, or awaiting its return) stays at none: its return gives it the
    // new maximum.
    if (!_remove && value > 0.0f && HP() > 0) {
        life = static_cast<int32_t>(
            std::min(static_cast<float>(HP()) + value, static_cast<float>(maximum)));
    }
    set_HP(life);
    RefreshLifeBar(false);
    RefreshDisplayInfos();
}

void HeroScript::RefreshLifeBar(bool flash) {
    engine::GameObject* bar = goLifeBarContainer.get();
    if (bar != nullptr) {
        bar->SetActive(true);
    }
    if (engine::GameObject* icon = goRoleIcon.get()) {
        icon->SetActive(true);
    }
    if (flash) {
        FlashAndRefreshLifebar(0.0f);
        return;
    }
    const int32_t maximum = get_baseHP();
    if (bar != nullptr && bar->transform()->childCount() > 0 && maximum > 0) {
        engine::RectTransform* container = Rect(bar->transform());
        engine::RectTransform* fill = Rect(bar->transform()->GetChild(0));
        if (container != nullptr && fill != nullptr) {
            fill->SetSizeDelta(
                {static_cast<float>(HP()) / static_cast<float>(maximum) * container->sizeDelta().x,
                 fill->sizeDelta().y});
        }
    }
    RefreshDisplayInfos();
}

void HeroScript::FlashAndRefreshLifebar(float flashTime) {
    (void)flashTime;
    ++lifeBarBlinks;
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(BlinkLifeBar(heroctx::DefineFloat("HEALTH_BAR_BLINK_FREQUENCY", 0.9f),
                                    heroctx::DefineFloat("HEALTH_BAR_BLINK_TIME", 0.5f)));
    }
}

engine::Routine HeroScript::BlinkLifeBar(float speed, float duration) {
    engine::GameObject* bar = goLifeBarContainer.get();
    if (bar == nullptr || bar->transform()->childCount() == 0) {
        co_return;
    }
    const engine::Ref<engine::Transform> fill = bar->transform()->GetChild(0);
    auto paint = [&](const core::Color& colour) {
        if (engine::Transform* parent = fill.get()) {
            for (int32_t i = 0; i < parent->childCount(); ++i) {
                engine::Transform* child = parent->GetChild(i);
                if (child->childCount() == 0) {
                    if (auto* image = child->gameObject()->GetComponent<engine::Image>()) {
                        image->color = colour;
                    }
                }
            }
        }
    };
    const float step = std::max(1.0f - speed, 0.01f);
    bool white = true;
    for (float elapsed = 0.0f; elapsed < duration; elapsed += step) {
        paint(white ? core::Color{1.0f, 1.0f, 1.0f, 1.0f} : colorToApply);
        white = !white;
        co_await engine::WaitForSecondsRealtime(step);
    }
    co_await engine::WaitForSecondsRealtime(2.0f * step);
    paint(colorToApply);
}

void HeroScript::DamagePopupHero(int32_t _dmgValue, bool positive, bool critic) {
    (void)_dmgValue;
    (void)critic;
    const Round_Manager* rounds = heroctx::Rounds();
    if (deadNbRound <= 0 && rounds != nullptr && rounds->roundCounter >= 1) {
        RefreshLifeBar(!positive);
    }
}

void HeroScript::ShowDamage() {
    damageDoneThisMove = 0;
    RefreshDisplayInfos();
    if (damageReceive > 0) {
        DamagePopupHero(0, false, false);
        damageReceive = 0;
    }
}

engine::GameObject* HeroScript::DamageFeedback() const {
    const engine::RawImage* face = heroImage.get();
    engine::Transform* feedback =
        face != nullptr ? engine::FindPiece(face->transform(), "Damage_Feedback") : nullptr;
    return feedback != nullptr ? feedback->gameObject() : nullptr;
}

void HeroScript::ShowDamageFeedback() {
    if (engine::GameObject* feedback = DamageFeedback()) {
        feedback->SetActive(true);
        StartCoroutine(HideDamageFeedbackAfter(1.0f));
    }
}

engine::Routine HeroScript::HideDamageFeedbackAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    HideDamageFeedback();
}

void HeroScript::HideDamageFeedback() {
    if (engine::GameObject* feedback = DamageFeedback()) {
        feedback->SetActive(false);
    }
}
