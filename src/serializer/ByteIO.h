#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/WireTag.h"

namespace Ostrel {

using ByteView = std::span<const uint8_t>;

// Little-endian primitives of the wire format. Every read checks the bytes that remain and
// throws DecodeError naming what was being read and where.
namespace wire {

static_assert(std::endian::native == std::endian::little ||
              std::endian::native == std::endian::big);

[[noreturn]] void ThrowPastEnd(std::string_view what, size_t position, size_t need, size_t size);
[[noreturn]] void ThrowBadLength(std::string_view what, size_t position, int64_t length,
                                 size_t remaining);

template <class T>
inline T ToLittle(T v) {
    if constexpr (std::endian::native == std::endian::big) {
        T out;
        auto* src = reinterpret_cast<const unsigned char*>(&v);
        auto* dst = reinterpret_cast<unsigned char*>(&out);
        for (size_t i = 0; i < sizeof(T); ++i) {
            dst[i] = src[sizeof(T) - 1 - i];
        }
        return out;
    } else {
        return v;
    }
}

inline void PutByte(core::Bytes& out, uint8_t b) {
    out.push_back(b);
}
inline void PutTag(core::Bytes& out, WireTag tag) {
    out.push_back(TagByte(tag));
}

// insert() rather than resize(): no zero-filling of bytes about to be overwritten.
template <class T>
inline void PutRaw(core::Bytes& out, T v) {
    v = ToLittle(v);
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof(T));
}
inline void PutInt32(core::Bytes& out, int32_t v) {
    PutRaw(out, v);
}
inline void PutInt64(core::Bytes& out, int64_t v) {
    PutRaw(out, v);
}
inline void PutFloat(core::Bytes& out, float v) {
    PutRaw(out, std::bit_cast<uint32_t>(v));
}
inline void PutBytes(core::Bytes& out, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + n);
}
// Overwrites an int32 written earlier (a length known only afterwards).
inline void PatchInt32(core::Bytes& out, size_t at, int32_t v) {
    v = ToLittle(v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

// The encoder's appender. A message is a few hundred thousand writes of one to eight bytes;
// vector::insert makes each an out-of-line call. The Writer keeps the buffer's size as its room
// (grown in doubling steps, zero-filled once) and copies values in place behind one inline
// comparison. Finish() trims the buffer to what was written; until then it holds spare bytes.
class Writer {
public:
    // Writes into buffer from offset `at` on (what lies beyond `at` is overwritten).
    explicit Writer(core::Bytes& buffer, size_t at = 0)
        : buffer_(&buffer), data_(buffer.data()), size_(at), room_(buffer.size()) {
        if (room_ < at) {
            Grow(0);
        }
    }

    void Tag(WireTag tag) { Byte(TagByte(tag)); }
    void Byte(uint8_t b) {
        MakeRoom(1);
        data_[size_++] = b;
    }
    template <class T>
    void Raw(T v) {
        v = ToLittle(v);
        MakeRoom(sizeof v);
        std::memcpy(data_ + size_, &v, sizeof v);
        size_ += sizeof v;
    }
    void Int32(int32_t v) { Raw(v); }
    void Int64(int64_t v) { Raw(v); }
    void Float(float v) { Raw(std::bit_cast<uint32_t>(v)); }
    void Append(const void* p, size_t n) {
        if (n == 0) {
            return;
        }
        MakeRoom(n);
        std::memcpy(data_ + size_, p, n);
        size_ += n;
    }
    // Overwrites an int32 written earlier (a length known only afterwards).
    void PatchInt32(size_t at, int32_t v) {
        v = ToLittle(v);
        std::memcpy(data_ + at, &v, sizeof v);
    }

    size_t size() const { return size_; }
    const uint8_t* data() const { return data_; }
    ByteView written() const { return ByteView(data_, size_); }
    void Finish() { buffer_->resize(size_); }

private:
    void MakeRoom(size_t n) {
        if (room_ - size_ < n) {
            Grow(n);
        }
    }
    void Grow(size_t n);

    core::Bytes* buffer_;
    uint8_t* data_;
    size_t size_;
    size_t room_;
};

inline void Need(ByteView b, size_t position, size_t n, std::string_view what) {
    if (position > b.size() || n > b.size() - position) {
        ThrowPastEnd(what, position, n, b.size());
    }
}

inline uint8_t GetByte(ByteView b, size_t& position, std::string_view what = "a tag") {
    Need(b, position, 1, what);
    return b[position++];
}

template <class T>
inline T GetRaw(ByteView b, size_t& position, std::string_view what) {
    Need(b, position, sizeof(T), what);
    T v;
    std::memcpy(&v, b.data() + position, sizeof(T));
    position += sizeof(T);
    return ToLittle(v);
}
inline int32_t GetInt32(ByteView b, size_t& position, std::string_view what = "an int32") {
    return GetRaw<int32_t>(b, position, what);
}
inline int64_t GetInt64(ByteView b, size_t& position, std::string_view what = "an int64") {
    return GetRaw<int64_t>(b, position, what);
}
inline float GetFloat(ByteView b, size_t& position, std::string_view what = "a float32") {
    return std::bit_cast<float>(GetRaw<uint32_t>(b, position, what));
}

// A count or length: never negative, and never more than the remaining bytes can hold when
// each item takes at least minItemBytes. Checked before anything is allocated for it.
inline int32_t GetCount(ByteView b, size_t& position, size_t minItemBytes, std::string_view what) {
    const size_t at = position;
    const int32_t n = GetInt32(b, position, what);
    const size_t remaining = b.size() - position;
    if (n < 0 || static_cast<size_t>(n) > remaining / (minItemBytes ? minItemBytes : 1)) {
        ThrowBadLength(what, at, n, remaining);
    }
    return n;
}

}  // namespace wire
}  // namespace Ostrel
