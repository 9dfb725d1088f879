#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "match/heroes/HeroAlterationMgr.h"
#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

namespace engine {
class GameObject;
}  // namespace engine

// The battering ram (enemies slot): a hero of the side that kills an enemy hero wears a ram, a
// visual and a double-hit alteration whose reach grows with the level (towers; towers and
// portals; everything). It keeps it until it dies, until its victim is resurrected, until it
// kills again (the new ram replaces the old) or until the item ends. The life and speed bonuses
// come from the slots' table. Both clients build the same rams from the same hooks: the item
// writes and reads no records.
class ItemRam : public ItemBase {
public:
    ItemRam(PLAYER_ID _owner, int32_t _upgrade);

    struct Ram {
        int32_t heroID = -1;      // the carrier
        int32_t deadHeroID = -1;  // the hero whose death earned it
        engine::Ref<engine::GameObject> ramEffect;
        HeroAlterationMgr::SpecialPtr alteration;
        // The carrier itself: a hero under the spore effect is on the other side's list.
        engine::Ref<HeroScript> hero;
    };
    using RamPtr = std::shared_ptr<Ram>;

    // Killed hero -> the rams its death earned, in the order they were made.
    std::map<int32_t, std::vector<RamPtr>> ramsPerDeadHeroes;
    // Carrier -> its ram (one at most).
    std::map<int32_t, RamPtr> ramPerHeroes;

    void OnActivation() override {}
    void OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                const std::vector<int32_t>& assistHeroesUniqueIDs) override;
    void OnDead(HeroScript* hero) override;
    void OnOpponnentHereoResurrection(HeroScript* hero) override;
    void OnEndActivation() override;

    void CreateRamOnHero(HeroScript* hero, int32_t targetHeroID);
    void DeleteRamOnHero(int32_t heroID);
    // The side's hero of that uniqueID, or null.
    HeroScript* GetHero(int32_t heroID) const;
    // The double-hit alteration of the item's level.
    GameConstants::ALTERATION_TYPES GetAlteration() const;
};
