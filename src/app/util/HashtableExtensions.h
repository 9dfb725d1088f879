#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/util/FormatException.h"
#include "core/Value.h"

// Typed reads of one key of a decoded key-value table. Each reader turns the value into its one
// text form (core::ToText) and parses that text with the locale-free parsers, so a number that
// arrived as text and a number that arrived as a number read alike.
//
// Choices where the data model leaves room:
// - a key present with a null value reads as a missing key (null string, 0, false), the same as
//   isSet reporting it unset;
// - GetDouble reads "." as the decimal point whatever the machine's locale (the device format
//   of the original platform has no meaning here and would make data depend on the machine);
// - the table argument must be a table: a null table or a value of another kind raises
//   core::ValueError (there is no key to read in it), never a silent default.
// A present value that does not parse raises FormatException naming the key and the text.
class HashtableExtensions {
public:
    static std::optional<std::string> getString(const core::Table& table, const core::Value& key);
    static int32_t getInt(const core::Table& table, const core::Value& key);
    static int64_t GetLong(const core::Table& table, const core::Value& key);
    static float getFloat(const core::Table& table, const core::Value& key);
    static double GetDouble(const core::Table& table, const core::Value& key);
    static bool getBool(const core::Table& table, const core::Value& key);
    static bool isSet(const core::Table& table, const core::Value& key);

    // The same over a shared table or a value holding one.
    static std::optional<std::string> getString(const core::TablePtr& table,
                                                const core::Value& key);
    static int32_t getInt(const core::TablePtr& table, const core::Value& key);
    static int64_t GetLong(const core::TablePtr& table, const core::Value& key);
    static float getFloat(const core::TablePtr& table, const core::Value& key);
    static double GetDouble(const core::TablePtr& table, const core::Value& key);
    static bool getBool(const core::TablePtr& table, const core::Value& key);
    static bool isSet(const core::TablePtr& table, const core::Value& key);

    static std::optional<std::string> getString(const core::Value& table, const core::Value& key);
    static int32_t getInt(const core::Value& table, const core::Value& key);
    static int64_t GetLong(const core::Value& table, const core::Value& key);
    static float getFloat(const core::Value& table, const core::Value& key);
    static double GetDouble(const core::Value& table, const core::Value& key);
    static bool getBool(const core::Value& table, const core::Value& key);
    static bool isSet(const core::Value& table, const core::Value& key);
};
