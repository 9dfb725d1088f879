#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DatasFromServer.h"
#include "data/EntityDatas.h"

// The item catalogue ("items" section). Records are stored under the decimal text of their id
// and put into EntityDatas.
class EntityItemDatas : public DatasFromServer {
public:
    struct ItemData : EntityDatas::EntityData {
        int32_t client_id = 0;  // the item's number in the match's item code
        std::optional<std::string> category;
        std::optional<std::string> descriptionShop;  // "description_shop", not expanded
        int32_t cost = 0;
    };

    using ItemList = std::vector<std::shared_ptr<ItemData>>;

    EntityItemDatas() : DatasFromServer("EntityItemDatas") {}

    static EntityItemDatas& instance();

    void AddValue(const std::string& key, const core::Value& value) override;

    std::shared_ptr<ItemData> GetItem(int32_t id_item) const;
    bool Contains(int32_t id_item) const { return GetItem(id_item) != nullptr; }
    // The cached list of all items in table order (the same object until ResetTable).
    std::shared_ptr<const ItemList> GetItems();
    ItemList GetItemsLeague(int32_t leagueId);
    // The first item in table order with that client id, or null.
    std::shared_ptr<ItemData> GetItemByClientId(int32_t client_id) const;
    void ResetTable() { table.reset(); }

private:
    std::shared_ptr<const ItemList> table;
    // The records the cached list was built from: a reload (a new table) rebuilds it.
    const core::Table* tableSource = nullptr;
};
