/*
 * Turns the loaded content into the one table that GameRules::FromContent reads, unwrapping the
 * defines on the way, and chains loading and rule building into one call.
 */
#include "server/rules/ContentSource.h"

namespace server {

core::Table RulesTables(const content::GameContent& content) {
    core::Table tables;
    tables.Set("heroes", content.heroes);
    tables.Set("items", content.items);
    tables.Set("team_roles", content.team_roles);
    tables.Set("starter", content.starter);
    tables.Set("shop", content.shop);
    tables.Set("leagues", content.leagues);
    auto defines = core::Table::Make();
    if (content.defines.IsTable()) {
        for (const auto& [key, entry] : *content.defines.AsTable()) {
            // A define written as a record gives its "value"; a bare one is taken as it is.
            defines->Set(key, entry.IsTable() ? entry.AsTable()->Get("value") : entry);
        }
    }
    tables.Set("defines", core::Value(defines));
    return tables;
}

GameRules LoadRules(const std::string& dir) {
    return GameRules::FromContent(RulesTables(content::LoadContent(dir)));
}

}  // namespace server
