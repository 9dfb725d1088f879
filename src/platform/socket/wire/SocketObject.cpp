/*
 * Holds typed values by key or by position and gives them back only as the type they were stored
 * with. An object or array keeps its contents in a body behind a shared pointer, so copies share
 * it until one of them changes. Changes go through Mutable, which first gives the container a body
 * of its own; typed reads go through Find or At and then As, which checks the type. An object's
 * body has two parts that must agree: the entries in order of insertion and an index from key to
 * position. JSON and binary conversion is left to SocketWireCodec.
 */
#include "platform/socket/wire/SocketObject.h"

#include <atomic>
#include <cmath>

#include "platform/socket/wire/SocketValue.h"

namespace platform {

using detail::SocketArrayData;
using detail::SocketObjectData;
using detail::SocketValue;
using T = SocketDataType;

// The JSON form writes these names in its "$t" tag and looks them up again when reading, so a
// changed name makes existing text unreadable.
const char* SocketDataTypeName(SocketDataType type) {
    switch (type) {
        case T::Null:
            return "null";
        case T::Bool:
            return "bool";
        case T::Byte:
            return "byte";
        case T::Short:
            return "short";
        case T::Int:
            return "int";
        case T::Long:
            return "long";
        case T::Float:
            return "float";
        case T::Double:
            return "double";
        case T::Text:
            return "text";
        case T::BoolArray:
            return "boolArray";
        case T::ByteArray:
            return "byteArray";
        case T::ShortArray:
            return "shortArray";
        case T::IntArray:
            return "intArray";
        case T::LongArray:
            return "longArray";
        case T::FloatArray:
            return "floatArray";
        case T::DoubleArray:
            return "doubleArray";
        case T::TextArray:
            return "textArray";
        case T::Object:
            return "object";
        case T::Array:
            return "array";
    }
    // Reached only by a number outside the enumerators.
    return "unknown";
}

namespace detail {

namespace {

// Lets NaN equal NaN, so a value holding one still equals its copy. 0.0 and -0.0 count as equal.
template <typename F>
bool SameNumber(F a, F b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <typename F>
bool SameNumbers(const std::vector<F>& a, const std::vector<F>& b) {
    // Must come first: the loop uses the indexes of a to read b.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameNumber(a[i], b[i]))
            return false;
    }
    return true;
}

}  // namespace

bool operator==(const SocketValue& a, const SocketValue& b) {
    // The stored type is part of the value, so Int 5 and Long 5 differ. It also ensures that the
    // std::get calls below find the same alternative on both sides.
    if (a.v.index() != b.v.index())
        return false;
    switch (a.Type()) {
        case T::Float:
            return SameNumber(std::get<float>(a.v), std::get<float>(b.v));
        case T::Double:
            return SameNumber(std::get<double>(a.v), std::get<double>(b.v));
        case T::FloatArray:
            return SameNumbers(std::get<std::vector<float>>(a.v),
                               std::get<std::vector<float>>(b.v));
        case T::DoubleArray:
            return SameNumbers(std::get<std::vector<double>>(a.v),
                               std::get<std::vector<double>>(b.v));
        // Nested objects and arrays use their own comparison, which comes back here for their
        // values, so the NaN rule holds at every level.
        default:
            return a.v == b.v;
    }
}

// Strict check: refuses stray or missing continuation bytes, overlong forms, surrogates and code
// points above 0x10FFFF. Empty text is valid. The lead byte gives the number of bytes that follow
// and the top bits of the code point.
bool IsValidUtf8(std::string_view text) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t extra;
        uint32_t code;
        // 0xC0 and 0xC1 are left out because they could only encode values below 0x80 in two
        // bytes. 0x80 to 0xBF are continuation bytes and cannot start a character.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The character needs extra + 1 bytes. With E2 82 at the end of the text, two bytes are
        // left and extra is 2, so it is refused before the loop can read past the end.
        if (static_cast<size_t>(end - p) <= extra)
            return false;
        for (size_t i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Refuses code points written longer than needed: E0 80 AF would give 0x2F, which fits in
        // one byte.
        if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000))
            return false;
        // Surrogates belong to UTF-16 only; ED A0 80 would give 0xD800.
        if (code >= 0xD800 && code <= 0xDFFF)
            return false;
        // Still needed after the lead byte test, since F4 90 80 80 gives 0x110000.
        if (code > 0x10FFFF)
            return false;
        p += extra + 1;
    }
    return true;
}

}  // namespace detail

