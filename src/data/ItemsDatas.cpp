/*
 * Turns each server item entry into a typed record kept in the inherited table under the decimal
 * text of its id. Lookup by id rebuilds that text and asks for the record directly, while lookup
 * by client_id walks the records. The full list is built once and shares the stored records.
 */
#include "data/ItemsDatas.h"

#include "app/util/HashtableExtensions.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

using HT = HashtableExtensions;

ItemsDatas& ItemsDatas::instance() {
    return SingleInstance<ItemsDatas>("ItemsDatas");
}

void ItemsDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;
    const core::Table& entry = records::TableOf(value, "item entry");
    auto item = std::make_shared<ItemData>();
    item->id = HT::getInt(entry, "id");
    item->client_id = HT::getInt(entry, "client_id");
    item->name = records::ExpandedText(entry, "name");
    item->description = records::ExpandedText(entry, "description");
    item->description_short = records::ExpandedText(entry, "description_short");
    item->description_shop = records::ExpandedText(entry, "description_shop");
    item->description_upgrade_1 = records::ExpandedText(entry, "description_upgrade_1");
    item->description_upgrade_2 = records::ExpandedText(entry, "description_upgrade_2");
    // The id field, not the section's key, names the record: id 12 is stored under "12", the text
    // GetItem rebuilds.
    datas->Set(core::Value(std::to_string(item->id)), core::Value(item));
}

std::shared_ptr<ItemsDatas::ItemData> ItemsDatas::GetItem(int32_t id_item) const {
    return GetRecord<ItemData>(std::to_string(id_item));
}

std::shared_ptr<const ItemsDatas::ItemList> ItemsDatas::GetItems() {
    if (!table) {
        auto items = std::make_shared<ItemList>();
        for (const auto& [key, value] : datas->Entries()) {
            // Values of another type give null here and are left out, so the list holds no null
            // pointers.
            if (auto item = value.AsObjectOf<ItemData>()) {
                items->push_back(std::move(item));
            }
        }
        table = std::move(items);
    }
    return table;
}

// The table is not keyed by client_id, hence the scan; the first match wins, null without one.
std::shared_ptr<ItemsDatas::ItemData> ItemsDatas::GetItemByClientId(int32_t client_id) const {
    for (const auto& [key, value] : datas->Entries()) {
        auto item = value.AsObjectOf<ItemData>();
        if (item && item->client_id == client_id) {
            return item;
        }
    }
    return nullptr;
}
