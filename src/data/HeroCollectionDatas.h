#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Reflectable.h"
#include "data/DatasFromServer.h"

// The player's hero progress ("hero_collection"): skill unlocks and the two statistics that
// unlock them. Records are changed in place by the screens.
class HeroCollectionDatas : public DatasFromServer {
public:
    struct HeroCollectionData : core::Reflectable {
        int32_t heroID = 0;         // "id_hero"
        int32_t unlockedSkill = 0;  // "unlocked_skills": 0 none, 1 first, 2 both
        int32_t distance = 0;
        int32_t towerHit = 0;  // "tower_hit"
    };

    HeroCollectionDatas() : DatasFromServer("HeroCollectionDatas") {}

    static HeroCollectionDatas& instance();

    void AddValue(const std::string& key, const core::Value& value) override;
    void AddNewHeroToCollection(int32_t entityID);
    bool Contains(int32_t heroID) const { return GetHeroCollectionHero(heroID) != nullptr; }
    // A new list in the order the ids were first added.
    std::vector<std::shared_ptr<HeroCollectionData>> GetHeroCollection() const;
    std::shared_ptr<HeroCollectionData> GetHeroCollectionHero(int32_t heroID) const;
};
