#pragma once

#include <cstdint>
#include <vector>

#include "core/Value.h"

namespace Ostrel {

// A small growable array that compares by identity (shared values) or by value (plain ones).
class UObjectPack {
public:
    int32_t Add(core::Value value);  // the new value's index
    bool Contains(const core::Value& value) const { return IndexOf(value) >= 0; }
    int32_t IndexOf(const core::Value& value) const;  // -1 when absent
    int32_t Count() const { return _count; }
    const core::Value& Get(int32_t index) const;  // throws std::out_of_range

private:
    std::vector<core::Value> _objects;
    int32_t _count = 0;
    int32_t _precount = 0;
};

}  // namespace Ostrel
