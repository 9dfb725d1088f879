#include "core/JsonCache.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "core/Json.h"
#include "core/JsonCacheCodec.h"

namespace core {
namespace {

using jsoncache::GetU32;
using jsoncache::GetU64;
using jsoncache::PutU32;
using jsoncache::PutU64;

constexpr char kMagic[4] = {'A', 'R', 'J', 'C'};
constexpr uint32_t kFormat = 1;
constexpr size_t kHeaderBytes = 4 + 4 + 8 * 4;
// Far above any file the game reads; a bigger entry is not read at all.
constexpr uint64_t kMaxEntryBytes = uint64_t{64} << 20;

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

uint32_t HalfWord(const uint8_t* p) {
    uint32_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// XXH64 (seed 0): four lanes of 8 bytes a step, about a third of the work a byte of a hash that
// mixes each word in turn; the scene texts and entries it reads at every start are hundreds of kB.
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

uint64_t Round(uint64_t acc, uint64_t lane) {
    acc += lane * kPrime2;
    acc = std::rotl(acc, 31);
    return acc * kPrime1;
}

uint64_t MergeRound(uint64_t h, uint64_t acc) {
    h ^= Round(0, acc);
    return h * kPrime1 + kPrime4;
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::optional<Value> ReadEntry(const std::filesystem::path& path, uint64_t textSize,
                               uint64_t textHash) {
    const std::optional<jsoncache::FileBytes> bytes =
        jsoncache::ReadFileBytes(path, kMaxEntryBytes);
    if (!bytes || bytes->size() < kHeaderBytes)
        return std::nullopt;
    const uint8_t* p = bytes->data();
    if (std::memcmp(p, kMagic, 4) != 0 || GetU32(p + 4) != kFormat)
        return std::nullopt;
    const uint64_t payloadSize = GetU64(p + 24);
    if (GetU64(p + 8) != textSize || GetU64(p + 16) != textHash ||
        payloadSize != bytes->size() - kHeaderBytes)
        return std::nullopt;
    const std::span<const uint8_t> payload(p + kHeaderBytes, static_cast<size_t>(payloadSize));
    if (GetU64(p + 32) != JsonCache::Hash(payload))
        return std::nullopt;
    return JsonCache::Decode(payload);
}

void WriteEntry(const std::filesystem::path& folder, const std::filesystem::path& path,
                uint64_t textSize, uint64_t textHash, const Value& value) {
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
    jsoncache::WriteFileWhole(path, entry);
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

Value JsonCache::Parse(std::string_view name, std::string_view text,
                       std::optional<uint64_t>* hashOut) {
    const std::filesystem::path folder = Folder();
    if (folder.empty())
        return ParseJson(text);
    const std::filesystem::path path = EntryPath(folder, name);
    const uint64_t textHash = Hash(AsBytes(text));
    if (hashOut != nullptr)
        *hashOut = textHash;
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
    jsoncache::Writer writer;
    writer.Collect(value);
    Bytes out;
    writer.WriteTexts(out);
    writer.Write(out, value);
    return out;
}

std::optional<Value> JsonCache::Decode(std::span<const uint8_t> bytes) {
    jsoncache::Reader reader(bytes);
    Value value;
    if (!reader.ReadTexts() || !reader.Read(value) || !reader.AtEnd())
        return std::nullopt;
    return value;
}

uint64_t JsonCache::Hash(std::span<const uint8_t> bytes) {
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    uint64_t h = 0;
    if (n >= 32) {
        uint64_t v1 = kPrime1 + kPrime2;
        uint64_t v2 = kPrime2;
        uint64_t v3 = 0;
        uint64_t v4 = 0 - kPrime1;
        for (; n >= 32; p += 32, n -= 32) {
            v1 = Round(v1, Word(p));
            v2 = Round(v2, Word(p + 8));
            v3 = Round(v3, Word(p + 16));
            v4 = Round(v4, Word(p + 24));
        }
        h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
        h = MergeRound(h, v1);
        h = MergeRound(h, v2);
        h = MergeRound(h, v3);
        h = MergeRound(h, v4);
    } else {
        h = kPrime5;
    }
    h += bytes.size();
    for (; n >= 8; p += 8, n -= 8) {
        h ^= Round(0, Word(p));
        h = std::rotl(h, 27) * kPrime1 + kPrime4;
    }
    if (n >= 4) {
        h ^= static_cast<uint64_t>(HalfWord(p)) * kPrime1;
        h = std::rotl(h, 23) * kPrime2 + kPrime3;
        p += 4;
        n -= 4;
    }
    for (; n > 0; ++p, --n) {
        h ^= static_cast<uint64_t>(*p) * kPrime5;
        h = std::rotl(h, 11) * kPrime1;
    }
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

}  // namespace core
