// The byte form of the typed objects. Every value is a type tag (SocketDataType) and its
// payload, big-endian; see docs/socket-protocol.md for the layout.

#include <bit>
#include <cstring>
#include <string>

#include "platform/socket/wire/SocketValue.h"

namespace platform {

using detail::SocketValue;
using T = SocketDataType;

namespace {

// Appends to out and never goes back, so counts are written before their elements. A throw leaves
// partial output behind, which ToBinary discards with the writer.
class Writer {
public:
    std::vector<uint8_t> out;

    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v >> 8));
        U8(static_cast<uint8_t>(v));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v >> 16));
        U16(static_cast<uint16_t>(v));
    }
    void U64(uint64_t v) {
        U32(static_cast<uint32_t>(v >> 32));
        U32(static_cast<uint32_t>(v));
    }
    void Count(size_t n) {
        // An element takes at least one byte, so a larger count could not fit the limit anyway.
        // The check also keeps the cast below exact as long as the limit fits 32 bits.
        if (n > kMaxSocketBinaryBytes)
            throw SocketDataError("socket data: too many elements");
        U32(static_cast<uint32_t>(n));
    }
    void Text(const std::string& s) {
        if (!detail::IsValidUtf8(s))
            throw SocketDataError("socket data: text is not UTF-8");
        // The length counts bytes, not characters: a two-byte letter adds 2.
        Count(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }

    void Value(const SocketValue& value, size_t depth);
    void Object(const SocketObject& object, size_t depth);
    void Array(const SocketArray& array, size_t depth);

    template <typename V, typename F>
    void List(const std::vector<V>& items, F&& each) {
        Count(items.size());
        for (const auto& item : items)
            each(item);
    }
};

void CheckDepth(size_t depth) {
    if (depth > kMaxSocketDepth) {
        throw SocketDataError("socket data: nested deeper than " + std::to_string(kMaxSocketDepth));
    }
}

// An object with the key "a" and the Byte 5 takes 9 bytes: the tag, 00 00 00 01 for the count, 01
// and 61 for the key, the Byte tag, and 05.
void Writer::Object(const SocketObject& object, size_t depth) {
    CheckDepth(depth);
    U8(static_cast<uint8_t>(T::Object));
    const auto* data = SocketWireCodec::Data(object);
    // An object without data is written like an empty one, so the two cannot be told apart after
    // reading.
    Count(data ? data->entries.size() : 0);
    if (!data)
        return;
    for (const auto& [key, value] : data->entries) {
        if (!detail::IsValidUtf8(key))
            throw SocketDataError("socket data: key is not UTF-8");
        U8(static_cast<uint8_t>(key.size()));
        out.insert(out.end(), key.begin(), key.end());
        // Passed on unchanged: Value adds one itself when the value is a container.
        Value(value, depth);
    }
}

// Unlike the typed arrays, each item carries its own tag, so the items may be of mixed types.
void Writer::Array(const SocketArray& array, size_t depth) {
    CheckDepth(depth);
    U8(static_cast<uint8_t>(T::Array));
    const auto* data = SocketWireCodec::Data(array);
    Count(data ? data->items.size() : 0);
    if (!data)
        return;
    for (const auto& item : data->items)
        Value(item, depth);
}

// depth: the nesting level of the container that holds the value.
void Writer::Value(const SocketValue& value, size_t depth) {
    const T type = value.Type();
    // Containers write their own tag, so they have to branch off before the tag is written below,
    // or it would appear twice.
    if (type == T::Object)
        return Object(std::get<SocketObject>(value.v), depth + 1);
    if (type == T::Array)
        return Array(std::get<SocketArray>(value.v), depth + 1);
    U8(static_cast<uint8_t>(type));
    const auto& v = value.v;
    switch (type) {
        case T::Null:
            break;
        case T::Bool:
            U8(std::get<bool>(v) ? 1 : 0);
            break;
        case T::Byte:
            U8(std::get<uint8_t>(v));
            break;
        case T::Short:
            // The cast keeps the two's complement bits, and the reader's cast back restores the
            // sign: -2 goes out as FF FE.
            U16(static_cast<uint16_t>(std::get<int16_t>(v)));
            break;
        case T::Int:
            U32(static_cast<uint32_t>(std::get<int32_t>(v)));
            break;
        case T::Long:
            U64(static_cast<uint64_t>(std::get<int64_t>(v)));
            break;
        case T::Float:
            // The bits are sent as they are, not a converted number: 1.0f becomes 3F 80 00 00.
            U32(std::bit_cast<uint32_t>(std::get<float>(v)));
            break;
        case T::Double:
            U64(std::bit_cast<uint64_t>(std::get<double>(v)));
            break;
        case T::Text:
            Text(std::get<std::string>(v));
            break;
        case T::BoolArray:
            List(std::get<std::vector<bool>>(v), [&](bool b) { U8(b ? 1 : 0); });
            break;
        case T::ByteArray: {
            const auto& bytes = std::get<std::vector<uint8_t>>(v);
            // Same layout as List with one byte per element, copied in one go.
            Count(bytes.size());
            out.insert(out.end(), bytes.begin(), bytes.end());
            break;
        }
        case T::ShortArray:
            List(std::get<std::vector<int16_t>>(v),
                 [&](int16_t x) { U16(static_cast<uint16_t>(x)); });
            break;
        case T::IntArray:
            List(std::get<std::vector<int32_t>>(v),
                 [&](int32_t x) { U32(static_cast<uint32_t>(x)); });
            break;
        case T::LongArray:
            List(std::get<std::vector<int64_t>>(v),
                 [&](int64_t x) { U64(static_cast<uint64_t>(x)); });
            break;
        case T::FloatArray:
            List(std::get<std::vector<float>>(v),
                 [&](float x) { U32(std::bit_cast<uint32_t>(x)); });
            break;
        case T::DoubleArray:
            List(std::get<std::vector<double>>(v),
                 [&](double x) { U64(std::bit_cast<uint64_t>(x)); });
            break;
        case T::TextArray:
            List(std::get<std::vector<std::string>>(v), [&](const std::string& s) { Text(s); });
            break;
        case T::Object:
        case T::Array:
            break;  // handled above
    }
}

