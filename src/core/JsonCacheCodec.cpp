/*
 * Encodes a JSON tree as a table of its distinct texts followed by values that each start with a
 * one-byte tag, and decodes it again. Writer gathers the texts in a first pass and writes the
 * values in a second, because values refer to texts by index; Reader follows the same order,
 * ReadTexts and then Read. Reader moves one cursor through the input, compares it with the end
 * before taking bytes, and returns false at the first thing that does not fit. The file functions
 * load an entry under a size limit and replace one by renaming.
 */
#include "core/JsonCacheCodec.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <thread>

#include "core/Json.h"

namespace core::jsoncache {
namespace {

// Limits the room reserved on the word of a count alone: an element in memory can be far larger
// than the single byte that announces it.
constexpr uint64_t kMostReserved = 4096;

// These numbers are stored in the entries, so reordering them or inserting one in the middle
// changes the meaning of bytes already written.
enum Tag : uint8_t { kNull, kFalse, kTrue, kDouble, kSmallInt, kText, kTable, kList };

}  // namespace

// Seven bits a byte, lowest first, with the high bit set on all but the last byte: 300 becomes AC
// 02. Values below 128 take one byte, the largest take ten.
void PutVarint(Bytes& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

// Little-endian words of n bytes.
template <class T, int n>
void PutWord(Bytes& out, T v) {
    // Shifting instead of copying memory gives the same bytes on any machine: 300 as four bytes is
    // 2C 01 00 00.
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads n bytes without a bounds check; the caller must know that they are there.
template <class T, int n>
T GetWord(const uint8_t* p) {
    T v = 0;
    // The cast comes before the shift because a byte is promoted to int, too narrow for shifts of
    // up to 56.
    for (int i = 0; i < n; ++i)
        v |= static_cast<T>(p[i]) << (8 * i);
    return v;
}

void PutU32(Bytes& out, uint32_t v) {
    PutWord<uint32_t, 4>(out, v);
}

void PutU64(Bytes& out, uint64_t v) {
    PutWord<uint64_t, 8>(out, v);
}

uint32_t GetU32(const uint8_t* p) {
    return GetWord<uint32_t, 4>(p);
}

uint64_t GetU64(const uint8_t* p) {
    return GetWord<uint64_t, 8>(p);
}

// A new text gets the next position in texts_ as its index; a repeated one keeps its first. Both
// containers hold views, so the text's storage must outlive the writer.
void Writer::Intern(std::string_view text) {
    if (index_.emplace(text, texts_.size()).second)
        texts_.push_back(text);
}

// The recursion has no depth limit of its own, so the tree must not contain itself.
void Writer::Collect(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Text:
            Intern(v.AsText());
            break;
        case ValueKind::Table:
            for (const auto& [key, value] : *v.AsTable()) {
                if (!key.IsText())
                    throw ValueError("JsonCache: a table key that is not text");
                Intern(key.AsText());
                Collect(value);
            }
            break;
        case ValueKind::List:
            for (const Value& item : *v.AsList())
                Collect(item);
            break;
        case ValueKind::Null:
        case ValueKind::Bool:
        case ValueKind::Double:
            break;
        // Refusing the other kinds here, typed lists included, is what lets Write treat its
        // default case as a plain list.
        default:
            throw ValueError(std::string("JsonCache: a ") + KindName(v.kind()) +
                             " is not made by the JSON parser");
    }
}

void Writer::WriteTexts(Bytes& out) const {
    PutVarint(out, texts_.size());
    for (std::string_view text : texts_) {
        PutVarint(out, text.size());
        out.insert(out.end(), text.begin(), text.end());
    }
}

void Writer::Write(Bytes& out, const Value& v) const {
    switch (v.kind()) {
        case ValueKind::Null:
            out.push_back(kNull);
            break;
        case ValueKind::Bool:
            out.push_back(v.AsBool() ? kTrue : kFalse);
            break;
        case ValueKind::Double: {
            const double d = v.AsDouble();
            // Whole numbers of a small size are most of the numbers of a scene; -0 keeps its
            // sign bit in the full form.
            if (d >= -1073741824.0 && d <= 1073741823.0 && d == static_cast<int32_t>(d) &&
                !(d == 0.0 && std::signbit(d))) {
                // The range test runs before the casts, which would be undefined for large values,
                // and NaN fails it.
                const auto i = static_cast<int32_t>(d);
                out.push_back(kSmallInt);
                // Zigzag keeps small negatives short by putting the sign in the lowest bit: 3
                // becomes 6 and -3 becomes 5. Either takes two bytes with its tag, against nine
                // for a full double.
                PutVarint(out, (static_cast<uint32_t>(i) << 1) ^ static_cast<uint32_t>(i >> 31));
            } else {
                out.push_back(kDouble);
                PutU64(out, std::bit_cast<uint64_t>(d));
            }
            break;
        }
        case ValueKind::Text:
            out.push_back(kText);
            PutText(out, v.AsText());
            break;
        case ValueKind::Table: {
            const Table& t = *v.AsTable();
            out.push_back(kTable);
            PutVarint(out, t.Count());
            // Entries go out in the table's own order, and Read adds them in the order they come.
            for (const auto& [key, value] : t) {
                PutText(out, key.AsText());
                Write(out, value);
            }
            break;
        }
        // Only a list remains once Collect has accepted the tree.
        default: {
            const List& l = *v.AsList();
            out.push_back(kList);
            PutVarint(out, l.Count());
            for (const Value& item : l)
                Write(out, item);
            break;
        }
    }
}

bool Reader::ReadTexts() {
    uint64_t count = 0;
    // Each text takes at least its length byte, so a count above the bytes left cannot be true;
    // this also bounds the reserve below.
    if (!Varint(count) || count > Left())
        return false;
    texts_.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t size = 0;
        if (!Varint(size) || size > Left())
            return false;
        texts_.emplace_back(reinterpret_cast<const char*>(at_), static_cast<size_t>(size));
        at_ += size;
    }
    return true;
}

// Reverses PutVarint: AC 02 gives 44 + (2 << 7) = 300. It fails when the input ends in mid-number
// or the tenth byte still asks for another.
bool Reader::Varint(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at_ == end_)
            return false;
        const uint8_t b = *at_++;
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            return true;
    }
    return false;
}

