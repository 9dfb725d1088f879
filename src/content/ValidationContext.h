#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/EntryChecker.h"
#include "content/GameContent.h"

namespace content {

// What the checks of one file learn for the checks of the others.
struct ValidationContext {
    const GameContent& content;
    std::vector<Problem>& problems;

    std::set<int32_t> spellIds;
    std::set<int32_t> heroIds;
    std::set<int32_t> itemIds;
    std::map<int32_t, int32_t> itemCosts;      // item id -> cost category
    std::map<int32_t, int32_t> entityMaxTier;  // hero or item id -> number of tiers
    std::set<int32_t> leagueIds;
    std::map<int32_t, int32_t> entityLeague;  // hero or item id -> the league that unlocks it
    std::set<int32_t> chestTypes;

    EntryChecker Checker(const std::string& file, const std::string& entry) {
        return EntryChecker(problems, file, entry);
    }
};

// Whether a define's value has the kind its declared type ("number", "float", "bool",
// "string", "object", "array") stores.
bool DefineFitsType(const std::string& type, const core::Value& value);

// The checks of each file; each records its problems into the context.
void CollectIds(ValidationContext& context);
void CheckDefines(ValidationContext& context);
void CheckSpells(ValidationContext& context);
void CheckItems(ValidationContext& context);
void CheckHeroes(ValidationContext& context);
void CheckLeagues(ValidationContext& context);
void CheckChests(ValidationContext& context);
void CheckShop(ValidationContext& context);
void CheckLocalizations(ValidationContext& context);
void CheckTeamRoles(ValidationContext& context);
void CheckAssetBundles(ValidationContext& context);
void CheckStarter(ValidationContext& context);
void CheckPlayerSpells(ValidationContext& context);
void CheckDailyQuests(ValidationContext& context);
// The kinds of progress a daily quest counts ("play_games", "win_hero", ...).
const std::vector<std::string>& DailyQuestTypes();
void CheckNews(ValidationContext& context);
void CheckPlaceholders(ValidationContext& context);

// Whether a text is an http or https address.
bool IsWebAddress(const std::string& text);

// "hero 113" for a table with an integral "id", else "<kind> <index>".
std::string EntryLabel(const char* kind, const core::Value& entry, size_t index);

}  // namespace content
