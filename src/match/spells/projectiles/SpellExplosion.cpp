/*
 * Builds up damage while its owner bounces about, then turns a tap into a short-lived trigger
 * circle that hurts and throws the opponents it touches. Turn start sets the damage afresh,
 * collisions add to it and may offer the tap, and execution spawns the flash, the particle and the
 * circle. The circle reports contacts back through a callback, which reads the damage gathered so
 * far. Pooled objects go back through timed routines run on the owner, and the one that removes
 * the circle also finishes the spell.
 */
#include "match/spells/projectiles/SpellExplosion.h"

#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroAOE.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/projectiles/ProjectileRules.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using P = Prefabs_Container;

// The arena layer that holds the heroes' container: the owner's grandparent.
engine::Transform* ArenaLayer(const HeroScript& owner) {
    // Null when the owner sits less than two levels deep; callers hand the result straight to
    // SetParent.
    engine::Transform* parent = owner.transform()->parent();
    return parent != nullptr ? parent->parent() : nullptr;
}

int32_t Attack(const HeroScript& owner) {
    return owner.get_heroAttack(false);
}

}  // namespace

SpellExplosion::SpellExplosion(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    // The damage set here has no attack term; that comes in with the first OnBeginTurn.
    prefImageName = P::PREFAB_SPELL_BOMB;
    prefQteFeedbackKey = P::PREFAB_SPELL_EXPLOSION_QTE;
    dmg = GDDefines::GetInt("SPELL_EXPLOSION_BASE_DAMAGE");
}

// Assigns rather than adds, so bounce damage gathered in an earlier turn is dropped here.
void SpellExplosion::OnBeginTurn() {
    SpellBase::OnBeginTurn();
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr)
        return;
    // Each ratio term is cut to its whole part on its own.
    dmg = GDDefines::GetInt("SPELL_EXPLOSION_BASE_DAMAGE") +
          SpellMath::Cut(GDDefines::GetFloat("SPELL_EXPLOSION_RATIO_DAMAGE") *
                         static_cast<float>(Attack(*owner)));
}

void SpellExplosion::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr)
        return;
    // The gain comes before any look at what was hit, so walls and allies count as well as
    // opponents. The ratio term is cut at every bounce: with a ratio of 0.25 and an attack of 90,
    // each adds 22, so three bounces add 66 and not 67.
    dmg += GDDefines::GetInt("SPELL_EXPLOSION_BASE_BOUNCE_DAMAGE") +
           SpellMath::Cut(GDDefines::GetFloat("SPELL_EXPLOSION_RATIO_BOUNCE_DAMAGE") *
                          static_cast<float>(Attack(*owner)));
    // From here on only a living hero of another side matters; any other contact has already given
    // its damage and offers no tap.
    HeroScript* hit = ProjectileRules::HeroOf(_col.gameObject());
    if (hit == nullptr || hit->GetOwner() == owner->GetOwner() || hit->deadNbRound > 0)
        return;
    // A broken tap is shown on the hero that was hit, while a usable one is shown on the owner.
    if (breakQTE) {
        ShowBrokenQTE(hit);
        return;
    }
    ShowQTE(owner->gameObject());
    ProjectileRules::RaiseSkill(*owner, "explosion_qte_attempt");
}

void SpellExplosion::OnEndMove() {
    SpellBase::OnEndMove();
    HideQTE(false);
}

void SpellExplosion::OnDeselect() {
    SpellBase::OnDeselect();
    HideQTE(false);
}

// Gives an empty reference when the owner or the pool is missing. The caller must pass the result
// to RemoveExplosion, since nothing here returns the particle to the pool.
PooledRef SpellExplosion::SpawnParticle() {
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (owner == nullptr || pool == nullptr)
        return {};
    PooledRef particle = pool->GetPooled(
        P::PREFAB_PARTICLE_EXPLOSION, owner->transform()->position(), core::Quaternion::identity());
    if (engine::GameObject* go = particle.get()) {
        go->transform()->SetParent(ArenaLayer(*owner), true);
        if (auto* system = go->GetComponent<engine::ParticleSystem>())
            system->Play();
    }
    return particle;
}

