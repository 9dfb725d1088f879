/*
 * Serves parsed JSON from binary entries on disk, falling back to the parser. Parse looks for an
 * entry that matches the text's size and hash; on a miss it parses the text and stores the result
 * for the next read. ReadEntry and WriteEntry wrap the encoded tree in a fixed header whose layout
 * they must agree on, while Encode and Decode drive the codec's Writer and Reader. The folder is
 * the only shared state, and its mutex is held just to copy or replace it, so file work runs
 * unlocked.
 */
#include "core/JsonCache.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include <xxhash.h>

#include "core/Json.h"
#include "core/JsonCacheCodec.h"

namespace core {
namespace {

using jsoncache::GetU32;
using jsoncache::GetU64;
using jsoncache::PutU32;
using jsoncache::PutU64;

constexpr char kMagic[4] = {'A', 'R', 'J', 'C'};
// ReadEntry refuses any other number, so raising this when the layout or the value encoding
// changes gets old entries parsed and written anew.
constexpr uint32_t kFormat = 1;
// 40 bytes: magic at 0, format at 4, text size at 8, text hash at 16, payload size at 24, payload
// hash at 32.
constexpr size_t kHeaderBytes = 4 + 4 + 8 * 4;
// Far above any file the game reads; a bigger entry is not read at all.
constexpr uint64_t kMaxEntryBytes = uint64_t{64} << 20;

// Built on first use, so it is ready even for a caller that runs during static initialization.
std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& FolderSlot() {
    static std::filesystem::path folder;
    return folder;
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Any mismatch gives nothing, which Parse treats as a miss.
std::optional<Value> ReadEntry(const std::filesystem::path& path, uint64_t textSize,
                               uint64_t textHash) {
    const std::optional<jsoncache::FileBytes> bytes =
        jsoncache::ReadFileBytes(path, kMaxEntryBytes);
    if (!bytes || bytes->size() < kHeaderBytes)
        return std::nullopt;
    const uint8_t* p = bytes->data();
    if (std::memcmp(p, kMagic, 4) != 0 || GetU32(p + 4) != kFormat)
        return std::nullopt;
    // The stated size must equal what follows the header, so a 100-byte file has to say 60. The
    // subtraction cannot wrap, as shorter files were refused above.
    const uint64_t payloadSize = GetU64(p + 24);
    if (GetU64(p + 8) != textSize || GetU64(p + 16) != textHash ||
        payloadSize != bytes->size() - kHeaderBytes)
        return std::nullopt;
    const std::span<const uint8_t> payload(p + kHeaderBytes, static_cast<size_t>(payloadSize));
    if (GetU64(p + 32) != JsonCache::Hash(payload))
        return std::nullopt;
    return JsonCache::Decode(payload);
}

// The order of the Put calls fixes the offsets that ReadEntry uses. Errors from the folder or the
// file are not reported: a lost entry only means another parse.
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
        // Bytes outside this set, path separators included, become '_', so the entries lie flat in
        // the folder: "scenes/A.json" starts as "scenes_A.json".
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
    // Set before the lookup, so the caller gets the hash on a hit and on a miss alike.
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
    // Collect must come first, because Write names texts by the index it gave them. A lone text
    // "a" becomes the bytes 01 01 61 (one text, one byte long) and 05 00 (text tag, index 0).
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
    // Bytes left over after the root value also make the input invalid.
    if (!reader.ReadTexts() || !reader.Read(value) || !reader.AtEnd())
        return std::nullopt;
    return value;
}

// XXH64 (seed 0): the scene texts and entries read at every start are hundreds of kB, and it
// takes them in lanes of 8 bytes at a time.
uint64_t JsonCache::Hash(std::span<const uint8_t> bytes) {
    return XXH64(bytes.data(), bytes.size(), 0);
}

}  // namespace core
