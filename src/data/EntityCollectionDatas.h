#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Reflectable.h"
#include "data/DatasFromServer.h"

// The player's cards ("entity_collection"): one record per owned hero or item card. Records are
// handed out by reference; the screens change their fields in place after server replies.
class EntityCollectionDatas : public DatasFromServer {
public:
    static constexpr BusEvent<int, int> NEW_OWNED_CARD{"NEW_OWNED_CARD"};

    struct EntityCollectionData : core::Reflectable {
        int32_t entityID = 0;  // "id_entity"
        int32_t tier = 0;
        int32_t quantity = 0;   // copies held towards the next tier
        int32_t usedCount = 0;  // "used_count"
        bool isNew = false;     // the entry carries "isNew" with any non-null value
    };

    using CollectionList = std::vector<std::shared_ptr<EntityCollectionData>>;

    EntityCollectionDatas() : DatasFromServer("EntityCollectionDatas") {}

    static EntityCollectionDatas& instance();

    void AddValue(const std::string& key, const core::Value& value) override;
    void ResetTable() { table.reset(); }

    // All records sorted by entity id; the same list object until the cache is dropped.
    std::shared_ptr<const CollectionList> GetEntityCollections();
    std::shared_ptr<EntityCollectionData> GetEntityCollection(int32_t id_item) const;
    bool Contains(int32_t id_entity) const { return GetEntityCollection(id_entity) != nullptr; }

    // A card owned for the first time (tier 1, marked new); replaces any record of that id and
    // broadcasts NEW_OWNED_CARD (entityID, quantity).
    void AddNewEntityToCollection(int32_t entityID, int32_t quantity);
    // Cards holding enough copies for their next tier (cards whose entity the catalogue lacks,
    // or at their top tier, never count).
    int32_t GetNbEntityUpgradable();
    int32_t GetNbNewEntity() const;

private:
    std::shared_ptr<const CollectionList> table;
    // The records the cached list was built from: a reload (a new table) rebuilds it.
    const core::Table* tableSource = nullptr;
};
