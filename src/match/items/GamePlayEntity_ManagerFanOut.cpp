// The manager's event fan-out and the questions the heroes ask of the active powers.
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/Entity_Attack.h"
#include "match/items/powers/Entity_BountyKill.h"
#include "match/items/powers/Entity_CriticalSuperiority.h"
#include "match/items/powers/Entity_EnergyRecovery.h"

// Returning by value copies the shared_ptrs too, so the caller's list shares ownership: a power
// taken off the active list during a walk stays alive until that walk is over.
GamePlayEntity_Manager::EntityList GamePlayEntity_Manager::Copy(PLAYER_ID side) const {
    return get_ActiveEntities_WithOwner(side);
}

// The shared loop behind the event methods below. The template's body sits in this .cpp, so a call
// from another source file would find no definition to instantiate.
template <typename F>
void GamePlayEntity_Manager::ForSide(PLAYER_ID side, F&& call) const {
    // NEUTRAL, or any value but the two players, reaches no power, so callers pass on a side
    // without testing it first.
    if (side != PLAYER_ID::PLAYER_1 && side != PLAYER_ID::PLAYER_2) {
        return;
    }
    // The temporary copy lives until the loop ends and fixes who is called. With A, B and C
    // active, B still gets the event if A ends it, while a power D that A starts waits for the
    // next event.
    for (const EntityPtr& entity : Copy(side)) {
        call(*entity);
    }
}

// --- Questions ---

int32_t GamePlayEntity_Manager::AttackValue(PLAYER_ID owner) const {
    // dynamic_cast turns a null pointer into null, so a side without the power and a power of
    // another class both end in the 0 below.
    const auto* power =
        dynamic_cast<const Entity_Attack*>(get_ActiveEntityWithID(ENTITY_ATTACK, owner));
    return power != nullptr ? power->AttackValue : 0;
}

// The hero's owner picks the side to search, and the power found computes the chance for that
// hero; without a hero or a power it is 0.
float GamePlayEntity_Manager::RequestCriticalHitChanceOnHero(HeroScript* hero) const {
    if (hero == nullptr) {
        return 0.0f;
    }
    const auto* power = dynamic_cast<const Entity_CriticalSuperiority*>(
        get_ActiveEntityWithID(ENTITY_CRITICAL_SUPERIORITY, hero->owner));
    return power != nullptr ? power->RequestCriticalHitChanceOnHero(hero) : 0.0f;
}

// The count comes from the power itself, which is asked about this one hero, so two heroes of a
// side may get different answers.
int32_t GamePlayEntity_Manager::CheckIfHeroHasAnExtraMove(HeroScript* hero) const {
    if (hero == nullptr) {
        return 0;
    }
    const auto* power = dynamic_cast<const Entity_EnergyRecovery*>(
        get_ActiveEntityWithID(ENTITY_ENERGY_RECOVERY, hero->owner));
    return power != nullptr ? power->CheckIfHeroHasAnExtraMove(hero) : 0;
}

int32_t GamePlayEntity_Manager::ExtraGoldPerKill(PLAYER_ID owner) const {
    const auto* power =
        dynamic_cast<const Entity_BountyKill*>(get_ActiveEntityWithID(ENTITY_BOUNTY_KILL, owner));
    return power != nullptr ? power->ExtraGoldPerKill : 0;
}

// --- Fan-out ---

void GamePlayEntity_Manager::OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                                    const std::vector<int32_t>& assistHeroesUniqueIDs) {
    // The side is worked out from the target, so nothing can be sent without one. heroSrc is not
    // tested and reaches the powers as it came, null included.
    if (heroTarget == nullptr) {
        return;
    }
    // The side told is the one opposing the victim, not heroSrc's: when a hero of PLAYER_1 falls,
    // PLAYER_2's powers hear of it whoever struck.
    ForSide(OtherSide(SideOf(heroTarget)),
            [&](GamePlay_Entity& e) { e.OnKill(heroSrc, heroTarget, assistHeroesUniqueIDs); });
}

void GamePlayEntity_Manager::OnDead(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnDead(hero); });
    // This list is copied only after the hero's own side has been walked, so a power ended during
    // that first walk no longer gets OnEnnemyDead.
    ForSide(OtherSide(SideOf(hero)), [&](GamePlay_Entity& e) { e.OnEnnemyDead(hero); });
}