// Walks the input once from front to back. Each read checks the remaining length before it moves
// pos_, and a failure throws, so no partly read value is returned.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ == bytes_.size(); }
    size_t Remaining() const { return bytes_.size() - pos_; }

    // The position is where reading stopped, usually just past the bad item: a wrong tag in byte 0
    // is reported at byte 1. Truncation is reported at the start of the item that did not fit.
    [[noreturn]] void Fail(const std::string& what) const {
        throw SocketDataError("socket data: " + what + " at byte " + std::to_string(pos_));
    }
    void Need(size_t n) const {
        // Compares with what is left instead of adding n to pos_, which could overflow.
        if (Remaining() < n)
            Fail("truncated input");
    }
    uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    uint16_t U16() {
        Need(2);
        uint16_t v = static_cast<uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    uint32_t U32() {
        // The high half is read in a statement of its own, because the operands of | have no fixed
        // order and two calls in one expression could swap the halves. 00 00 01 02 gives 0 and
        // then 0x0102, so 258.
        uint32_t hi = U16();
        return (hi << 16) | U16();
    }
    uint64_t U64() {
        uint64_t hi = U32();
        return (hi << 32) | U32();
    }
    // An element count, checked against what is left so that no allocation outgrows the input.
    size_t Count(size_t minElementBytes) {
        size_t n = U32();
        // Dividing avoids the overflow that n times the element size could have. With 10 bytes
        // left and 4-byte elements at most 2 fit, so a count of 3 fails.
        if (n > Remaining() / minElementBytes)
            Fail("element count " + std::to_string(n) + " exceeds the input");
        return n;
    }
    std::string Bytes(size_t n) {
        Need(n);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    std::string Text() {
        std::string s = Bytes(Count(1));
        if (!detail::IsValidUtf8(s))
            Fail("text that is not UTF-8");
        return s;
    }
    bool Bool() {
        uint8_t b = U8();
        // Other non-zero bytes are refused rather than read as true, so each bool has a single
        // byte form.
        if (b > 1)
            Fail("bool byte " + std::to_string(b));
        return b == 1;
    }

    SocketValue Value(size_t depth);
    SocketObject Object(size_t depth);
    SocketArray Array(size_t depth);

    // elementBytes is the smallest size of one element and serves to check the count; read
    // consumes the actual bytes. The check comes before reserve, which would otherwise trust a
    // number from the input.
    template <typename V, typename F>
    std::vector<V> List(size_t elementBytes, F&& read) {
        size_t n = Count(elementBytes);
        std::vector<V> items;
        items.reserve(n);
        for (size_t i = 0; i < n; ++i)
            items.push_back(read());
        return items;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

void CheckDepthAt(const Reader& reader, size_t depth) {
    // Bounds the recursion between Value, Object and Array, so that deeply nested input ends in an
    // error instead of using up the stack. It goes through the reader to report the position.
    if (depth > kMaxSocketDepth)
        reader.Fail("nesting deeper than " + std::to_string(kMaxSocketDepth));
}

// Expects the tag to have been read already, by Value or by FromBinary. Array works the same way.
SocketObject Reader::Object(size_t depth) {
    CheckDepthAt(*this, depth);
    SocketObject object;
    size_t n = Count(2);  // the smallest entry: key length 0 and a Null tag
    for (size_t i = 0; i < n; ++i) {
        // The key length is a single byte, so a key has at most 255 bytes; an empty key is
        // accepted.
        std::string key = Bytes(U8());
        if (!detail::IsValidUtf8(key))
            Fail("key that is not UTF-8");
        // A repeated key is an error, not an overwrite, so the result never depends on which entry
        // came last.
        if (object.ContainsKey(key))
            Fail("duplicate key \"" + key + "\"");
        SocketWireCodec::Put(object, key, Value(depth));
    }
    return object;
}

SocketArray Reader::Array(size_t depth) {
    CheckDepthAt(*this, depth);
    SocketArray array;
    // The smallest item is a Null, which is its tag and nothing more.
    size_t n = Count(1);
    for (size_t i = 0; i < n; ++i)
        SocketWireCodec::Add(array, Value(depth));
    return array;
}

SocketValue Reader::Value(size_t depth) {
    uint8_t tag = U8();
    // Relies on Array having the highest tag value. A type added after it would be refused here
    // until this bound is moved.
    if (tag > static_cast<uint8_t>(T::Array))
        Fail("unknown type tag " + std::to_string(tag));
    const T type = static_cast<T>(tag);
    switch (type) {
        case T::Null:
            return SocketValue{};
        case T::Bool:
            return SocketValue::Make<T::Bool>(Bool());
        case T::Byte:
            return SocketValue::Make<T::Byte>(U8());
        case T::Short:
            return SocketValue::Make<T::Short>(static_cast<int16_t>(U16()));
        case T::Int:
            return SocketValue::Make<T::Int>(static_cast<int32_t>(U32()));
        case T::Long:
            return SocketValue::Make<T::Long>(static_cast<int64_t>(U64()));
        case T::Float:
            return SocketValue::Make<T::Float>(std::bit_cast<float>(U32()));
        case T::Double:
            return SocketValue::Make<T::Double>(std::bit_cast<double>(U64()));
        case T::Text:
            return SocketValue::Make<T::Text>(Text());
        case T::BoolArray:
            // One byte per bool, not packed bits, and each goes through the same 0 or 1 check as a
            // single value.
            return SocketValue::Make<T::BoolArray>(List<bool>(1, [&] { return Bool(); }));
        case T::ByteArray: {
            std::string raw = Bytes(Count(1));
            return SocketValue::Make<T::ByteArray>(std::vector<uint8_t>(raw.begin(), raw.end()));
        }
        case T::ShortArray:
            return SocketValue::Make<T::ShortArray>(
                List<int16_t>(2, [&] { return static_cast<int16_t>(U16()); }));
        case T::IntArray:
            return SocketValue::Make<T::IntArray>(
                List<int32_t>(4, [&] { return static_cast<int32_t>(U32()); }));
        case T::LongArray:
            return SocketValue::Make<T::LongArray>(
                List<int64_t>(8, [&] { return static_cast<int64_t>(U64()); }));
        case T::FloatArray:
            return SocketValue::Make<T::FloatArray>(
                List<float>(4, [&] { return std::bit_cast<float>(U32()); }));
        case T::DoubleArray:
            return SocketValue::Make<T::DoubleArray>(
                List<double>(8, [&] { return std::bit_cast<double>(U64()); }));
        case T::TextArray:
            // The smallest text is an empty one, which is just its 4-byte length.
            return SocketValue::Make<T::TextArray>(List<std::string>(4, [&] { return Text(); }));
        case T::Object:
            return SocketValue::Make<T::Object>(Object(depth + 1));
        case T::Array:
            return SocketValue::Make<T::Array>(Array(depth + 1));
    }
    // Reached when a tag within the range matches no case. Fail does not return, so no value is
    // needed after it.
    Fail("unknown type tag");
}

}  // namespace

// Throws SocketDataError when text or a key is not UTF-8, nesting is too deep or the result is too
// large. The size is checked after writing, so the whole form is built in memory first.
std::vector<uint8_t> SocketWireCodec::ToBinary(const SocketObject& object) {
    Writer writer;
    // The top object is level 1, in FromBinary too, so both directions allow the same nesting.
    writer.Object(object, 1);
    if (writer.out.size() > kMaxSocketBinaryBytes) {
        throw SocketDataError("socket data: byte form larger than " +
                              std::to_string(kMaxSocketBinaryBytes) + " bytes");
    }
    // A member is not moved implicitly on return; without the move the whole buffer would be
    // copied.
    return std::move(writer.out);
}

SocketObject SocketWireCodec::FromBinary(std::span<const uint8_t> bytes) {
    if (bytes.size() > kMaxSocketBinaryBytes) {
        throw SocketDataError("socket data: input larger than " +
                              std::to_string(kMaxSocketBinaryBytes) + " bytes");
    }
    Reader reader(bytes);
    // Reads the tag that Reader::Object leaves to its caller.
    if (reader.U8() != static_cast<uint8_t>(T::Object))
        reader.Fail("top level that is not an object");
    SocketObject object = reader.Object(1);
    // The input has to be exactly one object; bytes left over mean that the length and the content
    // disagree.
    if (!reader.AtEnd())
        reader.Fail("trailing bytes");
    return object;
}

}  // namespace platform
