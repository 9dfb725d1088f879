#pragma once

#include <cstdint>
#include <string>

#include "app/util/HashtableExtensions.h"
#include "core/Value.h"

// Reads of server records that must not break a screen: a missing key, or one that does not
// parse, gives the fallback.
namespace economy {

inline int32_t IntOr(const core::Table& table, const char* key, int32_t fallback = 0) {
    try {
        return HashtableExtensions::isSet(table, key) ? HashtableExtensions::getInt(table, key)
                                                      : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

inline std::string TextOr(const core::Table& table, const char* key) {
    try {
        return HashtableExtensions::getString(table, key).value_or("");
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace economy
