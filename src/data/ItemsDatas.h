#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Reflectable.h"
#include "data/DatasFromServer.h"

// An older item catalogue of its own record format. Nothing fills or reads it.
class ItemsDatas : public DatasFromServer {
public:
    struct HeroTierStat {
        int32_t tier = 0;
        int32_t quantityRequired = 0;  // "quantity"
        int32_t cost = 0;
        std::optional<std::string> jsonExtras;  // "extras"
    };

    struct ItemData : core::Reflectable {
        int32_t id = 0;
        int32_t client_id = 0;
        std::optional<std::string> name;  // all texts expanded
        std::optional<std::string> description;
        std::optional<std::string> description_short;
        std::optional<std::string> description_shop;
        std::optional<std::string> description_upgrade_1;
        std::optional<std::string> description_upgrade_2;
    };

    using ItemList = std::vector<std::shared_ptr<ItemData>>;

    ItemsDatas() : DatasFromServer("ItemsDatas") {}

    static ItemsDatas& instance();

    void AddValue(const std::string& key, const core::Value& value) override;
    std::shared_ptr<ItemData> GetItem(int32_t id_item) const;
    // Built on the first call and never rebuilt.
    std::shared_ptr<const ItemList> GetItems();
    std::shared_ptr<ItemData> GetItemByClientId(int32_t client_id) const;

private:
    std::shared_ptr<const ItemList> table;
};
