#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Value.h"

// A reply that lacks a value a reader needs, or holds one of the wrong form.
class ReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict reads of reply data, by the server's keys. Numbers are read through their text form,
// so "42" and 42 read alike. Each failure throws ReplyError naming the key.
namespace reply {

const core::Table& AsTable(const core::Value& value, std::string_view what);
// The table, or null when the value is not one.
core::TablePtr TableOrNull(const core::Value& value);
const core::Value& Required(const core::Table& table, std::string_view key);
std::string Text(const core::Table& table, std::string_view key);
int32_t Int32(const core::Table& table, std::string_view key);
int64_t Int64(const core::Table& table, std::string_view key);
int32_t Int32Of(const core::Value& value, std::string_view what);
// A key-value table under that key, required.
const core::Table& Part(const core::Table& table, std::string_view key, const std::string& failure);

}  // namespace reply
