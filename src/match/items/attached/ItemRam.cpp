/*
 * Keeps two maps in step, one from carrier to ram and one from dead hero to the rams its death
 * earned, so that a ram can be found from either side. The kill hook ends in CreateRamOnHero; the
 * death, resurrection and end hooks end in DeleteRamOnHero, which undoes the map entries, the
 * alteration and the visual together. Because deletion changes both maps, the hooks that delete
 * several rams walk a copy.
 */
#include "match/items/attached/ItemRam.h"

#include <algorithm>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/PowerContext.h"

namespace {
constexpr const char* kSpellEffectPath =
    "Animated_Graphics_Container/Animated_Graphics/SpellEffect";
}  // namespace

ItemRam::ItemRam(PLAYER_ID _owner, int32_t _upgrade)
    : ItemBase(Player_Items::ITEM_RAM, _owner, _upgrade) {}

GameConstants::ALTERATION_TYPES ItemRam::GetAlteration() const {
    using A = GameConstants::ALTERATION_TYPES;
    // Any level other than 0 and 1 gets the unrestricted double hit, so a level out of range still
    // yields a valid alteration.
    switch (upgrade) {
        case 0:
            return A::ALT_DOUBLE_HIT_ONLY_ON_TOWERS;
        case 1:
            return A::ALT_DOUBLE_HIT_TOWERS_AND_PORTALS;
        default:
            return A::ALT_DOUBLE_HIT;
    }
}

HeroScript* ItemRam::GetHero(int32_t heroID) const {
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        if (hero->uniqueID == heroID) {
            return hero;
        }
    }
    return nullptr;
}

void ItemRam::OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                     const std::vector<int32_t>& assistHeroesUniqueIDs) {
    (void)assistHeroesUniqueIDs;
    if (heroSrc != nullptr && heroTarget != nullptr) {
        CreateRamOnHero(heroSrc, heroTarget->uniqueID);
    }
}

void ItemRam::OnDead(HeroScript* hero) {
    if (hero != nullptr) {
        DeleteRamOnHero(hero->uniqueID);
    }
}

void ItemRam::OnOpponnentHereoResurrection(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    const auto found = ramsPerDeadHeroes.find(hero->uniqueID);
    if (found == ramsPerDeadHeroes.end()) {
        return;
    }
    // A copy, because DeleteRamOnHero erases from this very vector and drops the map entry with
    // its last ram. If hero 7's death earned rams for heroes 2 and 4, the second deletion removes
    // the entry for 7, and `found` no longer points at anything.
    const std::vector<RamPtr> rams = found->second;
    for (const RamPtr& ram : rams) {
        DeleteRamOnHero(ram->heroID);
    }
}

void ItemRam::OnEndActivation() {
    // The ids are gathered first: DeleteRamOnHero erases from ramPerHeroes, which would invalidate
    // the iterator of a loop running over it.
    std::vector<int32_t> carriers;
    for (const auto& [id, ram] : ramPerHeroes) {
        carriers.push_back(id);
    }
    for (int32_t id : carriers) {
        DeleteRamOnHero(id);
    }
    ramsPerDeadHeroes.clear();
    ramPerHeroes.clear();
}

void ItemRam::CreateRamOnHero(HeroScript* hero, int32_t targetHeroID) {
    if (hero == nullptr || hero->GetOwner() != owner) {
        return;
    }
    // The old ram must go before the map slot is overwritten, or its alteration and visual would
    // stay with nothing in ramPerHeroes to find them by. When hero 3 kills 8 and then 9, its ram
    // moves from 8's list to 9's, and the resurrection of 8 no longer costs it anything.
    DeleteRamOnHero(hero->uniqueID);
    auto ram = std::make_shared<Ram>();
    ram->alteration = hero->get_heroAlterationMgr().AddAlterationSpecial(GetAlteration(), -1);
    ram->heroID = hero->uniqueID;
    ram->deadHeroID = targetHeroID;
    ram->hero = hero;
    // Without a visual from the pool the ram still counts: it is entered in both maps and its
    // alteration works.
    if (engine::GameObject* visual = powerctx::TakeFromPool(Prefabs_Container::PREFAB_ITEM_RAM,
                                                            hero->transform()->position())) {
        if (engine::Transform* parent = hero->transform()->Find(kSpellEffectPath)) {
            visual->transform()->SetParent(parent, true);
        }
        ram->ramEffect = visual;
    }
    ramsPerDeadHeroes[targetHeroID].push_back(ram);
    ramPerHeroes[hero->uniqueID] = ram;
}

void ItemRam::DeleteRamOnHero(int32_t heroID) {
    // The carrier is found through its ram: a hero that won its ram under the spore effect is
    // on the other side's list, where a look-up by the side's heroes would miss it.
    const auto found = ramPerHeroes.find(heroID);
    if (found == ramPerHeroes.end()) {
        return;
    }
    // This shared pointer keeps the ram alive while both maps let go of it; the steps below still
    // read its fields.
    const RamPtr ram = found->second;
    ramPerHeroes.erase(found);
    auto& earned = ramsPerDeadHeroes[ram->deadHeroID];
    earned.erase(std::remove(earned.begin(), earned.end(), ram), earned.end());
    if (earned.empty()) {
        ramsPerDeadHeroes.erase(ram->deadHeroID);
    }
    // The carrier may be gone by now; then only the alteration step is skipped, and the visual is
    // still handed back.
    if (HeroScript* carrier = ram->hero.get()) {
        carrier->get_heroAlterationMgr().RemoveAlterationSpecial(ram->alteration);
    }
    powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_RAM, ram->ramEffect.get());
}