void SpellExplosion::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    SpellBase::OnExecution(target, spellArgs);
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (owner == nullptr || pool == nullptr)
        return;
    PooledRef particle = SpawnParticle();
    if (engine::Transform* timer =
            owner->transform()->Find("Animated_Graphics_Container/Animated_Graphics/"
                                     "Panel_TimerRecall"))
        timer->gameObject()->SetActive(false);
    AddFlashScreen();

    PooledRef area = pool->GetPooled(P::PREFAB_HERO_AOE, owner->transform()->position(),
                                     core::Quaternion::identity());
    if (engine::GameObject* go = area.get()) {
        auto& circle = ProjectileRules::Ensure<engine::CircleCollider2D>(*go);
        circle.SetIsTrigger(true);
        circle.SetRadius(kBlastRadius);
        go->transform()->SetParent(ArenaLayer(*owner), true);
        // The callback holds a Ref and tests it at each contact, so it does nothing once the spell
        // no longer resolves.
        engine::Ref<SpellExplosion> self(this);
        ProjectileRules::Ensure<HeroAOE>(*go).SetCallback(
            [self](engine::Collider2D* col, HeroScript* src) {
                if (SpellExplosion* spell = self.get())
                    spell->OnAOECollide(col, src);
            },
            nullptr);
    }
    // The circle goes at 0.2 s and ends the spell, so the particle, released at 0.75 s, outlives
    // it.
    owner->StartCoroutine(RemoveExplosion(kParticleLife, particle));
    owner->StartCoroutine(RemoveAOE(kBlastLife, area));
    ProjectileRules::RaiseSkill(*owner, "explosion_qte_success");
}

void SpellExplosion::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(target, spellArgs);
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr)
        return;
    AddFlashScreen();
    // No circle is made here, so this path neither deals damage nor reaches the FinishSpell in
    // RemoveAOE.
    owner->StartCoroutine(RemoveExplosion(kParticleLife, SpawnParticle()));
}

void SpellExplosion::OnAOECollide(engine::Collider2D* _col, HeroScript* _srcHero) {
    (void)_srcHero;
    HeroScript* owner = heroOwner.get();
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    if (owner == nullptr || _col == nullptr || control == nullptr || rounds == nullptr ||
        control->isBeginningTurn)
        return;
    // Sides are compared with the player whose turn it is, not with the spell owner's side.
    HeroScript* hero = ProjectileRules::HeroOf(_col->gameObject());
    if (hero == nullptr || hero->owner == rounds->player_turn || hero->deadNbRound > 0)
        return;
    hero->set_isMoving(true);
    const core::Vector3 from = owner->transform()->position();
    const core::Vector3 to = hero->transform()->position();
    // Unit direction from owner to hero, so distance does not change the throw: an offset of (30,
    // 40) gives (0.6, 0.8) and a velocity of (420, 560).
    const core::Vector2 u = (core::Vector2(to) - core::Vector2(from)).normalized();
    // A hero with this alteration keeps its velocity but still takes the damage below.
    if (!hero->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_ITEM_BOOT)) {
        if (engine::Rigidbody2D* body = hero->RigidbodyHero())
            body->SetVelocity(u * kPushSpeed);
    }
    const int32_t damage = dmg;
    hero->LoseHPRecorded(damage, owner, "SpellExplosion", core::Vector2(to));
    ProjectileRules::RaiseSkill(*owner, "explosion_damages", damage);
}

void SpellExplosion::AddFlashScreen() {
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (owner == nullptr || pool == nullptr)
        return;
    PooledRef flash =
        pool->GetPooled(P::PREFAB_FLASH_SCREEN, core::Vector3{}, core::Quaternion::identity());
    if (engine::GameObject* go = flash.get())
        go->transform()->SetParent(ArenaLayer(*owner), false);
    owner->StartCoroutine(RemoveFlashScreen(kFlashLife, flash));
}

engine::Routine SpellExplosion::RemoveExplosion(float delay, PooledRef goExplosion) {
    co_await engine::WaitForSeconds(delay);
    if (P* pool = P::Instance().get())
        pool->Release(P::PREFAB_PARTICLE_EXPLOSION, goExplosion);
}

engine::Routine SpellExplosion::RemoveAOE(float delay, PooledRef goAOE) {
    co_await engine::WaitForSeconds(delay);
    // The callbacks are cleared before the release, otherwise the pooled object could report
    // contacts to this spell when it is used again.
    if (engine::GameObject* go = goAOE.get()) {
        if (auto* relay = go->GetComponent<HeroAOE>())
            relay->SetCallback(nullptr, nullptr, nullptr);
    }
    if (P* pool = P::Instance().get())
        pool->Release(P::PREFAB_HERO_AOE, goAOE);
    // Runs even when the area reference is empty, so the spell still finishes if no circle was
    // spawned.
    FinishSpell();
}

engine::Routine SpellExplosion::RemoveFlashScreen(float delay, PooledRef go) {
    co_await engine::WaitForSeconds(delay);
    if (P* pool = P::Instance().get())
        pool->Release(P::PREFAB_FLASH_SCREEN, go);
}