// Before ReadTexts has run texts_ is empty, so every index is refused.
bool Reader::Text(std::string_view& text) {
    uint64_t i = 0;
    if (!Varint(i) || i >= texts_.size())
        return false;
    text = texts_[static_cast<size_t>(i)];
    return true;
}

bool Reader::Byte(uint8_t& b) {
    if (at_ == end_)
        return false;
    b = *at_++;
    return true;
}

template <class T>
bool Reader::Word(T& v) {
    // On failure the cursor stays where it was.
    if (Left() < sizeof(T))
        return false;
    v = GetWord<T, sizeof(T)>(at_);
    at_ += sizeof(T);
    return true;
}

bool Reader::U64(uint64_t& v) {
    return Word(v);
}

bool Reader::U32(uint32_t& v) {
    return Word(v);
}

// depth is the number of containers around this value. After false, v may be partly filled and
// should be discarded.
bool Reader::Read(Value& v, int depth) {
    if (at_ == end_)
        return false;
    switch (*at_++) {
        case kNull:
            v = Value();
            return true;
        case kFalse:
        case kTrue:
            // The switch has already moved past the tag, so it is read again one byte back.
            v.Emplace(at_[-1] == kTrue);
            return true;
        case kDouble: {
            uint64_t bits = 0;
            if (!U64(bits))
                return false;
            v = Value(std::bit_cast<double>(bits));
            return true;
        }
        case kSmallInt: {
            uint64_t z = 0;
            if (!Varint(z) || z > UINT32_MAX)
                return false;
            // Undoes the zigzag: 5 is odd, so 5 >> 1 = 2 has all its bits flipped and gives -3; 6
            // gives 3 unchanged.
            const auto u = static_cast<uint32_t>(z);
            v = Value(static_cast<double>(static_cast<int32_t>((u >> 1) ^ (0u - (u & 1u)))));
            return true;
        }
        case kText: {
            std::string_view text;
            if (!Text(text))
                return false;
            v.EmplaceText(text);
            return true;
        }
        case kTable: {
            uint64_t count = 0;
            // An entry takes at least a key and a tag.
            if (depth >= JsonLimits::MaxDepth || !Varint(count) || count > Left() / 2)
                return false;
            // Room is made for what a plausible table holds; a larger count grows as its
            // entries come.
            Table& table = count <= kMostReserved ? v.EmplaceTable(static_cast<size_t>(count))
                                                  : v.EmplaceTable();
            for (uint64_t i = 0; i < count; ++i) {
                // Carries a failed key or value out of the callbacks; once the key has failed, the
                // value is not read.
                bool ok = true;
                const bool added = table.TryEmplace(
                    [&](Value& key) {
                        std::string_view text;
                        ok = Text(text);
                        key.EmplaceText(text);
                    },
                    [&](Value& value) { ok = ok && Read(value, depth + 1); });
                if (!added || !ok)
                    return false;
            }
            return true;
        }
        case kList: {
            uint64_t count = 0;
            // An item takes at least its tag byte, hence one byte each where a table needs two.
            if (depth >= JsonLimits::MaxDepth || !Varint(count) || count > Left())
                return false;
            List& list = v.EmplaceList();
            std::vector<Value>& items = list.Items();
            items.reserve(static_cast<size_t>(std::min<uint64_t>(count, kMostReserved)));
            for (uint64_t i = 0; i < count; ++i) {
                // The new element is filled in place. Reading it touches only its own contents, so
                // this vector does not grow while the reference is in use.
                if (!Read(items.emplace_back(), depth + 1))
                    return false;
            }
            return true;
        }
        default:
            return false;
    }
}

std::optional<FileBytes> ReadFileBytes(const std::filesystem::path& path, uint64_t maxBytes) {
    // Opening at the end makes tellg give the size, which is checked before anything is allocated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes)
        return std::nullopt;
    FileBytes bytes(std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size)),
                    static_cast<size_t>(size));
    in.seekg(0);
    // A file that has shrunk since its size was taken fails here instead of returning a partly
    // filled buffer.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

bool WriteFileWhole(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    static std::atomic<uint64_t> serial{0};
    std::error_code ec;
    // Unique to this process and writer: two threads or two processes writing the same file
    // each rename a whole file.
    const std::filesystem::path temporary =
        path.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + "-" +
        std::to_string(serial.fetch_add(1));
    {
        // The inner scope closes the stream before the rename. The temporary file lies beside the
        // target, so the rename stays within one folder.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out buffered write errors, such as a full disk, while the old file is
        // still in place; a failed open ends here too.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace core::jsoncache
