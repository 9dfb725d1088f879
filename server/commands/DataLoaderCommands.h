#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "core/Value.h"
#include "server/gateway/Gateway.h"

namespace server {

// What the start-up download answers with besides the account's own state: the sections that
// are the same for every player (built once from the content, never changed afterwards, so that
// replies may share them), the starting state of a new account and the picture versions.
struct StartupContent {
    core::Value sections;       // content::StartupSections
    core::Value starter;        // starter.json in wire form
    core::Value imageVersions;  // [{"category", "name", "version"}], or null to leave it out
    core::Value dailyQuests;    // daily_quests.json in wire form: the server's alone, not sent
    core::Value news;           // news.json in wire form: the home screen's "welcome" "news"
    // Adjusts the defines (KEY -> value) of each reply: the serving server puts its live socket
    // servers' host and ports in place of the content's zeros.
    std::function<void(core::Table& defines)> adjustDefines;

    static std::shared_ptr<StartupContent> FromContent(const content::GameContent& content);
    // Reads and validates the content folder (content::ContentError on any problem) and lists
    // the pictures under <staticDir>/pictures, each at version 1 (none without a folder).
    static std::shared_ptr<StartupContent> Load(const std::string& contentDir,
                                                const std::string& staticDir = "");
    // The same from content already loaded.
    static std::shared_ptr<StartupContent> Load(const content::GameContent& content,
                                                const std::string& staticDir);
};

// "DataLoader_getAllData" {"version"}: {"success": true, "data": the 19 sections} for the
// calling account. The first download of an account gives it its starting state (the starter
// cards when it holds none, the starter deck and chests, the tutorial's first step). Without
// content the download is refused ({"success": false, "error"}); registering again replaces
// the command (the serving server registers it with its content once loaded).
void RegisterDataLoaderCommands(Gateway& gateway);
void RegisterDataLoaderCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content);

// "DataLoader_getMainMenuDatas" {"version"}: {"success": true} with the home screen's sections in
// the order it reads them: "welcome", "league_player", "league_process", "chest_infos", "chests",
// "shop", "hero_collection", "daily_quest", "player_destruction_chest", "player_scheduled_chest".
// Registered with the download (MainMenuCommands.cpp); without content the shared sections are
// null.
void RegisterMainMenuCommand(Gateway& gateway, std::shared_ptr<const StartupContent> content);

// The sections of the player's own state, as the download sends them.
namespace startup {
core::Value PlayerRewards(Storage& storage, int32_t playerId);
core::Value EntityCollection(Storage& storage, int32_t playerId);
core::Value EntityDeck(Storage& storage, int32_t playerId);
// The content's starter deck (its hero and item slots) written into the account's deck.
void GiveStarterDeck(Storage& storage, const StartupContent& content, int32_t playerId);
// {"chest_list": [...]}; each chest counts down from its start on the server's clock.
core::Value Chests(Storage& storage, int32_t playerId, int32_t now);
core::Value Tutorial(Storage& storage, int32_t playerId);
// The countdown of a chest type, from the content's chest infos; std::runtime_error when the
// type is not among them.
int32_t ChestOpenSeconds(const StartupContent& content, int32_t chestType);
// [{"end": the end of the season}, now]. A season is a calendar month (UTC): it ends at the
// first second of the next month.
core::Value LeagueTime(int32_t now);
}  // namespace startup

}  // namespace server
