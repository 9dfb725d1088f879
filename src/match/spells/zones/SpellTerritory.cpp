/*
 * Turns a hero's collision with an obstacle into a quick-time event, and a successful tap into a
 * placed area. OnCollide stores the obstacle and its collision, and OnExecution later reads both
 * to find the point. The stored obstacle is the gate between the two: while it is set, further
 * hits are ignored, and without it execution does nothing. Replays skip this state and go straight
 * to the area set.
 */
#include "match/spells/zones/SpellTerritory.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/Transform.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/spells/zones/SpellHealingSpot.h"
#include "match/spells/zones/ZoneArea.h"

namespace {

// Falls back to a default Vector2 when the collision has no contacts, so GetContact(0) is never
// asked for a missing entry.
core::Vector2 FirstPoint(const engine::Collision2D& c) {
    return c.contactCount() > 0 ? c.GetContact(0).point : core::Vector2{};
}

void Count(const HeroScript* caster, const char* key) {
    if (Analytics_Manager::instance && caster != nullptr) {
        Analytics_Manager::instance->SetAnalyticsGameSkills(caster->owner, key, 0);
    }
}

}  // namespace

SpellTerritory::SpellTerritory(int32_t _id, HeroScript* _heroOwner)
    : SpellBase(_id, _heroOwner),
      areas(*this, {Prefabs_Container::PREFAB_SPELL_TERRITORY_AREA, "SPELL_TERRITORY", true,
                    [](engine::GameObject& o) -> ZoneArea* {
                        return o.AddComponent<SpellTerritoryArea>();
                    }}) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_TERRITORY;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_TERRITORY_QTE;
    // This spell owns the marker object; the destructor destroys it.
    placeToShowQTE = engine::GameObject::Create("SpellTerritory QTE position");
}

SpellTerritory::~SpellTerritory() {
    if (placeToShowQTE) {
        engine::GameObject::Destroy(placeToShowQTE.get());
    }
}

void SpellTerritory::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    engine::GameObject* other = _col.gameObject();
    if (other == nullptr || !other->CompareTag("OBSTACLE") || goObstacleHit) {
        return;
    }
    goObstacleHit = other;
    // Copied because the tap arrives after this callback has returned.
    obstacleCollision = _col;
    const core::Vector2 at = FirstPoint(_col);
    if (placeToShowQTE) {
        placeToShowQTE->transform()->SetPosition({at.x, at.y, 0.0f});
    }
    ShowQTE(placeToShowQTE.get());
    Count(heroOwner.get(), "territory_qte_attempt");
}

void SpellTerritory::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    if (!goObstacleHit || !obstacleCollision) {
        return;
    }
    // The same contact feeds the execution args and the area: a hit at (3, 4) spawns it at (3, 4,
    // 0).
    const core::Vector2 at = FirstPoint(*obstacleCollision);
    SpellBase::OnExecution(nullptr, ZoneAreaSet::PlacingArgs(at));
    Count(heroOwner.get(), "territory_qte_success");
    Spawn_TerritoryArea({at.x, at.y, 0.0f});
    FinishSpell();
}

void SpellTerritory::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    areas.Replay(goTarget, spellArgs);
}

bool SpellTerritory::HideQTE(bool _forceHide) {
    // Only a forced hide drops the obstacle; the unforced one from OnEndMove leaves it stored
    // here, so a later OnExecution can still pass its check.
    if (_forceHide) {
        goObstacleHit = nullptr;
    }
    return SpellBase::HideQTE(_forceHide);
}

void SpellTerritory::OnEndMove() {
    SpellBase::OnEndMove();
    HideQTE(false);
}

void SpellTerritory::OnDead() {
    SpellBase::OnDead();
    // Clearing the obstacle alone is enough to block execution, even though obstacleCollision
    // keeps its old value.
    goObstacleHit = nullptr;
}

bool SpellTerritory::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                         GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) {
    (void)heroHit;
    (void)jungleHit;
    (void)bushHit;
    return ZoneSpellPreview(*this, obstacleHit);
}