namespace {

// The message names both types, for example: socket data: key "hp" holds int, not long.
[[noreturn]] void Mismatch(const std::string& where, SocketDataType stored, SocketDataType wanted) {
    throw SocketTypeMismatch("socket data: " + where + " holds " + SocketDataTypeName(stored) +
                             ", not " + SocketDataTypeName(wanted));
}

// Nothing is converted: a stored Int asked for as Long throws, even if the number would fit. The
// result refers into the value, so it lives no longer than that value.
template <SocketDataType Want>
const auto& As(const SocketValue& value, const std::string& where) {
    // The enumerator's number serves as the variant index, so the order of SocketDataType and of
    // the variant's alternatives must match.
    constexpr size_t kIndex = static_cast<size_t>(Want);
    const auto* stored = std::get_if<kIndex>(&value.v);
    if (stored == nullptr)
        Mismatch(where, value.Type(), Want);
    return *stored;
}

std::string KeyWhere(const std::string& key) {
    return "key \"" + key + "\"";
}
std::string IndexWhere(size_t index) {
    return "index " + std::to_string(index);
}

// Copy-on-write: a shared body is copied before the first change. The acquire fence pairs
// with the release in the other owners' decrements, so their last reads happen before we write.
template <typename Data>
Data& Detach(std::shared_ptr<Data>& data) {
    // A container gets its body on the first change; until then the readers treat the null pointer
    // as empty.
    if (!data) {
        data = std::make_shared<Data>();
    } else if (data.use_count() != 1) {
        // Copies one level only. Nested objects and arrays in the new body still share theirs and
        // split off when they are changed themselves.
        data = std::make_shared<Data>(*data);
    } else {
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *data;
}

}  // namespace

// ---- SocketObject

SocketObject::SocketObject() = default;
SocketObject::~SocketObject() = default;
// Copies the pointer, not the contents, so it is cheap at any size; the split happens in Mutable.
SocketObject::SocketObject(const SocketObject&) = default;
// A moved-from object has no body left and reads as empty.
SocketObject::SocketObject(SocketObject&&) noexcept = default;
SocketObject& SocketObject::operator=(const SocketObject&) = default;
SocketObject& SocketObject::operator=(SocketObject&&) noexcept = default;

// Get the reference anew for each change. If the object is copied in between, the body is shared
// again and a write through the old reference would show in both.
SocketObjectData& SocketObject::Mutable() {
    return Detach(data_);
}

// The reference points into the body, so it must not be kept across a change to the object. An
// object without a body reports a missing key like any other.
const SocketValue& SocketObject::Find(const std::string& key) const {
    if (data_) {
        auto it = data_->index.find(key);
        if (it != data_->index.end())
            return data_->entries[it->second].second;
    }
    throw SocketDataError("socket data: no key \"" + key + "\"");
}

void SocketObject::Put(const std::string& key, SocketValue value) {
    // Checked before Mutable, so a refused key leaves the object as it was and its body still
    // shared.
    if (key.size() > kMaxSocketKeyBytes) {
        throw SocketDataError("socket data: key longer than " + std::to_string(kMaxSocketKeyBytes) +
                              " bytes");
    }
    // An object can be put into itself: the value already shares the old body, so this call makes
    // a new one, and the entry holds the earlier state, not a cycle.
    SocketObjectData& data = Mutable();
    auto it = data.index.find(key);
    if (it != data.index.end()) {
        // A replaced value keeps its place in the order and may change its type.
        data.entries[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the position of the new entry: the third key gets 2.
    data.index.emplace(key, data.entries.size());
    data.entries.emplace_back(key, std::move(value));
}

// Makes the object setter and the array appender for one type. The kind is fixed here, so PutShort
// with 5 stores a short, not an int.
#define ARENA_SOCKET_OBJECT_ACCESSORS(Name, Type, Kind)                \
    void SocketObject::Put##Name(const std::string& key, Type value) { \
        Put(key, SocketValue::Make<Kind>(value));                      \
    }                                                                  \
    void SocketArray::Add##Name(Type value) {                          \
        Add(SocketValue::Make<Kind>(value));                           \
    }

// Makes the two getters for one type; a missing key or index and a wrong type throw. Results are
// returned by value, so changing a nested object obtained this way does not change its parent; it
// has to be put back.
#define ARENA_SOCKET_GETTERS(Name, Result, Kind)                   \
    Result SocketObject::Get##Name(const std::string& key) const { \
        return As<Kind>(Find(key), KeyWhere(key));                 \
    }                                                              \
    Result SocketArray::Get##Name(size_t index) const {            \
        return As<Kind>(At(index), IndexWhere(index));             \
    }

