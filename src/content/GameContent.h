#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/ValidationMemo.h"
#include "core/Value.h"

namespace content {

// The game's design data as authored under content/, one JSON document per file, as read
// (numbers are doubles; ToWire turns them into the wire's integers and floats).
struct GameContent {
    core::Value defines;         // defines.json: KEY -> {"type", "value", "about"}
    core::Value heroes;          // heroes.json: the hero catalogue (list)
    core::Value items;           // items.json: the item catalogue (list)
    core::Value spells;          // spells.json: the hero spell catalogue (list)
    core::Value shop;            // shop.json: {"soft": [...], "pack": [...]}
    core::Value localizations;   // localizations.json: regions (list)
    core::Value chests;          // chests.json: {"chest_infos_list": [...]}
    core::Value leagues;         // leagues.json: the league ladder (list)
    core::Value team_roles;      // team_roles.json: {"roles": [{"properties": {...}}]}
    core::Value assets_bundles;  // assets_bundles.json: [{"name", "version"}]
    core::Value starter;         // starter.json: what a new account starts with
    core::Value player_spells;   // player_spells.json: the spell shop's consumables (list)
    core::Value daily_quests;    // daily_quests.json: the quests a player may be given (list)
    core::Value news;            // news.json: the home screen's news (list)

    // The file names, in the order they are read and checked.
    static const std::vector<std::string>& FileNames();
    core::Value& File(const std::string& fileName);
    const core::Value& File(const std::string& fileName) const;
};

// Reads every file of the folder; a missing file or bad JSON raises ContentError naming it.
GameContent ReadContent(const std::filesystem::path& folder);
// The same, with the stamps of the texts read for the verdict's memo.
GameContent ReadContent(const std::filesystem::path& folder, ValidationMemo::Texts& texts);
// Reads and validates: ContentError lists every problem found.
GameContent LoadContent(const std::filesystem::path& folder);

}  // namespace content
