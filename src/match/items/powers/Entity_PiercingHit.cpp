/*
 * Keeps a list of the heroes that still have a second hit on a building, along with a count of the
 * uses spent. Activation fills the list and zeroes the count, a double hit takes its hero off the
 * list and spends a use, and a turn switch puts missing heroes back. The count runs on across
 * turns, so it decides when the power ends, not the list.
 */
#include "match/items/powers/Entity_PiercingHit.h"

#include <algorithm>
#include <utility>

#include "match/heroes/HeroScript.h"
#include "match/items/powers/PowerContext.h"

Entity_PiercingHit::Entity_PiercingHit(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                       int32_t rarity_, std::string imageName_,
                                       std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_PIERCING_HIT, goldCost_, level,
                      rarity_, std::move(imageName_), std::move(tierJsonExtras_),
                      std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_CONSUMABLE;
    // Reads the inherited member: the parameter with the trailing underscore was moved from in the
    // initializer list.
    numberMaxOfPiercingHits = ExtraInt(tierJsonExtras, 0, 0);
}

int32_t Entity_PiercingHit::Get_DurationMaxValue() const {
    // Uses left, not turns: with 3 allowed and 1 spent this gives 2.
    return numberMaxOfPiercingHits - currentNumberOfPiercingHitUsed;
}

void Entity_PiercingHit::SetPiercingHitTarget(TowerScript*) {
    currentPiercingHitTarget =
        entityLevel > 0 ? PIERCING_HIT_TYPE::EVERY_BUILDINGS : PIERCING_HIT_TYPE::TOWER_AND_PORTAL;
}

void Entity_PiercingHit::OnActivation() {
    GamePlay_Entity::OnActivation();
    currentNumberOfPiercingHitUsed = 0;
    listHeroesWhoGetPiercingHit.clear();
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        listHeroesWhoGetPiercingHit.emplace_back(hero);
    }
    SetPiercingHitTarget(nullptr);
}

void Entity_PiercingHit::OnEndActivation() {
    GamePlay_Entity::OnEndActivation();
    listHeroesWhoGetPiercingHit.clear();
    currentNumberOfPiercingHitUsed = 0;
}

std::vector<HeroScript*> Entity_PiercingHit::GetListHeroesWhoGetPiercingHit() const {
    std::vector<HeroScript*> heroes;
    for (const auto& ref : listHeroesWhoGetPiercingHit) {
        // A ref can yield null once its hero is gone, so callers get live pointers only.
        if (HeroScript* hero = ref.get()) {
            heroes.push_back(hero);
        }
    }
    return heroes;
}

bool Entity_PiercingHit::HasPiercingHit(const HeroScript& hero) const {
    // Heroes are matched by address; a ref that yields null cannot equal a real hero's address.
    return std::any_of(listHeroesWhoGetPiercingHit.begin(), listHeroesWhoGetPiercingHit.end(),
                       [&](const auto& ref) { return ref.get() == &hero; });
}

void Entity_PiercingHit::OnDoubleHitBuilding(HeroScript* _hero, engine::GameObject* _goBuilding) {
    GamePlay_Entity::OnDoubleHitBuilding(_hero, _goBuilding);
    // A hero off the list has spent its hit for this turn, so a further report costs no use.
    if (_hero == nullptr || !HasPiercingHit(*_hero)) {
        return;
    }
    powerctx::ShowOnBoard(
        clientID, "hero " + std::to_string(_hero->uniqueID) + " strikes " +
                      (_goBuilding != nullptr ? _goBuilding->name() : std::string("a building")) +
                      " twice");
    auto& list = listHeroesWhoGetPiercingHit;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& ref) { return ref.get() == _hero; }),
               list.end());
    ++currentNumberOfPiercingHitUsed;
    // With 2 allowed, the first double hit leaves the count at 1 and the second ends the power,
    // even if other heroes are still listed.
    if (currentNumberOfPiercingHitUsed >= numberMaxOfPiercingHits) {
        powerctx::Desactivate(*this);
    }
}

void Entity_PiercingHit::OnSwitchTurn(int32_t round) {
    GamePlay_Entity::OnSwitchTurn(round);
    if (!powerctx::IsPlayerTurn() || !powerctx::IsActive(*this)) {
        return;
    }
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        // Adds only the missing heroes, so one that kept its hit does not get two entries. The use
        // count is left alone here.
        if (!HasPiercingHit(*hero)) {
            listHeroesWhoGetPiercingHit.emplace_back(hero);
        }
    }
    SetPiercingHitTarget(nullptr);
}

void Entity_PiercingHit::OnTowerDestroy(TowerScript* tower) {
    GamePlay_Entity::OnTowerDestroy(tower);
    SetPiercingHitTarget(tower);
}
