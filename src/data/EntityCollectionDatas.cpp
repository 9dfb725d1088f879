/*
 * Keeps the player's owned cards as shared records under the decimal text of their entity id, and
 * derives a sorted list and two counts from them. The list is cached beside the address of the
 * table it came from: a load that swaps the table makes the next GetEntityCollections rebuild it,
 * while a change within the same table has to drop the cache itself. The upgradable count looks
 * each record up in EntityDatas, so cards count only once the catalogues have filled it.
 */
#include "data/EntityCollectionDatas.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "app/util/HashtableExtensions.h"
#include "data/EntityDatas.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

using HT = HashtableExtensions;

EntityCollectionDatas& EntityCollectionDatas::instance() {
    return SingleInstance<EntityCollectionDatas>("EntityCollectionDatas");
}

void EntityCollectionDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;  // records are stored under their entity id
    const core::Table& entry = records::TableOf(value, "collection entry");
    auto record = std::make_shared<EntityCollectionData>();
    record->entityID = HT::getInt(entry, "id_entity");
    record->tier = HT::getInt(entry, "tier");
    record->quantity = HT::getInt(entry, "quantity");
    record->usedCount = HT::getInt(entry, "used_count");
    record->isNew = HT::isSet(entry, "isNew");
    // Of two entries with the same id_entity, the later one stays.
    datas->Set(core::Value(std::to_string(record->entityID)), core::Value(record));
}

std::shared_ptr<const EntityCollectionDatas::CollectionList>
EntityCollectionDatas::GetEntityCollections() {
    if (!table || tableSource != datas.get()) {
        tableSource = datas.get();
        auto list = std::make_shared<CollectionList>();
        for (const auto& [key, value] : datas->Entries()) {
            if (auto record = value.AsObjectOf<EntityCollectionData>()) {
                list->push_back(std::move(record));
            }
        }
        // The order is numeric: id 9 comes before 10, although their text keys would compare the
        // other way. Null records were left out above, so the comparison can dereference both
        // sides.
        std::stable_sort(list->begin(), list->end(),
                         [](const auto& a, const auto& b) { return a->entityID < b->entityID; });
        table = std::move(list);
    }
    return table;
}

std::shared_ptr<EntityCollectionDatas::EntityCollectionData>
EntityCollectionDatas::GetEntityCollection(int32_t id_item) const {
    return GetRecord<EntityCollectionData>(std::to_string(id_item));
}

void EntityCollectionDatas::AddNewEntityToCollection(int32_t entityID, int32_t quantity) {
    auto record = std::make_shared<EntityCollectionData>();
    record->entityID = entityID;
    record->tier = 1;
    record->quantity = quantity;
    record->usedCount = 0;
    record->isNew = true;
    datas->Set(core::Value(std::to_string(entityID)), core::Value(record));
    // The table object is still the same, so the address check alone would keep the old list.
    // Dropping it before the broadcast lets a receiver that asks for the list find the new card.
    table.reset();
    Messenger::Broadcast(NEW_OWNED_CARD, entityID, quantity);
}

int32_t EntityCollectionDatas::GetNbEntityUpgradable() {
    int32_t count = 0;
    for (const auto& record : *GetEntityCollections()) {
        if (!record) {
            continue;
        }
        const auto entity = EntityDatas::instance().GetEntity(record->entityID);
        // With tiers 1 to 5, a card at tier 4 goes on (5 < 5 is false) and one at tier 5 stops
        // here (5 < 6).
        if (!entity || entity->GetMaxTier() < record->tier + 1) {
            continue;
        }
        // Tiers are numbered without gaps; a gap in received data counts as not upgradable.
        const EntityDatas::EntityTier* next = entity->tiers.Find(record->tier + 1);
        if (next != nullptr && record->quantity >= next->quantityRequired) {
            ++count;
        }
    }
    return count;
}

int32_t EntityCollectionDatas::GetNbNewEntity() const {
    int32_t count = 0;
    // Walks the table itself, not the cached list, which lets the method stay const.
    for (const auto& [key, value] : datas->Entries()) {
        const auto record = value.AsObjectOf<EntityCollectionData>();
        if (record && record->isNew) {
            ++count;
        }
    }
    return count;
}