// Tells the side facing the revived hero; OnHeroResurrection tells the hero's own side, so a
// revival both sides should hear of takes both calls.
void GamePlayEntity_Manager::OnOpponnentHeroResurrection(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    ForSide(OtherSide(SideOf(hero)),
            [&](GamePlay_Entity& e) { e.OnOpponnentHeroResurrection(hero); });
}

void GamePlayEntity_Manager::OnHeroResurrection(HeroScript* heroRez) {
    ForSide(SideOf(heroRez), [&](GamePlay_Entity& e) { e.OnHeroResurrection(heroRez); });
}

void GamePlayEntity_Manager::OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnHeroLoseHP(hero, hpBeforeDamages); });
}

void GamePlayEntity_Manager::OnHeroHPChanged(HeroScript* hero) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnHeroHPChanged(hero); });
}

void GamePlayEntity_Manager::OnHeroColliderDisabled(HeroScript* hero) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnHeroColliderDisabled(hero); });
}

// The powers told are those of the hero who was hit, not of the one who struck.
void GamePlayEntity_Manager::OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget) {
    ForSide(SideOf(heroTarget), [&](GamePlay_Entity& e) { e.OnHitOpponent(heroSrc, heroTarget); });
}

void GamePlayEntity_Manager::OnCollide(HeroScript* hero, const engine::Collision2D& collision) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnCollide(hero, collision); });
}

// Each side's powers get their own hero as the first argument, hence the swap in the second call.
// For heroes X and Y, X's side receives (X, Y) and Y's side (Y, X).
void GamePlayEntity_Manager::OnHeroesCollideReplay(HeroScript* heroSrc, HeroScript* heroTarget) {
    ForSide(SideOf(heroSrc),
            [&](GamePlay_Entity& e) { e.OnHeroesCollideReplay(heroSrc, heroTarget); });
    ForSide(SideOf(heroTarget),
            [&](GamePlay_Entity& e) { e.OnHeroesCollideReplay(heroTarget, heroSrc); });
}

// Both sides are told, PLAYER_1 first, without reading the hero's side; a power that cares about
// it has to check the hero itself.
void GamePlayEntity_Manager::OnHeroGameObjectDesactivated(HeroScript* _hero) {
    ForSide(PLAYER_ID::PLAYER_1,
            [&](GamePlay_Entity& e) { e.OnHeroGameObjectDesactivated(_hero); });
    ForSide(PLAYER_ID::PLAYER_2,
            [&](GamePlay_Entity& e) { e.OnHeroGameObjectDesactivated(_hero); });
}

void GamePlayEntity_Manager::OnHeroGameObjectReactivated(HeroScript* _hero) {
    ForSide(PLAYER_ID::PLAYER_1, [&](GamePlay_Entity& e) { e.OnHeroGameObjectReactivated(_hero); });
    ForSide(PLAYER_ID::PLAYER_2, [&](GamePlay_Entity& e) { e.OnHeroGameObjectReactivated(_hero); });
}

// The other side's powers hear of it too, since a power may have to react to a booster touched by
// an opposing hero.
void GamePlayEntity_Manager::OnHeroCollideBooster(HeroScript* _hero,
                                                  engine::GameObject* _goBooster) {
    ForSide(PLAYER_ID::PLAYER_1,
            [&](GamePlay_Entity& e) { e.OnHeroCollideBooster(_hero, _goBooster); });
    ForSide(PLAYER_ID::PLAYER_2,
            [&](GamePlay_Entity& e) { e.OnHeroCollideBooster(_hero, _goBooster); });
}

void GamePlayEntity_Manager::OnHeroPlay(HeroScript* hero) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnHeroPlay(hero); });
}

void GamePlayEntity_Manager::OnMove(HeroScript* hero) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnMove(hero); });
}

void GamePlayEntity_Manager::OnMovement(HeroScript* hero, core::Vector2 previousPosition,
                                        core::Vector2 currentPosition) {
    ForSide(SideOf(hero),
            [&](GamePlay_Entity& e) { e.OnMovement(hero, previousPosition, currentPosition); });
}

void GamePlayEntity_Manager::OnEndMove(HeroScript* hero) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnEndMove(hero); });
}

void GamePlayEntity_Manager::OnCheckNextMove(HeroScript* hero) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnCheckNextMove(hero); });
}

