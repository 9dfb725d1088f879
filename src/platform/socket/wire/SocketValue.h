#pragma once

// The storage behind SocketObject and SocketArray; only the wire sources include it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/socket/wire/SocketObject.h"

namespace platform::detail {

// Alternative i is SocketDataType i.
using SocketVariant =
    std::variant<std::monostate, bool, uint8_t, int16_t, int32_t, int64_t, float, double,
                 std::string, std::vector<bool>, std::vector<uint8_t>, std::vector<int16_t>,
                 std::vector<int32_t>, std::vector<int64_t>, std::vector<float>,
                 std::vector<double>, std::vector<std::string>, SocketObject, SocketArray>;

static_assert(std::variant_size_v<SocketVariant> == static_cast<size_t>(SocketDataType::Array) + 1);

struct SocketValue {
    SocketVariant v;

    SocketValue() = default;
    template <SocketDataType T, typename U>
    static SocketValue Make(U&& value) {
        SocketValue out;
        out.v.emplace<static_cast<size_t>(T)>(std::forward<U>(value));
        return out;
    }

    SocketDataType Type() const { return static_cast<SocketDataType>(v.index()); }
    friend bool operator==(const SocketValue& a, const SocketValue& b);
};

struct SocketObjectData {
    std::vector<std::pair<std::string, SocketValue>> entries;
    std::unordered_map<std::string, size_t> index;  // key -> position in entries
};

struct SocketArrayData {
    std::vector<SocketValue> items;
};

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace platform::detail

namespace platform {

// Byte form and JSON form; friends of the two containers so that they read the storage.
class SocketWireCodec {
public:
    static std::vector<uint8_t> ToBinary(const SocketObject& object);
    static SocketObject FromBinary(std::span<const uint8_t> bytes);
    static std::string ToJson(const SocketObject& object);
    static SocketObject FromJson(const std::string& text);

    static const detail::SocketObjectData* Data(const SocketObject& o) { return o.data_.get(); }
    static const detail::SocketArrayData* Data(const SocketArray& a) { return a.data_.get(); }
    static void Put(SocketObject& o, const std::string& key, detail::SocketValue value) {
        o.Put(key, std::move(value));
    }
    static void Add(SocketArray& a, detail::SocketValue value) { a.Add(std::move(value)); }
};

}  // namespace platform
