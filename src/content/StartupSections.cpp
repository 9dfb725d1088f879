/*
 * Builds the shared start-up sections from the loaded content, passing the documents through
 * ToWire; the defines are first reduced to type and value.
 */
#include "content/StartupSections.h"

#include "content/WireForm.h"

namespace content {

core::Value DefinesSection(const GameContent& content) {
    core::Value section = core::Value::Table();
    // Content of the wrong shape does not raise an error here: a document that is no object gives
    // an empty section, and an entry that is no object is left out.
    if (!content.defines.IsTable()) {
        return section;
    }
    for (const auto& [key, entry] : *content.defines.AsTable()) {
        if (!entry.IsTable()) {
            continue;
        }
        const core::Table& define = *entry.AsTable();
        section.AsTable()->Set(key, core::Value::Table({{"type", define.Get("type")},
                                                        {"value", ToWire(define.Get("value"))}}));
    }
    return section;
}

// The section names are not always the member names: team_roles goes out as "team_system_data" and
// chests as "chest_infos".
core::Value StartupSections(const GameContent& content) {
    return core::Value::Table({
        {"gddefines", DefinesSection(content)},
        {"heroes", ToWire(content.heroes)},
        {"spells", ToWire(content.spells)},
        {"items", ToWire(content.items)},
        {"team_system_data", ToWire(content.team_roles)},
        {"shop", ToWire(content.shop)},
        {"assets_bundles", ToWire(content.assets_bundles)},
        {"localizations", ToWire(content.localizations)},
        {"chest_infos", ToWire(content.chests)},
        {"leagues", ToWire(content.leagues)},
        {"player_spells", ToWire(content.player_spells)},
    });
}

}  // namespace content
