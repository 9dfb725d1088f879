/*
 * Remembers one passed content check as a 64-bit key in a small cache file. Texts::Add gathers a
 * stamp for each file read, Key hashes these together with the build and the overrides, and
 * FoundSound compares the result with the stored key. RememberSound writes to the same fixed path
 * each time, so a new key replaces the previous one. It must be called only after a check without
 * problems, as the entry holds no verdict of its own.
 */
#include "content/ValidationMemo.h"

#include <cstring>

#include "content/DefineOverrides.h"
#include "core/BuildStamp.h"
#include "core/JsonCache.h"
#include "core/JsonCacheCodec.h"

namespace content {
namespace {

constexpr char kMagic[4] = {'A', 'R', 'C', 'V'};

// The length in front keeps neighbouring texts apart: without it "ab" then "c" would give the same
// bytes as "a" then "bc".
void Put(std::string& out, std::string_view text) {
    core::Bytes size;
    core::jsoncache::PutVarint(size, text.size());
    out.append(size.begin(), size.end());
    out.append(text);
}

void Put(std::string& out, uint64_t v) {
    core::Bytes bytes;
    core::jsoncache::PutU64(bytes, v);
    out.append(bytes.begin(), bytes.end());
}

std::filesystem::path EntryPath(const std::filesystem::path& folder) {
    return core::JsonCache::EntryPath(folder, "validated/content");
}

}  // namespace

void ValidationMemo::Texts::Add(const std::string& name, uint64_t size,
                                std::optional<uint64_t> hash) {
    // One text without a hash clears the flag for good. The 0 written in its place below therefore
    // never gets into a key, as Key gives up when whole is false.
    whole = whole && hash.has_value();
    Put(stamps, name);
    Put(stamps, size);
    Put(stamps, hash.value_or(0));
}

std::optional<uint64_t> ValidationMemo::Key(const Texts& texts,
                                            const std::vector<DefineOverride>& overrides) {
    const std::string& build = core::BuildStamp();
    if (!texts.whole || build.empty() || core::JsonCache::Folder().empty())
        return std::nullopt;
    std::string all;
    Put(all, build);
    Put(all, texts.stamps);
    // Overrides are added in the order given, so the same ones in another order give another key
    // and lead to a new check.
    for (const DefineOverride& o : overrides) {
        Put(all, o.key);
        Put(all, o.value);
    }
    return core::JsonCache::Hash({reinterpret_cast<const uint8_t*>(all.data()), all.size()});
}

bool ValidationMemo::FoundSound(uint64_t key) {
    const std::filesystem::path folder = core::JsonCache::Folder();
    if (folder.empty())
        return false;
    const std::optional<core::jsoncache::FileBytes> bytes =
        core::jsoncache::ReadFileBytes(EntryPath(folder), 64);
    // The size is tested first, so a short or empty file is a plain mismatch and is not read past
    // its end: 4 bytes of mark and 8 of key make the 12.
    return bytes && bytes->size() == 12 && std::memcmp(bytes->data(), kMagic, 4) == 0 &&
           core::jsoncache::GetU64(bytes->data() + 4) == key;
}

void ValidationMemo::RememberSound(uint64_t key) {
    const std::filesystem::path folder = core::JsonCache::Folder();
    if (folder.empty())
        return;
    core::Bytes entry(kMagic, kMagic + 4);
    core::jsoncache::PutU64(entry, key);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    core::jsoncache::WriteFileWhole(EntryPath(folder), entry);
}

}  // namespace content
