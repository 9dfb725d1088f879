#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/AskedNames.h"

// Holds the names the client asked for (engine::AskedNames) against what a content folder
// serves: a text key must have a text in every language file of content/texts (a code default
// is what a player reads only when the site lacks the key, never what the game ships), a
// server picture must have its file under content/pictures.
namespace ServedNames {

struct Unserved {
    std::string owner;  // the file or folder that lacks it ("content/texts/fr.xml")
    std::string piece;  // what it lacks ("text \"_LBL_PLAY\"")
    bool operator==(const Unserved& other) const = default;
};

// In the order of `asked`, texts before pictures; a language file that does not parse lacks
// every key.
std::vector<Unserved> Check(const std::filesystem::path& content,
                            const std::vector<engine::AskedNames::Name>& asked);

// Checks what was recorded so far and warns each name not served as a missing piece
// (engine::WarnMissingPiece); returns how many there were.
size_t WarnUnserved(const std::filesystem::path& content);

}  // namespace ServedNames
