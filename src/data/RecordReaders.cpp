#include "data/RecordReaders.h"

#include "app/HashtableExtensions.h"
#include "data/GDDefines.h"

namespace records {

const core::Table& TableOf(const core::Value& entry, const std::string& what) {
    if (!entry.IsTable()) {
        throw MalformedRecord(what + " is not a table (" + core::KindName(entry.kind()) + ")");
    }
    return *entry.AsTable();
}

const core::List& ListOf(const core::Table& table, const char* key) {
    const core::Value& value = table.Get(key);
    if (!value.IsList()) {
        throw MalformedRecord(std::string(key) + " is not a list (" +
                              core::KindName(value.kind()) + ")");
    }
    return *value.AsList();
}

int32_t RelationId(const core::Table& table, const char* key) {
    return HashtableExtensions::isSet(table, key) ? HashtableExtensions::getInt(table, key) : -1;
}

std::optional<std::string> ExpandedText(const core::Table& table, const char* key) {
    return GDDefines::replaceText(HashtableExtensions::getString(table, key));
}

}  // namespace records
