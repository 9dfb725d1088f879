/*
 * Reads values out of reply tables and turns a missing or malformed one into an exception instead
 * of a default. Text, Int32 and Int64 fetch the value through Required and then work on its text
 * form, while TableOrNull reports a mismatch by returning null.
 */
#include "net/ReplyRead.h"

#include "core/TextForm.h"

namespace reply {

// The reference points into the table that value holds, so it must not be used after that table is
// gone.
const core::Table& AsTable(const core::Value& value, std::string_view what) {
    if (!value.IsTable()) {
        throw ReplyError(std::string(what) + " is not a key-value table");
    }
    return *value.AsTable();
}

core::TablePtr TableOrNull(const core::Value& value) {
    return value.IsTable() ? value.AsTable() : nullptr;
}

// An entry that is present but null counts as missing.
const core::Value& Required(const core::Table& table, std::string_view key) {
    const core::Value* value = table.Find(key);
    if (!value || value->IsNull()) {
        throw ReplyError("the reply has no \"" + std::string(key) + "\"");
    }
    return *value;
}

std::string Text(const core::Table& table, std::string_view key) {
    return core::ToText(Required(table, key));
}

// Takes the value itself, for numbers that were not looked up by key; what only names it in the
// message. The parser's FormatError is turned into a ReplyError, so callers have one type to
// catch.
int32_t Int32Of(const core::Value& value, std::string_view what) {
    try {
        return core::ParseInt32(core::ToText(value));
    } catch (const core::FormatError&) {
        throw ReplyError("\"" + std::string(what) +
                         "\" is not a 32-bit integer: " + core::ToText(value));
    }
}

int32_t Int32(const core::Table& table, std::string_view key) {
    return Int32Of(Required(table, key), key);
}

int64_t Int64(const core::Table& table, std::string_view key) {
    const core::Value& value = Required(table, key);
    try {
        return core::ParseInt64(core::ToText(value));
    } catch (const core::FormatError&) {
        throw ReplyError("\"" + std::string(key) + "\" is not an integer: " + core::ToText(value));
    }
}

// Unlike the other reads it throws std::invalid_argument, with the caller's text as the whole
// message, so a handler for ReplyError does not catch it.
const core::Table& Part(const core::Table& table, std::string_view key,
                        const std::string& failure) {
    const core::Value* value = table.Find(key);
    if (!value || !value->IsTable()) {
        throw std::invalid_argument(failure);
    }
    return *value->AsTable();
}

}  // namespace reply
