/*
 * Builds catalogue records for heroes, items and spells as the nested tables and lists that the
 * data loaders read. Each call creates fresh tables, so a test may change one entry without
 * touching another. Numbers are derived from the level, tier or id, which lets a test work out the
 * value it expects. The functions are inline because several test programs' sources may include
 * this header.
 */
#pragma once

#include <string>

#include "core/Value.h"

namespace datatest {

// A hero entry of the catalogue with its ten level rows (speed rising by 1 a level from 4) and
// the given tiers; the caller adds or removes keys.
inline core::Value HeroEntry(int id, const char* variables = "{}", int tiers = 3) {
    // Lists are shared by reference: the list filled here is the same one the finished record
    // refers to.
    core::Value levels = core::Value::List();
    for (int level = 1; level <= 10; ++level) {
        // Level 1 has attack 21, hp 110 and speed 4; level 10 has 30, 200 and 13.
        levels.AsList()->Add(core::Value::Table({{"level", level},
                                                 {"hero_attack", 20 + level},
                                                 {"hp", 100 + 10 * level},
                                                 {"vision_range", 300},
                                                 {"speed", 3 + level}}));
    }
    core::Value tierList = core::Value::List();
    // Tier n needs 5 * n copies, so the default gives 5, 10 and 15. The collection tests count
    // upgradable cards against these numbers. With tiers = 0 the list is present but empty.
    for (int tier = 1; tier <= tiers; ++tier) {
        tierList.AsList()->Add(core::Value::Table({{"tier", tier},
                                                   {"number_required", 5 * tier},
                                                   {"cost", 100 * tier},
                                                   {"recall_quantity", tier + 1},
                                                   {"resurrection_quantity", tier},
                                                   {"impact_force", 10 * tier}}));
    }
    // Spell1_Variables is stored as text and not as a table, because it comes from a char pointer;
    // a test passes the JSON source itself.
    return core::Value::Table({{"id", id},
                               {"name", "Hero " + std::to_string(id)},
                               {"slug", "hero_" + std::to_string(id)},
                               {"image_name", "face_" + std::to_string(id)},
                               {"rarity", 5},
                               {"league_id", 1},
                               {"role", "tank"},
                               {"spell1_id", 301},
                               {"spell2_id", 302},
                               {"spell1_unlock_value", 1000},
                               {"spell2_unlock_value", 10},
                               {"Spell1_Variables", variables},
                               {"tiers", tierList},
                               {"levels", levels}});
}

// An item has two tiers, needing 1 and 4 copies; the collection tests rely on both numbers.
inline core::Value ItemEntry(int id, int clientId, int league = 1) {
    return core::Value::Table(
        {{"id", id},
         {"name", "Item " + std::to_string(id)},
         {"description_shop", "#GD_KEEP#"},
         {"league_id", league},
         {"tiers", core::Value::List({core::Value::Table({{"tier", 1}, {"number_required", 1}}),
                                      core::Value::Table({{"tier", 2}, {"number_required", 4}})})},
         {"client_id", clientId},
         {"category", "allies"},
         {"cost", 2}});
}

// Slug and name are built from clientId and not from id: SpellEntry(301, 7) has id 301 but the
// slug "spell_7".
inline core::Value SpellEntry(int id, int clientId) {
    return core::Value::Table({{"id", id},
                               {"client_id", clientId},
                               {"slug", "spell_" + std::to_string(clientId)},
                               {"name", "Spell " + std::to_string(clientId)}});
}

}  // namespace datatest
