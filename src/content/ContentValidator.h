#pragma once

#include <filesystem>
#include <vector>

#include "content/ContentError.h"
#include "content/GameContent.h"

namespace content {

// Every problem of the content, each naming its file and entry: a missing or ill-typed define,
// a catalogue record with a missing or ill-typed field, a hero without its ten level rows, a
// reference to a spell, card, league or chest type that does not exist, a display text whose
// define placeholder names no define. Empty when the content is sound.
std::vector<Problem> Validate(const GameContent& content);

// Every picture the content points at (the heroes' faces, icons and role badges, the items'
// icons and illustrations, the spells' and leagues' icons, the chest packs) that the pictures
// folder (<category>/<name>) does not hold, each as a problem of the entry that points at it.
std::vector<Problem> CheckPictures(const GameContent& content,
                                   const std::filesystem::path& picturesFolder);

// CheckPictures when the content folder ships its pictures (a "pictures" folder beside the
// files), else nothing.
std::vector<Problem> CheckFolderPictures(const GameContent& content,
                                         const std::filesystem::path& folder);

// Validate, then CheckPictures when the content folder ships its pictures (a "pictures" folder
// beside the files; without one the server is given another folder to serve them from).
std::vector<Problem> ValidateFolder(const GameContent& content,
                                    const std::filesystem::path& folder);

// The number of hero spells of the match's spell factory (client ids 0 to 38). A card of the
// item catalogue is a deck power: its client id is the power's id (1 to 36) and its cost, the
// match gold it costs, one of the in-match shop's four cost slots (1 to 8).
inline constexpr int kSpellClientIds = 39;
inline constexpr int kPowerClientIdMax = 36;
inline constexpr int kPowerCostMax = 8;

}  // namespace content
