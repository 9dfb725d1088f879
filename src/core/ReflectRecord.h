#pragma once

#include <memory>
#include <string>

#include "core/Reflect.h"
#include "core/ReflectTraits.h"
#include "core/Value.h"

namespace core {

// A record field of a scene component: the registered object itself, or a table of its
// registered members, set one by one on a new record (an unknown member or a bad value
// throws ReflectError). Null reads as no record.
template <class T>
std::shared_ptr<T> RecordFromValue(const Value& value, const std::string& typeName) {
    if (value.IsNull()) {
        return nullptr;
    }
    if (auto record = value.AsObjectOf<T>()) {
        return record;
    }
    if (!value.IsTable()) {
        detail::ThrowReflectValue(typeName, value);
    }
    const ReflectClass* cls = Reflect::FindByType<T>();
    if (cls == nullptr) {
        throw ReflectError(typeName + " is not registered");
    }
    auto record = std::make_shared<T>();
    for (const auto& [key, field] : *value.AsTable()) {
        if (!key.IsText()) {
            throw ReflectError(typeName + ": a field name must be text, got " +
                               std::string(KindName(key.kind())));
        }
        cls->Set(*record, key.AsText(), field);
    }
    return record;
}

}  // namespace core
