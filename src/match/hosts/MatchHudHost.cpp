/*
 * Answers the HUD's questions by copying plain values out of arena, spell and power objects, or by
 * handing back pointers that the HUD does not own. The host keeps no state, so each answer is as
 * fresh as the call. Absence is part of the answer: an empty optional, a null pointer, false or
 * zero tells the HUD that there is nothing to show.
 */
#include "match/hosts/MatchHudHost.h"

#include "engine/GameObject.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/map_objects/SpellTerraforming.h"

MatchHudHost& MatchHudHost::Shared() {
    static MatchHudHost host;
    return host;
}

// Fills just the object, owner and life; the attack and portal fields keep the defaults of
// Structure, unlike in Tower below.
HudHost::Structure MatchHudHost::Core(const CoreScript& core) const {
    Structure shown;
    shown.object = core.gameObject();
    shown.owner = core.owner;
    shown.life = core.GetLife();
    return shown;
}

HudHost::Structure MatchHudHost::Tower(const TowerScript& tower) const {
    Structure shown;
    shown.object = tower.gameObject();
    shown.owner = tower.owner;
    shown.life = tower.GetHp();
    shown.minAttack = tower.minAttack;
    shown.maxAttack = tower.maxAttack;
    shown.portal = tower.IsPortal();
    // Decided by the map position alone, independently of the IsPortal() answer above.
    shown.topPortal = tower.mapPosition == TowerScript::TOWER_MAP_POSTION::PORTAL_TOP;
    return shown;
}

HudHost::Camp MatchHudHost::JungleCamp(const Jungle& camp) const {
    return Camp{camp.gameObject(), static_cast<int32_t>(camp.mapPosition)};
}

// An empty result means the object is no camp at all, which a caller must tell apart from a camp
// whose counter reads 0.
std::optional<int32_t> MatchHudHost::CampRoundsToReactivate(
    const engine::GameObject& object) const {
    const Jungle* camp = object.GetComponent<Jungle>();
    if (camp == nullptr) {
        return std::nullopt;
    }
    return camp->GetRoundCounter(Jungle::kReactivate);
}

float MatchHudHost::CampBuffValue(float min, float max) const {
    return Jungle::CalculateBuffValue(min, max);
}

float MatchHudHost::CampDefine(const char* key) const {
    return Jungle::DefineFloat(key);
}

GoColliderIndexed* MatchHudHost::TerraformingObstacle(const engine::GameObject& spot) const {
    const auto* terraforming = spot.GetComponent<SpellTerraforming_Obstacle>();
    // Two lookups that can each fail: the spot may lack the spell component, or its rock may not
    // be set. Either way the result is null.
    engine::GameObject* rock =
        terraforming != nullptr ? terraforming->goObstacleToSpawn.get() : nullptr;
    return rock != nullptr ? rock->GetComponent<CollidableObstacle>() : nullptr;
}

std::optional<int32_t> MatchHudHost::SpellId(const HeroSpellsManager& spells, int32_t slot) const {
    const SpellBase* spell = spells.GetSpellByIndex(slot);
    if (spell == nullptr) {
        return std::nullopt;
    }
    return spell->id;
}

bool MatchHudHost::SpellTriggers(const HeroSpellsManager& spells, int32_t slot, HeroScript* heroHit,
                                 GoColliderIndexed* obstacleHit, GoColliderIndexed* jungleHit,
                                 GoColliderIndexed* bushHit) const {
    SpellBase* spell = spells.GetSpellByIndex(slot);
    // The null test must come first, because an empty slot has no spell to ask; such a slot counts
    // as not triggered.
    return spell != nullptr && spell->CanSpellBeTriggered(heroHit, obstacleHit, jungleHit, bushHit);
}

float MatchHudHost::CriticalHitChance(HeroScript* hero) const {
    const GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get();
    // Without a powers manager the chance is reported as 0, so the HUD needs no separate case for
    // it.
    return powers != nullptr ? powers->RequestCriticalHitChanceOnHero(hero) : 0.0f;
}

engine::Behaviour* MatchHudHost::LongLivedHost() const {
    return ArenaSession::LongLivedHost();
}
