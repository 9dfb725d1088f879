// What a hero's strike on an opponent leaves behind: the fluid splashed at the contact, the
// knock-back stored for the end of the move, and the jungle buffs' shock wave and burn.

#include <cmath>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Instantiate.h"
#include "match/heroes/AOE_Attack_Script.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/heroes/StackingForceManager.h"

namespace {
// Turns a hero's hit on an opponent into its side effects. The buff path reads the striker's
// alterations and effects, then can launch a pooled area wave and hand a burn to the struck hero.
// The splashes and the knock-back work from the collision instead: the first contact's normal
// places the splashes, and the whole collision is passed on to the stacking store. A collision
// without contacts yields a zero normal, so both splashes then land on the object's centre.
core::Vector2 FirstNormal(const engine::Collision2D& collision) {
    return collision.contactCount() > 0 ? collision.GetContact(0).normal : core::Vector2{};
}
}  // namespace

// The scorched state is read once and steers both buffs: it turns the range buff's wave into a
// heal and keeps the burn from being handed over.
void HeroScript::StrikeJungleBuffs(HeroScript* struck, bool isReplay) {
    const bool scorched =
        spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_SCORCHED_JUNGLE);
    if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_RANGE)) {
        // The wave carries a share of the hero's attack, rounded to the nearest whole number, with
        // halves going to the even one by default: a value of 0.5 with 25 attack gives 12.5, so
        // 12.
        const float damage = heroAlterationMgr.GetCaractAlterationsValue("attack_range") *
                             static_cast<float>(get_heroAttack(false));
        const core::Vector2 direction =
            core::Vector2(struck->transform()->position()) - core::Vector2(transform()->position());
        LaunchShockWave(struck, static_cast<int32_t>(std::nearbyint(damage)),
                        direction.normalized(), isReplay, scorched);
    }
    if (heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT_BUFF) &&
        !scorched) {
        JungleBurnHandOver(struck);
    }
}

// A hero that already burns gets no second alteration; its burn starts over instead. With the
// ticks defined as 3 and 1 left, a new strike sets 3 again, not 4, and the newest striker's damage
// replaces the former one.
void HeroScript::JungleBurnHandOver(HeroScript* struck) {
    if (!struck->heroAlterationMgr.HasSpecialAlterationID(ALTERATION_TYPES::ALT_JUNGLE_DOT)) {
        struck->heroAlterationMgr.AddAlterationSpecial(ALTERATION_TYPES::ALT_JUNGLE_DOT, -1);
    }
    struck->jungleDotRemainingTickNumber = heroctx::DefineInt("JUNGLE_DOT_TICKS_NUMBER", 0);
    struck->jungleDot_DamageReceived = jungleDot_DamageDone;
    struck->SpawnOnSpellEffect(Particles_Manager::PARTICLE_AOE_FIRE_ON_HERO, "JungleDotParticle");
}

// With radius 40, a centre at (100, 200) and the normal (0, 1), one splash lands at (100, 240)
// turned up and the other at (100, 160) turned down.
void HeroScript::FluidSplashes(engine::GameObject* at, const engine::Collision2D& collision,
                               engine::GameObject* templateObject) {
    if (templateObject == nullptr || at == nullptr) {
        return;
    }
    const auto* circle = at->GetComponent<engine::CircleCollider2D>();
    const float radius = circle != nullptr ? circle->radius() : 0.0f;
    const core::Vector2 normal = FirstNormal(collision);
    const core::Vector3 centre = at->transform()->position();
    const core::Vector3 offset{normal.x * radius, normal.y * radius, 0.0f};
    const core::Vector3 facing{normal.x, normal.y, 0.0f};
    const core::Vector3 right{1.0f, 0.0f, 0.0f};
    engine::Instantiate(templateObject, centre + offset,
                        core::Quaternion::FromToRotation(right, facing));
    engine::Instantiate(templateObject, centre - offset,
                        core::Quaternion::FromToRotation(right, facing * -1.0f));
}

void HeroScript::StoreKnockBack(HeroScript* target, const engine::Collision2D& collision) {
    if (StackingForceManager* store = StackingForceManager::Instance()) {
        store->OnHeroCollideOpponentHero(this, target, collision);
    }
}

void HeroScript::LaunchShockWave(HeroScript* excluded, int32_t dmgValue, core::Vector2 direction,
                                 bool isReplay, bool isHeal) {
    Prefabs_Container* pool = Prefabs_Container::instance.get();
    if (pool == nullptr) {
        core::Log::Warning("heroes", "no pool for the shock wave of " + gameObject()->name());
        return;
    }
    const int32_t key =
        isHeal ? Prefabs_Container::PREFAB_AOE_ATTACK_HEAL : Prefabs_Container::PREFAB_AOE_ATTACK;
    engine::GameObject* wave =
        pool->GetGOWithoutSetActive(key, transform()->position(), core::Quaternion::Identity());
    if (wave == nullptr) {
        return;
    }
    // The pool's template is only a picture: the wave's trigger circle, its "ShockWave" child
    // and its script are added at its first use.
    if (wave->GetComponent<engine::CircleCollider2D>() == nullptr) {
        wave->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    }
    if (wave->transform()->Find("ShockWave") == nullptr) {
        engine::GameObject::Create("ShockWave", wave->transform());
    }
    auto* script = wave->GetComponent<AOE_Attack_Script>();
    if (script == nullptr) {
        script = wave->AddComponent<AOE_Attack_Script>();
    }
    // The arena's "AOEContainer" sits beside the heroes' container; without one the wave goes
    // to the scene root, never staying under the pool's parking object.
    engine::Transform* parent = transform()->parent();
    engine::Transform* arena = parent != nullptr ? parent->parent() : nullptr;
    engine::Transform* container = arena != nullptr ? arena->Find("AOEContainer") : nullptr;
    wave->transform()->SetParent(container, true);
    // Started last, once the wave has its collider, child, script and parent. The excluded hero
    // may be null and is then passed on as no object.
    script->AOE_Attack_Init(this, excluded != nullptr ? excluded->gameObject() : nullptr, dmgValue,
                            direction, isReplay, isHeal);
}
