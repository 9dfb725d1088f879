#pragma once

#include <string_view>

// Names from server data that end up in addresses and cache entries (content bundles, picture
// files) are kept to letters, digits, '_', '-' and '.', and may not start with a dot: nothing
// can climb out of its folder or change the address around it.
inline bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}
