/*
 * Keeps the received shop table and hands out its offer lists by section name.
 */
#include "data/ShopDatas.h"

#include "core/Log.h"
#include "data/SingleInstance.h"

ShopDatas& ShopDatas::instance() {
    return SingleInstance<ShopDatas>("ShopDatas");
}

void ShopDatas::LoadExternal(const core::Value& data) {
    // A section of another kind also drops the previously kept table, so later lookups return
    // null.
    shopDatas = data.IsTable() ? data.AsTable() : nullptr;
}

core::ListPtr ShopDatas::GetShopDatas(const std::string& key) const {
    if (!shopDatas) {
        return nullptr;
    }
    const core::Value* offers = shopDatas->Find(std::string_view(key));
    // A missing or null section is an ordinary case and gives no warning.
    if (offers == nullptr || offers->IsNull()) {
        return nullptr;
    }
    if (!offers->IsList()) {
        core::Log::Warning("data", "ShopDatas: section \"" + key + "\" is not a list");
        return nullptr;
    }
    return offers->AsList();
}
