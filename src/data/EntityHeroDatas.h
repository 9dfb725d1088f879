#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DatasFromServer.h"
#include "data/EntityDatas.h"
#include "data/OrderedMap.h"
#include "data/RecordReaders.h"

// The hero catalogue ("heroes" section): each hero's card fields, texts, spells, the physics
// variables of its first spell, its ten level rows and its tiers. Records are stored under the
// decimal text of their id and put into EntityDatas.
class EntityHeroDatas : public DatasFromServer {
public:
    static constexpr int32_t LEGENDARY_HERO_RARITY = 6;
    static constexpr int32_t CLASSIC_HERO_RARITY = 5;

    struct HeroLevelData {
        int32_t level = 0;
        int32_t hero_attack = 0;
        int32_t hp = 0;
        int32_t vision_range = 0;
        float speed = 0.0f;  // the received speed x 1.5
    };

    struct HeroTier {
        int32_t tier = 0;
        int32_t recallQuantity = 0;
        int32_t resurrectionQuantity = 0;
        int32_t impactForce = 0;
    };

    struct HeroData : EntityDatas::EntityData, records::HeroGuide {
        std::optional<std::string> role;
        int32_t spell1ID = 0;  // server ids of the spell catalogue
        int32_t spell2ID = 0;
        int32_t spell1_unlock_value = 0;
        int32_t spell2_unlock_value = 0;
        std::optional<std::string> spell1_Variables;  // JSON object texts
        std::optional<std::string> spell2_Variables;
        // From the members of spell1_Variables, each defaulted when absent.
        float collisionRadius = 40.0f;
        float FireballTourDamage = 1.0f;
        float FireballHeroesDamage = 1.0f;
        float scaleFactor = 1.3f;
        float bounciness = 0.4f;
        float framerate = 0.04f;
        std::string place = "Ground";
        std::string fireballWeapon = "Fireball";
        float dropDistance = 100.0f;
        int32_t dropNumber = 5;
        OrderedMap<int32_t, HeroLevelData> levels;  // by "level"
        OrderedMap<int32_t, HeroTier> heroTiers;    // by "tier"

        const HeroLevelData* Level(int32_t level) const { return levels.Find(level); }
    };

    using HeroList = std::vector<std::shared_ptr<HeroData>>;

    EntityHeroDatas() : DatasFromServer("EntityHeroDatas") {}

    static EntityHeroDatas& instance();

    // Builds a hero from one entry. Throws MalformedRecord (a repeated level or tier, a
    // "levels" or "tiers" that is not a list) or FormatException.
    static std::shared_ptr<HeroData> ReadHero(const core::Table& entry);

    void AddValue(const std::string& key, const core::Value& value) override;

    std::shared_ptr<HeroData> GetHero(int32_t id_hero) const;
    bool Contains(int32_t id_hero) const { return GetHero(id_hero) != nullptr; }
    // The cached list of all heroes in table order, built on the first call after a reset.
    // The same list object until ResetTable; callers must not change it.
    std::shared_ptr<const HeroList> GetHeroes();
    HeroList GetHeroesLeague(int32_t leagueId);
    void ResetTable() { table.reset(); }

    // Declared for picture preloading; unused.
    int32_t preloadIndex = 0;
    std::vector<std::string> preloadKeysList;

private:
    std::shared_ptr<const HeroList> table;
    // The records the cached list was built from: a reload (a new table) rebuilds it.
    const core::Table* tableSource = nullptr;
};
