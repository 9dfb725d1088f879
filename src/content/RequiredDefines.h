#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace content {

// A define the client reads by name, with the type its getter accepts and, for numbers, the
// least value that keeps the client sound (a poll period of 0 would spin).
struct RequiredDefine {
    const char* key;
    const char* type;  // "number", "float", "bool", "string", "object", "array"
    std::optional<int32_t> min;
    std::optional<int32_t> max;
};

const std::vector<RequiredDefine>& RequiredDefines();

}  // namespace content
