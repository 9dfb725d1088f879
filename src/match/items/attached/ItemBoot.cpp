/*
 * Gives each hero of the side a boot object and a bounce alteration, and counts the bonuses its
 * kills earn. OnKill raises the killer's counts and notes under the victim's id who earned what;
 * OnOpponnentHereoResurrection uses that note to take a bonus back and then drops it.
 * getBonusCountFromHero reads the counts. DesactivateBoot removes a dead hero from all three maps,
 * so a victim returning later has nothing to take from it.
 */
#include "match/items/attached/ItemBoot.h"

#include <algorithm>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/PowerContext.h"
#include "match/session/Analytics_Manager.h"

namespace {
constexpr auto kLostSpeed = GameConstants::ALTERATION_TYPES::ALT_ITEM_BOOT_LOST_SPEED;
}  // namespace

ItemBoot::ItemBoot(PLAYER_ID _owner, int32_t _upgrade)
    : ItemBase(Player_Items::ITEM_BOOT, _owner, _upgrade) {}

void ItemBoot::OnActivation() {
    // Starts from empty maps, so that counts from an earlier activation can't carry over.
    prefabDict.clear();
    bonusEarnedPerHeroKilled.clear();
    nbBonusPerHero.clear();
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        engine::GameObject* boot = powerctx::TakeFromPool(Prefabs_Container::PREFAB_ITEM_BOOT,
                                                          hero->transform()->position());
        if (boot != nullptr) {
            if (engine::GameObject* container = hero->GetSpellEffectContainer()) {
                boot->transform()->SetParent(container->transform(), true);
            }
        }
        // Set even when the pool gave no boot: the effect on bounces doesn't depend on the visible
        // object.
        hero->get_heroAlterationMgr().AddAlterationSpecial(kLostSpeed, -1);
        prefabDict[hero] = boot;
    }
}

void ItemBoot::OnEndActivation() {
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        hero->get_heroAlterationMgr().RemoveAlterationSpecialByID(kLostSpeed);
        const auto found = prefabDict.find(hero);
        if (found != prefabDict.end()) {
            // The reference is copied out because erasing the entry destroys the one it holds.
            engine::Ref<engine::GameObject> boot = found->second;
            prefabDict.erase(found);
            powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_BOOT, boot.get());
        }
    }
    prefabDict.clear();
    bonusEarnedPerHeroKilled.clear();
    nbBonusPerHero.clear();
}

void ItemBoot::OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                      const std::vector<int32_t>& assistHeroesUniqueIDs) {
    (void)assistHeroesUniqueIDs;
    if (heroSrc == nullptr || heroTarget == nullptr || heroSrc->GetOwner() != owner) {
        return;
    }
    // The killer's counts go up for every kill, but the note below is written only if the victim
    // has no entry yet. An existing entry stays until that victim returns.
    addBonusToHero(heroSrc);
    if (bonusEarnedPerHeroKilled.count(heroTarget->uniqueID) != 0) {
        return;
    }
    // The number of kinds matters later: one kind means a level 0 kill, two mean a kill from level
    // 1 up.
    std::vector<int32_t> kinds{FAST_RECALL_BONUS};
    if (upgrade >= 1) {
        kinds.push_back(EXTRA_MOUV_BONUS);
    }
    bonusEarnedPerHeroKilled[heroTarget->uniqueID] = {{heroSrc->uniqueID, kinds}};
}

void ItemBoot::OnOpponnentHereoResurrection(HeroScript* heroResurrected) {
    if (heroResurrected == nullptr) {
        return;
    }
    const auto found = bonusEarnedPerHeroKilled.find(heroResurrected->uniqueID);
    if (found == bonusEarnedPerHeroKilled.end()) {
        return;
    }
    // Copied before the erase, which would destroy the list the loop walks. With the entry gone,
    // the victim's next death can be noted afresh.
    const KillerBonuses killers = found->second;
    bonusEarnedPerHeroKilled.erase(found);
    // Each killer that is a hero of the side gives back one bonus.
    const std::vector<HeroScript*> heroes = powerctx::Heroes(owner);
    for (const auto& [killer, kinds] : killers) {
        const bool onSide =
            std::any_of(heroes.begin(), heroes.end(),
                        [id = killer](const HeroScript* h) { return h->uniqueID == id; });
        if (onSide) {
            // One bonus goes per killer: the fast recall if that was the only kind earned,
            // otherwise the extra move, in which case the fast recall count stays.
            removeBonusFromHero(killer, kinds.size() == 1 ? FAST_RECALL_BONUS : EXTRA_MOUV_BONUS,
                                heroResurrected->uniqueID);
        }
    }
}

void ItemBoot::OnDead(HeroScript* hero) {
    DesactivateBoot(hero);
}

void ItemBoot::addBonusToHero(HeroScript* hero) {
    const auto found = nbBonusPerHero.find(hero->uniqueID);
    if (upgrade == 0) {
        if (found == nbBonusPerHero.end()) {
            // The array is indexed by the bonus constants: slot 0 is the fast recall, slot 1 the
            // extra move. At level 0 slot 1 stays 0.
            nbBonusPerHero[hero->uniqueID] = {1, 0};
        } else {
            ++found->second[FAST_RECALL_BONUS];
        }
        return;
    }
    if (found == nbBonusPerHero.end()) {
        nbBonusPerHero[hero->uniqueID] = {1, 1};
        return;
    }
    ++found->second[FAST_RECALL_BONUS];
    ++found->second[EXTRA_MOUV_BONUS];
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsSceneObjects(owner, "boots_move", 1, false);
    }
}

int32_t ItemBoot::getBonusCountFromHero(const HeroScript* hero, int32_t bonus) const {
    // The kind is used as an index into an array of two, so any other value is answered with 0
    // before it gets there. A hero without kills also gives 0.
    if (hero == nullptr || (bonus != FAST_RECALL_BONUS && bonus != EXTRA_MOUV_BONUS)) {
        return 0;
    }
    const auto found = nbBonusPerHero.find(hero->uniqueID);
    return found == nbBonusPerHero.end() ? 0 : found->second[static_cast<size_t>(bonus)];
}

void ItemBoot::removeBonusFromHero(int32_t heroID, int32_t bonus, int32_t heroResurrectedId) {
    (void)heroResurrectedId;
    const auto found = nbBonusPerHero.find(heroID);
    if (found == nbBonusPerHero.end() ||
        (bonus != FAST_RECALL_BONUS && bonus != EXTRA_MOUV_BONUS)) {
        return;
    }
    int32_t& count = found->second[static_cast<size_t>(bonus)];
    // Stops at 0, so taking back more than was earned can't leave a negative count.
    count = std::max(count - 1, 0);
}

void ItemBoot::DesactivateBoot(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    nbBonusPerHero.erase(hero->uniqueID);
    // The dead hero is struck from each victim's list of killers. Otherwise bonuses it earns in a
    // later life could be taken back for a kill made before its death.
    for (auto& [killed, killers] : bonusEarnedPerHeroKilled) {
        killers.erase(std::remove_if(killers.begin(), killers.end(),
                                     [hero](const auto& k) { return k.first == hero->uniqueID; }),
                      killers.end());
    }
    hero->get_heroAlterationMgr().RemoveAlterationSpecialByID(kLostSpeed);
    // With the entry erased, OnEndActivation finds no boot for this hero and won't hand the same
    // object to the pool twice.
    const auto found = prefabDict.find(hero);
    if (found != prefabDict.end()) {
        engine::Ref<engine::GameObject> boot = found->second;
        prefabDict.erase(found);
        powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_BOOT, boot.get());
    }
}
