/*
 * Forwards the arena's calls to the match's items, powers and hero spells. Each method looks up
 * its target at the time of the call and keeps nothing, so the shared host holds no state of its
 * own. Where a manager is missing, the queries answer 0 or false and the trigger call does
 * nothing.
 */
#include "match/hosts/MatchArenaHost.h"

#include "match/arena/Jungle.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/PlayerSpell_GuardianShield.h"
#include "match/items/powers/PowerContext.h"
#include "match/items/slots/Player_Items.h"
#include "match/spells/framework/HeroSpellsManager.h"

void MatchArenaHost::ShieldChargeAdded(engine::Transform* holder, int32_t countBefore) {
    PlayerSpell_GuardianShield::OnChargeAdded(holder, countBefore);
}

void MatchArenaHost::ShieldChargeUsed(engine::Transform* holder, int32_t countAfter) {
    PlayerSpell_GuardianShield::OnChargeUsed(holder, countAfter);
}

void MatchArenaHost::ShowBuffEfficiency(const std::string& what) {
    powerctx::ShowOnBoard(GamePlayEntity_Manager::ENTITY_BUFF_EFFICIENCY, what);
}

// Returns what the item slots report, or 0 when there are no item slots, so a caller can use the
// result without checking for them.
int32_t MatchArenaHost::ShootWithStructureItem(TowerScript& tower, engine::GameObject* hero) {
    Player_Items* items = Player_Items::get_Instance();
    return items != nullptr ? items->ShootWithStructureItem(&tower, hero) : 0;
}

// A hero without a spell manager counts as not having the spell.
bool MatchArenaHost::HasScorchedJungleSpell(const HeroScript& hero) {
    const HeroSpellsManager* spells = hero.GetSpellMgr();
    return spells != nullptr && spells->HasSpell(Jungle::SPELL_SCORCHED_JUNGLE);
}

void MatchArenaHost::OnGrowForestTriggerEnter(const HeroScript& hero, engine::Collider2D* trigger) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnCollide_GrowForest_Trigger(trigger);
    }
}

// Built on the first call and kept until the process ends, so the reference may be held.
MatchArenaHost& MatchArenaHost::Shared() {
    static MatchArenaHost host;
    return host;
}
