#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/DatasFromServer.h"
#include "data/EntityHeroDatas.h"

// The heroes of the match being played: four a side, each with its starting statistics and one
// row per level (1 to 10). The match code fills it from the catalogues when the match server
// announces the match; the hero code keeps and restores a hero through its JSON form.
class HeroInfo_Manager {
public:
    static constexpr int HEROES_PER_PLAYER = 4;
    static constexpr int LEVEL_COUNT = 10;

    struct HeroInfo {
        int32_t tier = 0;
        int32_t recallQuantity = 0;
        int32_t resurrectionQuantity = 0;
        int32_t impactForce = 0;
        std::optional<std::string> jsonExtras;
        int32_t base_heroAttack = 0;
        int32_t base_HP = 0;
        int32_t current_hp = 0;
        float base_speed = 0.0f;  // already x 1.5
        std::optional<std::string> image_name;
        int32_t base_visionRange = 0;
        std::optional<std::string> role;
        int32_t uniqueID = 0;   // 0 to 3 for player 1, 4 to 7 for player 2
        int32_t heroID = 0;     // the catalogue id
        int32_t spell1_id = 0;  // spell client ids; -1 when not in the spell catalogue
        int32_t spell2_id = 0;
        int32_t spell1_unlock_value = 0;
        int32_t spell2_unlock_value = 0;
        int32_t skillsUnlocked = 0;
        std::optional<std::string> slug;

        // From a catalogue hero; its level 1 row is required (std::invalid_argument without).
        void InitFromHeroData(int32_t id, const EntityHeroDatas::HeroData& hData, int32_t tier,
                              int32_t skillsUnlocked);
        void InitFromLevelUpData(int32_t id_hero, const EntityHeroDatas::HeroLevelData& hData);
        void InitFromTierData(int32_t id_hero, const EntityHeroDatas::HeroTier& hTier);

        JsonNode ToJSON() const;
        // Missing integers read 0, missing texts null; current_hp falls back to "hp". A member
        // of the wrong kind raises FormatException naming it.
        void InitFromJSON(const JsonNode& jsc);

        bool operator==(const HeroInfo&) const = default;
    };

    using HeroInfoPtr = std::shared_ptr<HeroInfo>;

    static HeroInfo_Manager& instance();

    // Empties both hero arrays; the level rows and the saved copy stay.
    void Clear();
    // Ids 0 to 3 name player 1's slots, 4 to 7 player 2's; null for an empty slot or an id
    // outside 0..7.
    HeroInfoPtr HeroInfoWithID(int32_t uniqueIDHero) const;
    // Keeps a copy of a hero's record (its JSON form) under the record's uniqueID, one per hero,
    // so that two heroes transformed at once each get their own record back. A record whose
    // uniqueID is outside 0..7 is refused (false).
    bool SaveHeroInfo(const JsonNode& jsc);
    // The record saved for that hero; null when none.
    HeroInfoPtr GetSaveHeroInfo(int32_t uniqueIDHero) const;

    std::array<HeroInfoPtr, HEROES_PER_PLAYER> player1HeroesInfo;
    std::array<HeroInfoPtr, HEROES_PER_PLAYER> player2HeroesInfo;
    // [hero slot][level - 1]
    std::array<std::array<HeroInfoPtr, LEVEL_COUNT>, HEROES_PER_PLAYER> player1LevelUpInfo;
    std::array<std::array<HeroInfoPtr, LEVEL_COUNT>, HEROES_PER_PLAYER> player2LevelUpInfo;
    std::array<HeroInfoPtr, 2 * HEROES_PER_PLAYER> heroInfoSaves;
};