// A type needs a line in this list and one in the getter list below, or it can be stored but not
// read by type, or the reverse.
ARENA_SOCKET_OBJECT_ACCESSORS(Bool, bool, T::Bool)
ARENA_SOCKET_OBJECT_ACCESSORS(Byte, uint8_t, T::Byte)
ARENA_SOCKET_OBJECT_ACCESSORS(Short, int16_t, T::Short)
ARENA_SOCKET_OBJECT_ACCESSORS(Int, int32_t, T::Int)
ARENA_SOCKET_OBJECT_ACCESSORS(Long, int64_t, T::Long)
ARENA_SOCKET_OBJECT_ACCESSORS(Float, float, T::Float)
ARENA_SOCKET_OBJECT_ACCESSORS(Double, double, T::Double)
ARENA_SOCKET_OBJECT_ACCESSORS(UtfString, const std::string&, T::Text)
ARENA_SOCKET_OBJECT_ACCESSORS(BoolArray, const std::vector<bool>&, T::BoolArray)
ARENA_SOCKET_OBJECT_ACCESSORS(ByteArray, const std::vector<uint8_t>&, T::ByteArray)
ARENA_SOCKET_OBJECT_ACCESSORS(ShortArray, const std::vector<int16_t>&, T::ShortArray)
ARENA_SOCKET_OBJECT_ACCESSORS(IntArray, const std::vector<int32_t>&, T::IntArray)
ARENA_SOCKET_OBJECT_ACCESSORS(LongArray, const std::vector<int64_t>&, T::LongArray)
ARENA_SOCKET_OBJECT_ACCESSORS(FloatArray, const std::vector<float>&, T::FloatArray)
ARENA_SOCKET_OBJECT_ACCESSORS(DoubleArray, const std::vector<double>&, T::DoubleArray)
ARENA_SOCKET_OBJECT_ACCESSORS(UtfStringArray, const std::vector<std::string>&, T::TextArray)
ARENA_SOCKET_OBJECT_ACCESSORS(SocketObject, const SocketObject&, T::Object)
ARENA_SOCKET_OBJECT_ACCESSORS(SocketArray, const SocketArray&, T::Array)

ARENA_SOCKET_GETTERS(Bool, bool, T::Bool)
ARENA_SOCKET_GETTERS(Byte, uint8_t, T::Byte)
ARENA_SOCKET_GETTERS(Short, int16_t, T::Short)
ARENA_SOCKET_GETTERS(Int, int32_t, T::Int)
ARENA_SOCKET_GETTERS(Long, int64_t, T::Long)
ARENA_SOCKET_GETTERS(Float, float, T::Float)
ARENA_SOCKET_GETTERS(Double, double, T::Double)
ARENA_SOCKET_GETTERS(UtfString, std::string, T::Text)
ARENA_SOCKET_GETTERS(BoolArray, std::vector<bool>, T::BoolArray)
ARENA_SOCKET_GETTERS(ByteArray, std::vector<uint8_t>, T::ByteArray)
ARENA_SOCKET_GETTERS(ShortArray, std::vector<int16_t>, T::ShortArray)
ARENA_SOCKET_GETTERS(IntArray, std::vector<int32_t>, T::IntArray)
ARENA_SOCKET_GETTERS(LongArray, std::vector<int64_t>, T::LongArray)
ARENA_SOCKET_GETTERS(FloatArray, std::vector<float>, T::FloatArray)
ARENA_SOCKET_GETTERS(DoubleArray, std::vector<double>, T::DoubleArray)
ARENA_SOCKET_GETTERS(UtfStringArray, std::vector<std::string>, T::TextArray)
ARENA_SOCKET_GETTERS(SocketObject, SocketObject, T::Object)
ARENA_SOCKET_GETTERS(SocketArray, SocketArray, T::Array)

#undef ARENA_SOCKET_OBJECT_ACCESSORS
#undef ARENA_SOCKET_GETTERS

