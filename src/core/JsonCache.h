#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "core/Value.h"

namespace core {

// Parsed JSON files kept in a compact binary form, so that a file read again (the scenes and
// the content at every start) is decoded instead of lexed, at a fraction of the cost. The JSON
// stays the source: an entry holds the length and a 64-bit hash of the very text it was made
// from and a hash of its own bytes, and is used only when the text read now is that text and
// the entry is whole; otherwise the text is parsed and the entry written again. Entries are
// written whole under a temporary name and renamed into place, so that a reader never sees half
// of one. Off (every text parsed) until a folder is set.
class JsonCache {
public:
    // The folder of the entries, created when an entry is first written; empty turns it off.
    // Thread-safe: readers on other threads take the folder of the moment.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // ParseJson(text), through the folder's entry for `name` (a file name relative to its
    // root, "scenes/MainMenu.json"). Throws JsonError like ParseJson for bad text. A folder that
    // cannot be written only costs the parse. With a folder, textHash (when given) is set to
    // Hash(text), which the entry is kept by; without one it is left as it is.
    static Value Parse(std::string_view name, std::string_view text,
                       std::optional<uint64_t>* textHash = nullptr);

    // The entry's file for `name` in the folder.
    static std::filesystem::path EntryPath(const std::filesystem::path& folder,
                                           std::string_view name);

    // The binary form of a tree of what ParseJson makes (null, bool, double, text, tables with
    // text keys, lists), and back. Decode treats its input as outside input: every count is
    // checked against the bytes left, nesting is bounded, anything else is nothing.
    static Bytes Encode(const Value& value);
    static std::optional<Value> Decode(std::span<const uint8_t> bytes);

    static uint64_t Hash(std::span<const uint8_t> bytes);
};

}  // namespace core
