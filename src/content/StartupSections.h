#pragma once

#include "content/GameContent.h"
#include "core/Value.h"

namespace content {

// The sections of the start-up download that are the same for every player, in wire form:
// "gddefines", "heroes", "spells", "items", "team_system_data", "shop", "assets_bundles",
// "localizations", "chest_infos" and "leagues". The defines lose their "about" notes. The
// player's own sections (profile, collection, deck, chests, rewards, tutorial, season time,
// picture versions) come from the server's storage.
core::Value StartupSections(const GameContent& content);

// The "gddefines" section alone: KEY -> {"type", "value"}.
core::Value DefinesSection(const GameContent& content);

}  // namespace content