void SocketObject::PutNull(const std::string& key) {
    // A null is a real entry: ContainsKey is true for it and it counts in Size.
    Put(key, SocketValue{});
}

bool SocketObject::ContainsKey(const std::string& key) const {
    return data_ && data_->index.count(key) != 0;
}

// Throws for a missing key, so a key that may be absent needs ContainsKey first.
bool SocketObject::IsNull(const std::string& key) const {
    return Find(key).Type() == T::Null;
}

bool SocketObject::Remove(const std::string& key) {
    // Returning before Mutable avoids copying a shared body when there is nothing to remove.
    if (!ContainsKey(key))
        return false;
    SocketObjectData& data = Mutable();
    size_t at = data.index.at(key);
    data.entries.erase(data.entries.begin() + static_cast<std::ptrdiff_t>(at));
    data.index.erase(key);
    // The entries behind the gap have moved down by one, so their positions must follow. With a,
    // b, c at 0, 1, 2, removing a leaves b at 0 and c at 1. The cost grows with the number of
    // keys.
    for (auto& [name, position] : data.index) {
        if (position > at)
            --position;
    }
    return true;
}

size_t SocketObject::Size() const {
    return data_ ? data_->entries.size() : 0;
}

// Returns copies in the order of insertion, so the object may be changed while going through them.
std::vector<std::string> SocketObject::GetKeys() const {
    std::vector<std::string> keys;
    if (!data_)
        return keys;
    keys.reserve(data_->entries.size());
    for (const auto& entry : data_->entries)
        keys.push_back(entry.first);
    return keys;
}

SocketDataType SocketObject::GetType(const std::string& key) const {
    return Find(key).Type();
}

std::string SocketObject::ToJson() const {
    return SocketWireCodec::ToJson(*this);
}
SocketObject SocketObject::FromJson(const std::string& text) {
    return SocketWireCodec::FromJson(text);
}
std::vector<uint8_t> SocketObject::ToBinary() const {
    return SocketWireCodec::ToBinary(*this);
}
SocketObject SocketObject::FromBinary(std::span<const uint8_t> bytes) {
    return SocketWireCodec::FromBinary(bytes);
}

// The order of the entries counts: the same keys and values put in a different order compare as
// unequal. The size tests come before the bodies are read, since two equal sizes above zero mean
// that both bodies exist.
bool operator==(const SocketObject& a, const SocketObject& b) {
    // Shared data is equal without a look; an empty object may have no data at all.
    return a.data_ == b.data_ ||
           (a.Size() == b.Size() && (a.Size() == 0 || a.data_->entries == b.data_->entries));
}

// ---- SocketArray

SocketArray::SocketArray() = default;
SocketArray::~SocketArray() = default;
SocketArray::SocketArray(const SocketArray&) = default;
SocketArray::SocketArray(SocketArray&&) noexcept = default;
SocketArray& SocketArray::operator=(const SocketArray&) = default;
SocketArray& SocketArray::operator=(SocketArray&&) noexcept = default;

// The same rule as for objects: detach first, then change.
SocketArrayData& SocketArray::Mutable() {
    return Detach(data_);
}

const SocketValue& SocketArray::At(size_t index) const {
    // The null test comes first, so an array without a body reports size 0 and does not reach the
    // items.
    if (!data_ || index >= data_->items.size()) {
        throw SocketDataError("socket data: index " + std::to_string(index) +
                              " out of range (size " + std::to_string(Size()) + ")");
    }
    return data_->items[index];
}

void SocketArray::Add(SocketValue value) {
    // Appending an array to itself stores its earlier contents, because the value holds the old
    // body while Mutable copies it.
    Mutable().items.push_back(std::move(value));
}

void SocketArray::AddNull() {
    Add(SocketValue{});
}
bool SocketArray::IsNull(size_t index) const {
    return At(index).Type() == T::Null;
}
size_t SocketArray::Size() const {
    return data_ ? data_->items.size() : 0;
}
SocketDataType SocketArray::GetType(size_t index) const {
    return At(index).Type();
}

// Compares position by position, including the stored types; two empty arrays are equal whether or
// not they have a body.
bool operator==(const SocketArray& a, const SocketArray& b) {
    return a.data_ == b.data_ ||
           (a.Size() == b.Size() && (a.Size() == 0 || a.data_->items == b.data_->items));
}

}  // namespace platform
