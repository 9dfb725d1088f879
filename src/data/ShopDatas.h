#pragma once

#include <string>

#include "core/Value.h"

// The shop's offer lists by section ("soft", "pack"), as received.
class ShopDatas {
public:
    static ShopDatas& instance();

    // Keeps the section when it is a table, else null.
    void LoadExternal(const core::Value& data);
    // The list under key; null when the key is missing, or (with a warning) when its value is
    // not a list.
    core::ListPtr GetShopDatas(const std::string& key) const;

    core::TablePtr shopDatas;
};
