#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameContent.h"

namespace content {

// A define whose value a server takes in place of the content's: the key and the new value as
// JSON text ("false", "3", "[1, 2]"); a string define also takes plain text as it stands.
struct DefineOverride {
    std::string key;
    std::string value;
};

// "KEY=VALUE" as a command line gives it; none (and `error` set) without a '=' or a key.
std::optional<DefineOverride> ParseDefineOverride(std::string_view text, std::string& error);

// Reads the folder, puts each override's value in place of its define's (a later one of the
// same key wins) and validates the result. ContentError names the override that is refused: a
// define the content does not hold, a value that is not of the define's type, or one that the
// content's own checks refuse (a number out of its range); and any problem of the content.
GameContent LoadContent(const std::filesystem::path& folder,
                        const std::vector<DefineOverride>& overrides);

}  // namespace content
