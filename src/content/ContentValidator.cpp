/*
 * Runs the content checks over one shared context, so they add to a single problem list and one
 * run reports everything found.
 */
#include "content/ContentValidator.h"

#include "content/ValidationContext.h"

namespace content {

std::string EntryLabel(const char* kind, const core::Value& entry, size_t index) {
    if (entry.IsTable()) {
        const core::Value& id = entry.AsTable()->Get("id");
        // The id is cast only once it is known to fit an int32: id 113 gives "hero 113", while a
        // missing or unusable id gives "hero at index 4".
        if (IsInt32(id)) {
            return std::string(kind) + " " + std::to_string(static_cast<int32_t>(id.ToDouble()));
        }
    }
    return std::string(kind) + " at index " + std::to_string(index);
}

std::vector<Problem> Validate(const GameContent& content) {
    std::vector<Problem> problems;
    ValidationContext context{content, problems, {}, {}, {}, {}, {}, {}, {}, {}};
    // The ids are collected before the checks that look up references to them.
    CollectIds(context);
    CheckDefines(context);
    CheckSpells(context);
    CheckItems(context);
    CheckHeroes(context);
    CheckLeagues(context);
    CheckChests(context);
    CheckShop(context);
    CheckLocalizations(context);
    CheckTeamRoles(context);
    CheckAssetBundles(context);
    CheckStarter(context);
    CheckPlayerSpells(context);
    CheckDailyQuests(context);
    CheckNews(context);
    CheckPlaceholders(context);
    return problems;
}

}  // namespace content
