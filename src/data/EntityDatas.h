#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Reflectable.h"
#include "core/Value.h"
#include "data/OrderedMap.h"

// The registry of every card (heroes and items) by id, filled by the hero and item catalogues
// as they load. It is never emptied: a reloaded record replaces the one of the same id.
class EntityDatas {
public:
    // One upgrade tier of a card.
    struct EntityTier {
        int32_t tier = 0;
        int32_t quantityRequired = 0;  // "number_required"
        int32_t cost = 0;
        std::optional<std::string> jsonExtras;        // "extras"
        std::optional<std::string> tier_description;  // "description", not expanded

        bool operator==(const EntityTier&) const = default;
    };

    // The fields every card shares. Missing integers read 0, missing texts null.
    struct EntityData : core::Reflectable {
        int32_t id = 0;
        std::optional<std::string> name;  // display texts are expanded
        std::optional<std::string> description;
        std::optional<std::string> description_short;
        std::optional<std::string> description_shop;
        std::optional<std::string> slug;
        std::optional<std::string> image_name;
        std::optional<std::string> jsonExtras;  // "extras"
        int32_t rarity = 0;
        int32_t released = 0;
        int32_t league_id = 0;
        // Keyed by each element's "tier"; a repeated number keeps the last element.
        OrderedMap<int32_t, EntityTier> tiers;

        int32_t GetMaxTier() const { return static_cast<int32_t>(tiers.Count()); }

        // Reads the shared fields, then the tiers, from one catalogue entry. Throws
        // MalformedRecord or FormatException.
        void ReadEntity(const core::Table& entry);
    };

    using EntityMap = OrderedMap<int32_t, std::shared_ptr<EntityData>>;

    static EntityDatas& instance();

    std::shared_ptr<EntityData> GetEntity(int32_t entityID) const;
    const EntityMap& GetEntities() const { return entities; }
    std::vector<std::shared_ptr<EntityData>> GetEntitiesLeague(int32_t leagueId) const;
    void PutEntity(std::shared_ptr<EntityData> entity);

private:
    EntityMap entities;
};
