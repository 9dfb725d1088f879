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
    std::string problem;    // why there is no table, for the log (never the reply's content)
    explicit operator bool() const { return table.IsTable(); }
};

Reply Read(const core::Value& data);

bool Has(const core::Value& table, const char* key);
// The bool of the value's text form ("True"/"False" in any case); false otherwise.
bool Bool(const core::Value& table, const char* key);
std::optional<int32_t> Int(const core::Value& table, const char* key);
// The value's text form; nothing for a missing or null value.
std::optional<std::string> Text(const core::Value& table, const char* key);

// Identity texts of a reply, which the client keeps or shows: nothing for a missing or null
// value; a present one that breaks its rule is refused with the reason in `problem`.
// A token: 1 to 256 bytes of printable ASCII without spaces (it is sent back with every
// request and stored in the preferences).
constexpr size_t kTokenMaxBytes = 256;
// A nickname or a language: one plain line of at most `maxBytes`.
constexpr size_t kNicknameMaxBytes = 64;
constexpr size_t kLangMaxBytes = 32;
std::optional<std::string> Token(const core::Value& table, const char* key, std::string& problem);
std::optional<std::string> PlainText(const core::Value& table, const char* key, size_t maxBytes,
                                     std::string& problem);

// The table as one log line, with the secrets it may hold ("token", "password",
// "portal_token", "key") redacted.
std::string ForLog(const core::Value& table);

// White space (Unicode spaces included) trimmed from both ends.
std::string Trim(const std::string& text);
// The number of characters of a UTF-8 text (a stray byte counts as one).
size_t CharacterCount(const std::string& text);
// One plain line: no control character, separator or direction control, valid UTF-8.
bool IsPlainLine(const std::string& text);

}  // namespace connect_reply
