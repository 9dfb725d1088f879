#include "core/JsonCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/Json.h"

namespace core {
namespace {

constexpr char kMagic[4] = {'A', 'R', 'J', 'C'};
constexpr uint32_t kFormat = 1;
constexpr size_t kHeaderBytes = 4 + 4 + 8 * 4;
// Far above any file the game reads; a bigger entry is not read at all.
constexpr uint64_t kMaxEntryBytes = uint64_t{64} << 20;

constexpr uint64_t kMostReserved = 4096;

enum Tag : uint8_t { kNull, kFalse, kTrue, kDouble, kSmallInt, kText, kTable, kList };

std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& FolderSlot() {
    static std::filesystem::path folder;
    return folder;
}

uint64_t Word(const uint8_t* p) {
    uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;  // the hash is of this machine's entries only: byte order does not matter
}

uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

void PutU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU64(Bytes& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

uint64_t GetU64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

void PutVarint(Bytes& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

class Encoder {
public:
    Bytes Run(const Value& root) {
        Collect(root);
        Bytes out;
        PutVarint(out, texts_.size());
        for (std::string_view text : texts_) {
            PutVarint(out, text.size());
            out.insert(out.end(), text.begin(), text.end());
        }
        Write(out, root);
        return out;
    }

private:
    void Intern(const std::string& text) {
        if (index_.emplace(text, texts_.size()).second)
            texts_.push_back(text);
    }

    void Collect(const Value& v) {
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
            default:
                throw ValueError(std::string("JsonCache: a ") + KindName(v.kind()) +
                                 " is not made by the JSON parser");
        }
    }

    void Write(Bytes& out, const Value& v) {
        switch (v.kind()) {
            case ValueKind::Null:
                out.push_back(kNull);
                break;
            case ValueKind::Bool:
                out.push_back(v.AsBool() ? kTrue : kFalse);
                break;
            case ValueKind::Double: {
                const double d = v.AsDouble();
                // Whole numbers of a small size are most of the numbers of a scene; -0 keeps
                // its sign bit in the full form.
                if (d >= -1073741824.0 && d <= 1073741823.0 && d == static_cast<int32_t>(d) &&
                    !(d == 0.0 && std::signbit(d))) {
                    const auto i = static_cast<int32_t>(d);
                    out.push_back(kSmallInt);
                    PutVarint(out,
                              (static_cast<uint32_t>(i) << 1) ^ static_cast<uint32_t>(i >> 31));
                } else {
                    out.push_back(kDouble);
                    PutU64(out, std::bit_cast<uint64_t>(d));
                }
                break;
            }
            case ValueKind::Text:
                out.push_back(kText);
                PutVarint(out, index_.at(v.AsText()));
                break;
            case ValueKind::Table: {
                const Table& t = *v.AsTable();
                out.push_back(kTable);
                PutVarint(out, t.Count());
                for (const auto& [key, value] : t) {
                    PutVarint(out, index_.at(key.AsText()));
                    Write(out, value);
                }
                break;
            }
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

    std::unordered_map<std::string_view, size_t> index_;
    std::vector<std::string_view> texts_;
};

class Decoder {
public:
    explicit Decoder(std::span<const uint8_t> bytes)
        : at_(bytes.data()), end_(at_ + bytes.size()) {}

    bool Run(Value& root) {
        uint64_t count = 0;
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
        return Read(root, 0) && at_ == end_;
    }

private:
    size_t Left() const { return static_cast<size_t>(end_ - at_); }

    bool Varint(uint64_t& v) {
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

    bool Text(std::string_view& text) {
        uint64_t i = 0;
        if (!Varint(i) || i >= texts_.size())
            return false;
        text = texts_[static_cast<size_t>(i)];
        return true;
    }

    bool Read(Value& v, int depth) {
        if (at_ == end_)
            return false;
        switch (*at_++) {
            case kNull:
                v = Value();
                return true;
            case kFalse:
            case kTrue:
                v.Emplace(at_[-1] == kTrue);
                return true;
            case kDouble:
                if (Left() < 8)
                    return false;
                v = Value(std::bit_cast<double>(GetU64(at_)));
                at_ += 8;
                return true;
            case kSmallInt: {
                uint64_t z = 0;
                if (!Varint(z) || z > UINT32_MAX)
                    return false;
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
                if (depth >= JsonLimits::MaxDepth || !Varint(count) || count > Left())
                    return false;
                List& list = v.EmplaceList();
                std::vector<Value>& items = list.Items();
                items.reserve(static_cast<size_t>(std::min<uint64_t>(count, kMostReserved)));
                for (uint64_t i = 0; i < count; ++i) {
                    if (!Read(items.emplace_back(), depth + 1))
                        return false;
                }
                return true;
            }
            default:
                return false;
        }
    }

    const uint8_t* at_;
    const uint8_t* end_;
    std::vector<std::string_view> texts_;
};

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::optional<Value> ReadEntry(const std::filesystem::path& path, uint64_t textSize,
                               uint64_t textHash) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < static_cast<std::streamoff>(kHeaderBytes) ||
        static_cast<uint64_t>(size) > kMaxEntryBytes)
        return std::nullopt;
    Bytes bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    const uint8_t* p = bytes.data();
    if (std::memcmp(p, kMagic, 4) != 0 || GetU32(p + 4) != kFormat)
        return std::nullopt;
    const uint64_t payloadSize = GetU64(p + 24);
    if (GetU64(p + 8) != textSize || GetU64(p + 16) != textHash ||
        payloadSize != bytes.size() - kHeaderBytes)
        return std::nullopt;
    const std::span<const uint8_t> payload(p + kHeaderBytes, static_cast<size_t>(payloadSize));
    if (GetU64(p + 32) != JsonCache::Hash(payload))
        return std::nullopt;
    return JsonCache::Decode(payload);
}

void WriteEntry(const std::filesystem::path& folder, const std::filesystem::path& path,
                uint64_t textSize, uint64_t textHash, const Value& value) {
    static std::atomic<uint64_t> serial{0};
    const Bytes payload = JsonCache::Encode(value);
    Bytes entry;
    entry.reserve(kHeaderBytes + payload.size());
    entry.insert(entry.end(), kMagic, kMagic + 4);
    PutU32(entry, kFormat);
    PutU64(entry, textSize);
    PutU64(entry, textHash);
    PutU64(entry, payload.size());
    PutU64(entry, JsonCache::Hash(payload));
    entry.insert(entry.end(), payload.begin(), payload.end());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Unique to this process and writer: two threads or two processes writing the same entry
    // each rename a whole file.
    const std::filesystem::path temporary =
        path.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + "-" +
        std::to_string(serial.fetch_add(1));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(entry.data()),
                  static_cast<std::streamsize>(entry.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec)
        std::filesystem::remove(temporary, ec);
}

}  // namespace

void JsonCache::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(FolderMutex());
    FolderSlot() = std::move(folder);
}

std::filesystem::path JsonCache::Folder() {
    std::lock_guard lock(FolderMutex());
    return FolderSlot();
}

std::filesystem::path JsonCache::EntryPath(const std::filesystem::path& folder,
                                           std::string_view name) {
    std::string file;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-';
        file += plain ? c : '_';
    }
    // The hash keeps names that differ only in their replaced characters apart.
    char hash[20];
    std::snprintf(hash, sizeof hash, "-%016llx",
                  static_cast<unsigned long long>(Hash(AsBytes(name))));
    return folder / (file + hash + ".bin");
}

Value JsonCache::Parse(std::string_view name, std::string_view text) {
    const std::filesystem::path folder = Folder();
    if (folder.empty())
        return ParseJson(text);
    const std::filesystem::path path = EntryPath(folder, name);
    const uint64_t textHash = Hash(AsBytes(text));
    if (std::optional<Value> value = ReadEntry(path, text.size(), textHash))
        return std::move(*value);
    Value value = ParseJson(text);
    try {
        WriteEntry(folder, path, text.size(), textHash, value);
    } catch (const std::exception&) {
        // Not stored: the next read parses the text again.
    }
    return value;
}

Bytes JsonCache::Encode(const Value& value) {
    return Encoder().Run(value);
}

std::optional<Value> JsonCache::Decode(std::span<const uint8_t> bytes) {
    Value value;
    if (!Decoder(bytes).Run(value))
        return std::nullopt;
    return value;
}

uint64_t JsonCache::Hash(std::span<const uint8_t> bytes) {
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ (bytes.size() * 0xc2b2ae3d27d4eb4fULL);
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    for (; n >= 8; p += 8, n -= 8) {
        h ^= Mix(Word(p));
        h = std::rotl(h, 27) * 0x87c37b91114253d5ULL + 0x52dce729ULL;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < n; ++i)
        tail |= static_cast<uint64_t>(p[i]) << (8 * i);
    h ^= Mix(tail ^ n);
    return Mix(h);
}

}  // namespace core
