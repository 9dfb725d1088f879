/*
 * Builds item records from catalogue entries and serves them by server id, by client id, by league
 * or as a cached list. AddValue puts each finished item into this table and into EntityDatas as
 * one shared object. The list is rebuilt after a load has swapped the table.
 */
#include "data/EntityItemDatas.h"

#include <exception>

#include "app/util/HashtableExtensions.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

using HT = HashtableExtensions;

EntityItemDatas& EntityItemDatas::instance() {
    return SingleInstance<EntityItemDatas>("EntityItemDatas");
}

void EntityItemDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;  // records are stored under their own id
    const core::Table& entry = records::TableOf(value, "item entry");
    auto item = std::make_shared<ItemData>();
    try {
        item->ReadEntity(entry);
        item->client_id = HT::getInt(entry, "client_id");
        item->category = HT::getString(entry, "category");
        // Comes from the same member as the inherited description_shop, but keeps the received
        // text, whereas ReadEntity stores the expanded one.
        item->descriptionShop = HT::getString(entry, "description_shop");
        item->cost = HT::getInt(entry, "cost");
    } catch (const std::exception& error) {
        throw MalformedRecord("item " + std::to_string(item->id) + ": " + error.what());
    }
    // Both stores follow the try block, so an item that failed to read enters neither.
    datas->Set(core::Value(std::to_string(item->id)), core::Value(item));
    EntityDatas::instance().PutEntity(item);
}

std::shared_ptr<EntityItemDatas::ItemData> EntityItemDatas::GetItem(int32_t id_item) const {
    return GetRecord<ItemData>(std::to_string(id_item));
}

std::shared_ptr<const EntityItemDatas::ItemList> EntityItemDatas::GetItems() {
    if (!table || tableSource != datas.get()) {
        tableSource = datas.get();
        auto items = std::make_shared<ItemList>();
        for (const auto& [key, value] : datas->Entries()) {
            if (auto item = value.AsObjectOf<ItemData>()) {
                items->push_back(std::move(item));
            }
        }
        table = std::move(items);
    }
    return table;
}

EntityItemDatas::ItemList EntityItemDatas::GetItemsLeague(int32_t leagueId) {
    ItemList result;
    // Filters the cached list into a new vector, which the caller may change freely; the items in
    // it are still the shared records.
    for (const auto& item : *GetItems()) {
        if (item->league_id == leagueId) {
            result.push_back(item);
        }
    }
    return result;
}

std::shared_ptr<EntityItemDatas::ItemData> EntityItemDatas::GetItemByClientId(
    int32_t client_id) const {
    // The table is keyed by server id, so a client id needs a walk through the entries. If several
    // items share one, the first in table order wins; items received without a client_id hold 0
    // and match a search for 0.
    for (const auto& [key, value] : datas->Entries()) {
        auto item = value.AsObjectOf<ItemData>();
        if (item && item->client_id == client_id) {
            return item;
        }
    }
    return nullptr;
}
