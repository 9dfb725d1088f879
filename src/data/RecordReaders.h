#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/Value.h"

// A received record that cannot be read; the message names what is wrong.
class MalformedRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers shared by the catalogue records.
namespace records {

// The entry as a table, or MalformedRecord naming what was expected.
const core::Table& TableOf(const core::Value& entry, const std::string& what);
// The list under key, or MalformedRecord ("levels is not a list").
const core::List& ListOf(const core::Table& table, const char* key);
// An id of another record: -1 when the key is missing or null.
int32_t RelationId(const core::Table& table, const char* key);
// A display text with its define placeholders expanded; null when missing.
std::optional<std::string> ExpandedText(const core::Table& table, const char* key);

}  // namespace records
