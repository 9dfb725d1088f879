/*
 * Reads the card fields that heroes and items share, and keeps one registry where both are found
 * by id. A catalogue calls ReadEntity on its own derived record, completes it and hands it to
 * PutEntity, so catalogue and registry share one object.
 */
#include "data/EntityDatas.h"

#include "app/util/HashtableExtensions.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

using HT = HashtableExtensions;

void EntityDatas::EntityData::ReadEntity(const core::Table& entry) {
    // Read first, so that a caller catching a later failure can name the record by its id.
    id = HT::getInt(entry, "id");
    name = records::ExpandedText(entry, "name");
    description = records::ExpandedText(entry, "description");
    description_short = records::ExpandedText(entry, "description_short");
    description_shop = records::ExpandedText(entry, "description_shop");
    slug = HT::getString(entry, "slug");
    image_name = HT::getString(entry, "image_name");
    jsonExtras = HT::getString(entry, "extras");
    rarity = HT::getInt(entry, "rarity");
    released = HT::getInt(entry, "released");
    league_id = HT::getInt(entry, "league_id");
    tiers.Clear();
    for (const core::Value& element : records::ListOf(entry, "tiers")) {
        const core::Table& t = records::TableOf(element, "tier entry");
        EntityTier tier;
        tier.tier = HT::getInt(t, "tier");
        tier.quantityRequired = HT::getInt(t, "number_required");
        tier.cost = HT::getInt(t, "cost");
        tier.jsonExtras = HT::getString(t, "extras");
        tier.tier_description = HT::getString(t, "description");
        // Elements numbered 1, 2 and 2 leave two tiers, so GetMaxTier returns 2.
        tiers.Set(tier.tier, tier);
    }
}

EntityDatas& EntityDatas::instance() {
    return SingleInstance<EntityDatas>("EntityDatas");
}

std::shared_ptr<EntityDatas::EntityData> EntityDatas::GetEntity(int32_t entityID) const {
    const auto* found = entities.Find(entityID);
    return found ? *found : nullptr;
}

std::vector<std::shared_ptr<EntityDatas::EntityData>> EntityDatas::GetEntitiesLeague(
    int32_t leagueId) const {
    std::vector<std::shared_ptr<EntityData>> result;
    for (const auto& [id, entity] : entities) {
        // Needs no null check, because PutEntity refuses null records.
        if (entity->league_id == leagueId) {
            result.push_back(entity);
        }
    }
    return result;
}

void EntityDatas::PutEntity(std::shared_ptr<EntityData> entity) {
    if (!entity) {
        return;
    }
    // Copied out before the move: inside a single call, the pointer could be emptied before its id
    // was read.
    const int32_t id = entity->id;
    entities.Set(id, std::move(entity));
}
