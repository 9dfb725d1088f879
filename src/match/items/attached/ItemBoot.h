#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

namespace engine {
class GameObject;
}  // namespace engine

// The boots (enemies slot): every hero of the side wears a boot and ALT_ITEM_BOOT_LOST_SPEED,
// with which its bounces regain the boots' share of speed; each kill earns the killer bonus
// counts (fast recall; from level 1 also an extra move), taken back when its victim returns.
// A hero that dies loses its boot until the item ends. The speed bonus comes from the slots'
// table. No records: both clients hear the same hooks.
class ItemBoot : public ItemBase {
public:
    ItemBoot(PLAYER_ID _owner, int32_t _upgrade);

    static constexpr int32_t FAST_RECALL_BONUS = 0;
    static constexpr int32_t EXTRA_MOUV_BONUS = 1;

    // Killer uniqueID -> the bonus kinds that kill earned, in the order of the kills.
    using KillerBonuses = std::vector<std::pair<int32_t, std::vector<int32_t>>>;

    std::map<HeroScript*, engine::Ref<engine::GameObject>> prefabDict;
    std::map<int32_t, KillerBonuses> bonusEarnedPerHeroKilled;
    std::map<int32_t, std::array<int32_t, 2>> nbBonusPerHero;

    void OnActivation() override;
    void OnEndActivation() override;
    void OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                const std::vector<int32_t>& assistHeroesUniqueIDs) override;
    void OnOpponnentHereoResurrection(HeroScript* heroResurrected) override;
    void OnDead(HeroScript* hero) override;
    void OnHeroPlay(HeroScript* hero) override { (void)hero; }

    void addBonusToHero(HeroScript* hero);
    int32_t getBonusCountFromHero(const HeroScript* hero, int32_t bonus) const;
    void removeBonusFromHero(int32_t heroID, int32_t bonus, int32_t heroResurrectedId);
    void DesactivateBoot(HeroScript* hero);
};
