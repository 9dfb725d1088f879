/*
 * Places a healing spot where the caster touches an ally during its own side's turn. A move arms
 * the spell, the first fitting contact stores the collision and runs the execution, and the
 * execution disarms it, records the position and spawns the area. The area set keeps the spots and
 * also plays back recorded ones.
 */
#include "match/spells/zones/SpellHealingSpot.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/Transform.h"
#include "match/arena/Obstacle.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/zones/ZoneArea.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

// A collision without contacts gives the origin.
core::Vector2 FirstPoint(const engine::Collision2D& c) {
    return c.contactCount() > 0 ? c.GetContact(0).point : core::Vector2{};
}

}  // namespace

bool ZoneSpellPreview(SpellBase& spell, GoColliderIndexed* obstacleHit) {
    const auto* obstacle = dynamic_cast<CollidableObstacle*>(obstacleHit);
    // The base version is named explicitly to bypass the virtual call: SpellHealingSpot's override
    // calls this function, so a virtual call would recurse without end. An obstacle of another
    // type than CollidableObstacle has no hit points to test and passes.
    return obstacleHit != nullptr &&
           spell.SpellBase::CanSpellBeTriggered(nullptr, obstacleHit, nullptr, nullptr) &&
           (obstacle == nullptr || obstacle->GetHP() > 0);
}

// --- healing spot ---

SpellHealingSpot::SpellHealingSpot(int32_t _id, HeroScript* _heroOwner)
    : SpellBase(_id, _heroOwner),
      areas(*this, {Prefabs_Container::PREFAB_SPELL_HEALING_SPOT_AREA, "SPELL_HEALING_SPOT", false,
                    [](engine::GameObject& o) -> ZoneArea* {
                        return o.AddComponent<SpellHealingSpotArea>();
                    }}) {}

void SpellHealingSpot::OnMove() {
    SpellBase::OnMove();
    canDoHealingSpot = true;
}

void SpellHealingSpot::OnEndMove() {
    SpellBase::OnEndMove();
    canDoHealingSpot = false;
}

void SpellHealingSpot::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* caster = heroOwner.get();
    const Round_Manager* rounds = Round_Manager::Instance();
    if (caster == nullptr || rounds == nullptr || !canDoHealingSpot || !caster->playing ||
        caster->owner != rounds->player_turn ||
        caster->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS)) {
        return;
    }
    engine::GameObject* other = _col.gameObject();
    HeroScript* ally =
        other != nullptr && other->CompareTag("HERO") ? other->GetComponent<HeroScript>() : nullptr;
    if (ally == nullptr || ally->GetOwner() != caster->owner) {
        return;
    }
    // Must be stored before the call, since OnExecution takes the position from here and not from
    // its arguments.
    obstacleCollision = _col;
    OnExecution(nullptr, nullptr);
}

void SpellHealingSpot::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    // Disarmed before anything else, so a second ally touched in the same move places nothing.
    canDoHealingSpot = false;
    if (!obstacleCollision) {
        return;
    }
    const core::Vector2 at = FirstPoint(*obstacleCollision);
    SpellBase::OnExecution(nullptr, ZoneAreaSet::PlacingArgs(at));
    Spawn_HealingSpot({at.x, at.y, 0.0f});
    FinishSpell();
}

void SpellHealingSpot::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    areas.Replay(goTarget, spellArgs);
}

bool SpellHealingSpot::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                           GoColliderIndexed* jungleHit,
                                           GoColliderIndexed* bushHit) {
    (void)heroHit;
    (void)jungleHit;
    (void)bushHit;
    return ZoneSpellPreview(*this, obstacleHit);
}
