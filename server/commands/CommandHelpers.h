#pragma once

#include <memory>
#include <utility>

#include "core/Value.h"

namespace server {

// A reply's data table built from pairs.
inline core::TablePtr DataTable(
    std::initializer_list<std::pair<core::Value, core::Value>> entries) {
    return core::Value::Table(entries).AsTable();
}

inline core::Value ListOf(std::vector<core::Value> items) {
    return core::Value(std::make_shared<core::List>(std::move(items)));
}

}  // namespace server
