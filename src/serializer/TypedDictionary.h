#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/Reflectable.h"
#include "core/Value.h"

namespace Ostrel {

// A dictionary whose keys and values are declared to be of named types (the names travel with
// it on the wire). Carried in a Value as an object so that it keeps its identity and type names
// through a round trip; its entries are an ordinary shared table.
class TypedDictionary : public core::Reflectable {
public:
    TypedDictionary() : entries(core::Table::Make()) {}
    TypedDictionary(std::string keyType_, std::string valueType_)
        : keyType(std::move(keyType_)),
          valueType(std::move(valueType_)),
          entries(core::Table::Make()) {}

    static core::Value Make(std::string keyType, std::string valueType) {
        return core::Value(
            std::make_shared<TypedDictionary>(std::move(keyType), std::move(valueType)));
    }

    std::string keyType;
    std::string valueType;
    core::TablePtr entries;
};

}  // namespace Ostrel
