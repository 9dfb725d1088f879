#include "serializer/UObjectPack.h"

#include <stdexcept>
#include <string>

namespace Ostrel {

int32_t UObjectPack::Add(core::Value value) {
    _precount = _count;
    _objects.push_back(std::move(value));
    _count = static_cast<int32_t>(_objects.size());
    return _precount;
}

int32_t UObjectPack::IndexOf(const core::Value& value) const {
    const void* id = value.SharedIdentity();
    for (int32_t i = 0; i < _count; ++i) {
        const core::Value& v = _objects[static_cast<size_t>(i)];
        if (id ? v.SharedIdentity() == id : v == value) {
            return i;
        }
    }
    return -1;
}

const core::Value& UObjectPack::Get(int32_t index) const {
    if (index < 0 || index >= _count) {
        throw std::out_of_range("UObjectPack: index " + std::to_string(index) + " out of range");
    }
    return _objects[static_cast<size_t>(index)];
}

}  // namespace Ostrel
