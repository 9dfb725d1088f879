/*
 * Adapts the dispersion spell so that a collision starts it and the ring sits on the owner.
 * OnCollide stores the struck hero and runs OnExecution, LaunchEffect sets up the pooled ring,
 * OnBallDamage settles one shuriken's hit, and RemoveBalls returns everything to the pools.
 * goTarget and ballList together act as the latch against a second launch.
 */
#include "match/spells/projectiles/SpellShuriken.h"

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/projectiles/ProjectileRules.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;
using P = Prefabs_Container;
}  // namespace

SpellShuriken::SpellShuriken(int32_t _id, HeroScript* _heroOwner)
    : SpellDispersion(_id, _heroOwner) {
    ballList.clear();
    nbHitMax = 2;
    // RemoveBalls releases the ring under this key, so it must stay the one LaunchEffect takes the
    // ring with.
    prefabKey = P::PREFAB_SPELL_SHURIKEN_BALLS;
}

// Only the attack share is truncated, before the base is added. With base 10, ratio 0.25 and
// attack 50, 12.5 becomes 12 and the result is 22. Without an owner the attack counts as 0,
// leaving the base.
int32_t SpellShuriken::ShurikenDamage() const {
    const HeroScript* owner = heroOwner.get();
    const int32_t attack = owner != nullptr ? owner->get_heroAttack(false) : 0;
    return GDDefines::GetInt("SPELL_SHURIKEN_BASE_DAMAGE") +
           SpellMath::Cut(GDDefines::GetFloat("SPELL_SHURIKEN_RATIO_DAMAGE") *
                          static_cast<float>(attack));
}

void SpellShuriken::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    (void)breakQTE;
    HeroScript* owner = heroOwner.get();
    HeroScript* struck = ProjectileRules::HeroOf(_col.gameObject());
    // goTarget blocks a second launch within one move; a ballList that is not empty blocks one
    // while an earlier ring is still held.
    if (owner == nullptr || struck == nullptr || struck->owner == owner->owner || !owner->playing ||
        goTarget || !ballList.empty() ||
        owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS))
        return;
    goTarget = struck->gameObject();
    // Must be set before the launch, since LaunchEffect returns early while heroHolder is empty.
    heroHolder = struck;
    OnExecution(nullptr, nullptr);
    OnPassiveSpellActivation();
}

void SpellShuriken::OnDead() {
    SpellDispersion::OnDead();
    RemoveBalls(0);
}

// Clearing goTarget allows the next launch, though OnCollide still refuses while ballList has
// entries.
void SpellShuriken::OnMove() {
    SpellDispersion::OnMove();
    goTarget.reset();
}

void SpellShuriken::LaunchEffect() {
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (!heroHolder || owner == nullptr || pool == nullptr)
        return;
    hit = 0;
    roundCounter = BALLS_ROUND_DURATION;
    // Leftover shurikens go back first; clearing the list before this would lose the handles
    // needed to release them.
    for (PooledRef& ball : ballList)
        pool->Release(P::PREFAB_SPELL_DISPERSION_BALL, ball);
    ProjectileRules::RaiseSkill(*owner, "shuriken_qte_success");
    prefBalls = pool->GetPooled(P::PREFAB_SPELL_SHURIKEN_BALLS, owner->transform()->position(),
                                core::Quaternion::identity());
    if (engine::GameObject* ring = prefBalls.get()) {
        ProjectileRules::Ensure<SpellDispersionBalls>(*ring).Init(this, owner->transform(),
                                                                  nullptr);
        ring->transform()->SetParent(owner->transform()->Find(ProjectileRules::kSpellEffectPath),
                                     true);
        // Applied after parenting because the scale is relative to the parent.
        ring->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    ballList.clear();
}

// _hit is the shuriken's index in ballList, and an index out of range is ignored. The entry is
// released but not erased, so the other shurikens keep their indexes.
void SpellShuriken::OnBallDamage(HeroScript* currentTarget, int32_t _hit) {
    HeroScript* owner = heroOwner.get();
    if (currentTarget == nullptr || owner == nullptr || _hit < 0 ||
        _hit >= static_cast<int32_t>(ballList.size()))
        return;
    // Computed on impact, so a change of the owner's attack after the launch counts.
    const int32_t damage = ShurikenDamage();
    currentTarget->LoseHP(damage, owner, "SpellShuriken", 1);
    ProjectileRules::RaiseSkill(*owner, "shuriken_damages", damage);
    PooledRef& ball = ballList[static_cast<size_t>(_hit)];
    if (const engine::GameObject* shuriken = ball.get())
        ProjectileRules::SpawnParticle(Particles_Manager::PARTICLE_SPELL_SHARDS_HIT,
                                       shuriken->transform()->position());
    if (P* pool = P::Instance().get())
        pool->Release(P::PREFAB_SPELL_DISPERSION_BALL, ball);
}

// The index is ignored: the whole ring goes, whichever shuriken is named. The local state is
// cleared even when there is no pool, and the empty ballList lifts one of the two blocks in
// OnCollide.
void SpellShuriken::RemoveBalls(int32_t _hit) {
    (void)_hit;
    P* pool = P::Instance().get();
    if (pool != nullptr) {
        // Shurikens that arrived are back in the pool already: their handles read none.
        for (PooledRef& ball : ballList)
            pool->Release(P::PREFAB_SPELL_DISPERSION_BALL, ball);
        pool->Release(prefabKey, prefBalls);
    }
    ballList.clear();
    prefBalls.reset();
    roundCounter = 0;
}
