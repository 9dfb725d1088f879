#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Value.h"

// Reading the account commands' replies, which come from outside: a table, or a JSON object
// sent as text. Every read tolerates a missing key or a value of another kind.
namespace connect_reply {

struct Reply {
    core::Value table;      // a table, or null when the reply was neither form
    bool fromJson = false;  // it came as a JSON object
    explicit operator bool() const { return table.IsTable(); }
};

Reply Read(const core::Value& data);

bool Has(const core::Value& table, const char* key);
// The bool of the value's text form ("True"/"False" in any case); false otherwise.
bool Bool(const core::Value& table, const char* key);
std::optional<int32_t> Int(const core::Value& table, const char* key);
// The value's text form; nothing for a missing or null value.
std::optional<std::string> Text(const core::Value& table, const char* key);

// The table as one log line, with the secrets it may hold ("token", "password",
// "portal_token", "key") redacted.
std::string ForLog(const core::Value& table);

// Blanks (spaces, tabs, line breaks) trimmed from both ends.
std::string Trim(const std::string& text);
// The number of characters of a UTF-8 text (a stray byte counts as one).
size_t CharacterCount(const std::string& text);

}  // namespace connect_reply