void GamePlayEntity_Manager::OnDoubleHitBuilding(HeroScript* _hero,
                                                 engine::GameObject* _goBuilding) {
    ForSide(SideOf(_hero), [&](GamePlay_Entity& e) { e.OnDoubleHitBuilding(_hero, _goBuilding); });
}

void GamePlayEntity_Manager::OnTowerDestroy(TowerScript* tower) {
    ForSide(PLAYER_ID::PLAYER_1, [&](GamePlay_Entity& e) { e.OnTowerDestroy(tower); });
    ForSide(PLAYER_ID::PLAYER_2, [&](GamePlay_Entity& e) { e.OnTowerDestroy(tower); });
}

// Asks the powers of the tower's owner about the hit. Every one is called even after a hero has
// been named, so each can react to the hit.
HeroScript* GamePlayEntity_Manager::OnHitTower(TowerScript* tower, HeroScript* heroSrc) {
    HeroScript* result = nullptr;
    if (tower == nullptr) {
        return result;
    }
    ForSide(tower->owner, [&](GamePlay_Entity& e) {
        // A null answer leaves an earlier one standing: answers X, null, Y give Y, and X, null
        // give X.
        if (HeroScript* h = e.OnHitTower(tower, heroSrc)) {
            result = h;
        }
    });
    return result;
}

HeroScript* GamePlayEntity_Manager::OnHitCore(CoreScript* core, HeroScript* heroSrc) {
    HeroScript* result = nullptr;
    if (core == nullptr) {
        return result;
    }
    // Same rule as OnHitTower, with the core's owner choosing the side: a later non-null answer
    // replaces an earlier one, and null is returned when no power names a hero.
    ForSide(core->owner, [&](GamePlay_Entity& e) {
        if (HeroScript* h = e.OnHitCore(core, heroSrc)) {
            result = h;
        }
    });
    return result;
}

void GamePlayEntity_Manager::OnHeroAllyEnterTowerCatalyseurCollider(HeroScript* hero,
                                                                    TowerScript* tower) {
    if (tower == nullptr) {
        return;
    }
    // The tower's owner chooses the side here, not the hero, who is handed on untested.
    ForSide(tower->owner,
            [&](GamePlay_Entity& e) { e.OnHeroAllyEnterTowerCatalyseurCollider(hero, tower); });
}

void GamePlayEntity_Manager::OnHeroAllyExitTowerCatalyseurCollider(HeroScript* hero,
                                                                   TowerScript* tower) {
    if (tower == nullptr) {
        return;
    }
    ForSide(tower->owner,
            [&](GamePlay_Entity& e) { e.OnHeroAllyExitTowerCatalyseurCollider(hero, tower); });
}

void GamePlayEntity_Manager::OnHeroRecall(HeroScript* hero, SpwanScript* targetSpawner) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnHeroRecall(hero, targetSpawner); });
}

// Both sides get the same call, so whether the hero's owner has already changed when this runs
// affects only which side is told first.
void GamePlayEntity_Manager::OnHeroChangeAllegiance(HeroScript* hero) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnHeroChangeAllegiance(hero); });
    ForSide(OtherSide(SideOf(hero)), [&](GamePlay_Entity& e) { e.OnHeroChangeAllegiance(hero); });
}

void GamePlayEntity_Manager::OnLevelUp(PLAYER_ID owner) {
    ForSide(owner, [&](GamePlay_Entity& e) { e.OnLevelUp(owner); });
}

void GamePlayEntity_Manager::OnHeroSetVisibility(HeroScript* hero, bool visible) {
    ForSide(SideOf(hero), [&](GamePlay_Entity& e) { e.OnHeroSetVisibility(hero, visible); });
}

// The owner serves only to choose the side; the powers themselves receive just the spell.
void GamePlayEntity_Manager::OnSuccessQTE(PLAYER_ID _owner, SpellBase* _spell) {
    ForSide(_owner, [&](GamePlay_Entity& e) { e.OnSuccessQTE(_spell); });
}

// There is no hero or owner to derive a side from, so both sides are told and each power has to
// recognise its own booster.
void GamePlayEntity_Manager::OnBoosterDisable(engine::GameObject* _goBooster) {
    ForSide(PLAYER_ID::PLAYER_1, [&](GamePlay_Entity& e) { e.OnBoosterDisable(_goBooster); });
    ForSide(PLAYER_ID::PLAYER_2, [&](GamePlay_Entity& e) { e.OnBoosterDisable(_goBooster); });
}
