#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct DefineOverride;

// Content that Validate found sound, remembered in the JSON cache's folder (core::JsonCache) by
// all that its verdict depends on: the build that checked it (the checks are code), the text of
// every content file as read, and the define overrides put in place. A start whose content is
// unchanged in all three skips the check; anything else checks again. Only a sound verdict is
// remembered, and only the one of the latest content. The pictures are not part of it: they are
// looked for at every start. Off without a folder or a build id.
class ValidationMemo {
public:
    // The files' texts as read, by name, length and hash, in the order they were read.
    struct Texts {
        std::string stamps;
        bool whole = true;  // false when a text was read without its hash: nothing to remember
        void Add(const std::string& name, uint64_t size, std::optional<uint64_t> hash);
    };

    // The key of the verdict on content of these texts with these overrides, from this build;
    // nothing when it cannot be remembered.
    static std::optional<uint64_t> Key(const Texts& texts,
                                       const std::vector<DefineOverride>& overrides);
    static bool FoundSound(uint64_t key);
    static void RememberSound(uint64_t key);
};

}  // namespace content
