// Checks of spells.json, items.json and heroes.json.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "content/ContentValidator.h"
#include "content/ValidationContext.h"
#include "core/Json.h"

namespace content {

namespace {

using Need = EntryChecker::Need;

// The members that items and heroes have in common. CheckItems and CheckHeroes each add their own
// to a copy before calling OnlyKeys, so a new shared member must be listed here or both will
// report it as unknown.
const std::vector<std::string> kEntityKeys = {
    "id",         "name",   "description", "description_short", "description_shop", "slug",
    "image_name", "extras", "rarity",      "released",          "league_id",        "tiers"};

// The integral "id" of each entry of a list file, with a check for repeats.
template <class Visit>
void ForEachEntry(ValidationContext& context, const char* file, const char* kind,
                  const core::Value& document, Visit visit) {
    // Has an empty entry label, since a document that is no list is a problem of the file as a
    // whole.
    EntryChecker whole = context.Checker(file, "");
    if (!document.IsList()) {
        whole.Fail("the file must be a list of entries");
        return;
    }
    const core::List& entries = *document.AsList();
    for (size_t i = 0; i < entries.Count(); ++i) {
        // Each entry gets its own checker, so its problems carry its own label. An element that is
        // no object is reported and skipped, and the loop goes on with the next.
        EntryChecker check = context.Checker(file, EntryLabel(kind, entries[i], i));
        if (const core::Table* t = check.TableOf(entries[i], "the entry")) {
            visit(check, *t);
        }
    }
}

// Gathers without reporting: entries with an unusable id are passed over here, and repeats simply
// merge in the set. Finding fault with them is left to the checks that visit each entry.
void CollectList(const core::Value& document, std::set<int32_t>& ids) {
    if (!document.IsList()) {
        return;
    }
    for (const core::Value& entry : *document.AsList()) {
        if (entry.IsTable() && IsInt32(entry.AsTable()->Get("id"))) {
            ids.insert(static_cast<int32_t>(entry.AsTable()->Get("id").ToDouble()));
        }
    }
}

// The entry must already be known to be a table. The number of tiers serves as the highest tier
// because CheckEntity demands the numbering 1, 2, ... without gaps: three elements mean a highest
// tier of 3.
int32_t TierCount(const core::Value& entry) {
    const core::Value& tiers = entry.AsTable()->Get("tiers");
    return tiers.IsList() ? static_cast<int32_t>(tiers.AsList()->Count()) : 0;
}

// Called for heroes and then for items with the same two maps, which works because cards share one
// id space. If an id comes twice, the later entry's tier count replaces the earlier one.
void CollectEntities(const core::Value& document, std::set<int32_t>& ids,
                     std::map<int32_t, int32_t>& maxTiers, std::map<int32_t, int32_t>& leagues) {
    CollectList(document, ids);
    if (!document.IsList()) {
        return;
    }
    for (const core::Value& entry : *document.AsList()) {
        if (entry.IsTable() && IsInt32(entry.AsTable()->Get("id"))) {
            const auto id = static_cast<int32_t>(entry.AsTable()->Get("id").ToDouble());
            maxTiers[id] = TierCount(entry);
            // An entry without a usable league stays out of this map while still having its tier
            // count, so a lookup of the league must allow for a missing id.
            if (const core::Value& league = entry.AsTable()->Get("league_id"); IsInt32(league)) {
                leagues[id] = static_cast<int32_t>(league.ToDouble());
            }
        }
    }
}

void CheckUnique(EntryChecker& check, std::set<int32_t>& seen, int32_t id, const char* what) {
    // The insert both tests and records the id. The first use passes, and each later one is
    // reported on the entry that repeats it: ids 4, 7, 4 give one problem, on the third entry.
    if (!seen.insert(id).second) {
        check.Fail(std::string(what) + " " + std::to_string(id) + " is used twice");
    }
}

// The card fields shared by heroes and items; extraTierKeys are the tier members of the kind.
void CheckEntity(ValidationContext& context, EntryChecker& check, const core::Table& t,
                 const std::vector<std::string>& extraTierKeys) {
    // Only the range is tested here. Repeats need a set that lasts over the whole file, which the
    // callers keep.
    check.Int(t, "id", Need::Required, 1);
    check.Text(t, "name");
    for (const char* text : {"description", "description_short", "description_shop", "extras"}) {
        check.Text(t, text, Need::Optional);
    }
    check.Text(t, "slug");
    check.Text(t, "image_name");
    check.Int(t, "released", Need::Optional, 0, 1);
    // Looks the id up in the set that CollectIds fills; if that had not run first, every league id
    // would be reported as unknown.
    if (const auto league = check.Int(t, "league_id");
        league && !context.leagueIds.count(*league)) {
        check.Fail("\"league_id\" " + std::to_string(*league) + " names no league of leagues.json");
    }
    const core::List* tiers = check.List(t, "tiers");
    if (tiers == nullptr) {
        return;
    }
    // Needs its own report, because the loop below does nothing for an empty list.
    if (tiers->Empty()) {
        check.Fail("\"tiers\" is empty: a card needs its tier 1");
    }
    std::vector<std::string> tierKeys = {"tier", "number_required", "cost", "extras",
                                         "description"};
    // The members of the kind are used twice: here to be allowed, and at the end of the loop to be
    // required as whole numbers of at least 0.
    tierKeys.insert(tierKeys.end(), extraTierKeys.begin(), extraTierKeys.end());
    for (size_t i = 0; i < tiers->Count(); ++i) {
        const core::Table* tier = check.TableOf((*tiers)[i], "tier " + std::to_string(i + 1));
        if (tier == nullptr) {
            continue;
        }
        check.OnlyKeys(*tier, tierKeys);
        // Tiers are numbered from 1 without gaps: the collection counts on it.
        const auto number = check.Int(*tier, "tier", Need::Required);
        // Position i holds tier i + 1. For tiers numbered 1, 3 the second element has i = 1 and
        // should be 2, so the message says that element 2 is tier 3.
        if (number && *number != static_cast<int32_t>(i + 1)) {
            check.Fail("tiers must be numbered 1, 2, ... in order; element " +
                       std::to_string(i + 1) + " is tier " + std::to_string(*number));
        }
        check.Int(*tier, "number_required", Need::Required, 0);
        check.Int(*tier, "cost", Need::Required, 0);
        for (const std::string& key : extraTierKeys) {
            check.Int(*tier, key.c_str(), Need::Required, 0);
        }
    }
}

// The rows may stand in any order; what counts is that each level from 1 to 10 appears once.
void CheckLevels(EntryChecker& check, const core::Table& t) {
    const core::List* levels = check.List(t, "levels");
    if (levels == nullptr) {
        return;
    }
    std::set<int32_t> seen;
    for (size_t i = 0; i < levels->Count(); ++i) {
        const core::Table* level = check.TableOf((*levels)[i], "level row " + std::to_string(i));
        if (level == nullptr) {
            continue;
        }
        check.OnlyKeys(*level, {"level", "hero_attack", "hp", "vision_range", "speed"});
        // A number outside 1 to 10 is reported by Int and comes back empty, so it never enters the
        // set. The other columns of that row are still checked.
        if (const auto number = check.Int(*level, "level", Need::Required, 1, 10)) {
            if (!seen.insert(*number).second) {
                check.Fail("level " + std::to_string(*number) + " is listed twice");
            }
        }
        check.Int(*level, "hero_attack", Need::Required, 0);
        check.Int(*level, "hp", Need::Required, 1);
        check.Int(*level, "vision_range", Need::Required, 0);
        check.Number(*level, "speed", Need::Required, 0.0);
    }
    // As the set holds only distinct values from 1 to 10, a size of ten proves that none is
    // missing. Ten rows with level 3 twice and no level 7 give two problems: the repeat, and a
    // count of 9.
    if (seen.size() != 10) {
        check.Fail("needs its ten level rows (levels 1 to 10), has " + std::to_string(seen.size()));
    }
}

// The variables are a JSON document stored inside a text member, so they need a parse of their own
// after the file's. Only those of the first spell are opened; for the second, the check ends at
// the member being a text.
void CheckSpellVariables(EntryChecker& check, const core::Table& t) {
    const auto text = check.Text(t, "Spell1_Variables", Need::Optional);
    check.Text(t, "Spell2_Variables", Need::Optional);
    if (!text) {
        return;
    }
    core::Value variables;
    // The parse error is turned into a problem of this hero, so the remaining checks of the entry
    // and the file still run.
    try {
        variables = core::ParseJson(*text);
    } catch (const core::JsonError& error) {
        check.Fail(std::string("\"Spell1_Variables\" is not JSON: ") + error.what());
        return;
    }
    const core::Table* vars = check.TableOf(variables, "\"Spell1_Variables\"");
    if (vars == nullptr) {
        return;
    }
    // Each member is optional, so an object with just a few of them passes, but a misspelt name is
    // reported instead of passing as absent.
    check.OnlyKeys(*vars,
                   {"CollisionRadius", "FireballTourDamage", "FireballHeroesDamage", "ScaleFactor",
                    "Bounciness", "Framerate", "Place", "FireBall", "DropDistance", "DropNumber"});
    for (const char* number : {"CollisionRadius", "FireballTourDamage", "FireballHeroesDamage",
                               "ScaleFactor", "Bounciness", "Framerate", "DropDistance"}) {
        check.Number(*vars, number, Need::Optional, 0.0);
    }
    check.Text(*vars, "Place", Need::Optional);
    check.Text(*vars, "FireBall", Need::Optional);
    check.Int(*vars, "DropNumber", Need::Optional, 0);
}

void CheckRelation(ValidationContext& context, EntryChecker& check, const core::Table& t,
                   const char* key, const std::set<int32_t>& ids, const char* file) {
    // A missing relation is fine; one that is given must be found in the set. The set has to be
    // complete before the call, so it comes from CollectIds and not from the ids met so far.
    if (const auto id = check.Int(t, key, Need::Optional); id && !ids.count(*id)) {
        check.Fail(std::string("\"") + key + "\" " + std::to_string(*id) + " names nothing in " +
                   file);
    }
    (void)context;
}

}  // namespace

// Fills the lookup sets and maps of the context that the checks below read, and reports nothing
// itself. It has to run before CheckItems and CheckHeroes, which refer to ids of other files and,
// for heroes, to entries further down the same file.
void CollectIds(ValidationContext& context) {
    const GameContent& content = context.content;
    CollectList(content.spells, context.spellIds);
    CollectEntities(content.heroes, context.heroIds, context.entityMaxTier, context.entityLeague);
    CollectEntities(content.items, context.itemIds, context.entityMaxTier, context.entityLeague);
    CollectList(content.leagues, context.leagueIds);
    if (content.items.IsList()) {
        for (const core::Value& item : *content.items.AsList()) {
            // Both the id and the cost must be usable for a price to be recorded. The range of the
            // cost is not tested here, and for a repeated id the last price stays.
            if (item.IsTable() && IsInt32(item.AsTable()->Get("id")) &&
                IsInt32(item.AsTable()->Get("cost"))) {
                context.itemCosts[static_cast<int32_t>(item.AsTable()->Get("id").ToDouble())] =
                    static_cast<int32_t>(item.AsTable()->Get("cost").ToDouble());
            }
        }
    }
    const core::Value& chests = content.chests;
    // Chests are collected by their "type", not by an id, and their list sits one level down
    // inside the document's object.
    if (chests.IsTable() && chests.AsTable()->Get("chest_infos_list").IsList()) {
        for (const core::Value& chest : *chests.AsTable()->Get("chest_infos_list").AsList()) {
            if (chest.IsTable() && IsInt32(chest.AsTable()->Get("type"))) {
                context.chestTypes.insert(
                    static_cast<int32_t>(chest.AsTable()->Get("type").ToDouble()));
            }
        }
    }
}

namespace {

// The complete set of members a spell row may have. A member added to the checks below must be
// added here as well, or OnlyKeys will report it.
const std::vector<std::string> kSpellKeys = {"id",
                                             "client_id",
                                             "slug",
                                             "name",
                                             "description",
                                             "description_short",
                                             "description_tooltip",
                                             "txt_duration",
                                             "txt_values",
                                             "txt_ratio",
                                             "trigger_type",
                                             "trigger_condition",
                                             "youtube_video"};

// The optional texts of a spell row; its video is opened in the browser: a web address only.
void CheckSpellTexts(EntryChecker& check, const core::Table& t) {
    for (const char* text :
         {"description", "description_short", "description_tooltip", "txt_duration", "txt_values",
          "txt_ratio", "trigger_type", "trigger_condition"}) {
        check.Text(t, text, Need::Optional);
    }
    // An empty text counts as having no video: Text lets it through for an Optional member, so it
    // is left out before the address test.
    if (const auto video = check.Text(t, "youtube_video", Need::Optional);
        video && !video->empty() && !IsWebAddress(*video)) {
        check.Fail("\"youtube_video\" must be an http or https address");
    }
}

}  // namespace

void CheckSpells(ValidationContext& context) {
    // Both sets live outside the visitor and are captured by reference, so they carry over from
    // one row to the next and find repeats across the whole file.
    std::set<int32_t> ids;
    std::set<int32_t> clientIds;
    ForEachEntry(context, "spells.json", "spell", context.content.spells,
                 [&](EntryChecker& check, const core::Table& t) {
                     check.OnlyKeys(t, kSpellKeys);
                     if (const auto id = check.Int(t, "id", Need::Required, 1)) {
                         CheckUnique(check, ids, *id, "the id");
                     }
                     // The upper bound is inclusive, hence the minus one: valid client ids run
                     // from 0 up to one less than kSpellClientIds.
                     if (const auto client =
                             check.Int(t, "client_id", Need::Required, 0, kSpellClientIds - 1)) {
                         CheckUnique(check, clientIds, *client, "the client id");
                     }
                     check.Text(t, "slug");
                     check.Text(t, "name");
                     CheckSpellTexts(check, t);
                 });
}

void CheckItems(ValidationContext& context) {
    std::set<int32_t> ids;
    std::set<int32_t> clientIds;
    ForEachEntry(context, "items.json", "item", context.content.items,
                 [&](EntryChecker& check, const core::Table& t) {
                     // A fresh copy for each entry, because the shared list must stay free of item
                     // members; CheckHeroes extends the same list.
                     std::vector<std::string> keys = kEntityKeys;
                     keys.insert(keys.end(), {"client_id", "category", "cost"});
                     check.OnlyKeys(t, keys);
                     CheckEntity(context, check, t, {});
                     // CheckEntity has already required the id, so it is read as Optional here,
                     // and a missing one is reported only once.
                     if (const auto id = check.Int(t, "id", Need::Optional)) {
                         CheckUnique(check, ids, *id, "the id");
                         // The clash is reported on the item's side alone, against the hero ids
                         // CollectIds gathered, so one shared id does not produce a second problem
                         // among the heroes.
                         if (context.heroIds.count(*id)) {
                             check.Fail("the id " + std::to_string(*id) +
                                        " is also a hero's: cards share one id space");
                         }
                     }
                     // Unlike a spell's, an item's client id starts at 1, and its upper limit is
                     // itself a valid id.
                     if (const auto client =
                             check.Int(t, "client_id", Need::Required, 1, kPowerClientIdMax)) {
                         CheckUnique(check, clientIds, *client, "the client id");
                     }
                     // Item rarities end at 4 and hero rarities are 5 or 6, so the two kinds never
                     // overlap. This is why each kind checks its own range and CheckEntity does
                     // not.
                     check.Int(t, "rarity", Need::Required, 1, 4);
                     check.Text(t, "category");
                     check.Int(t, "cost", Need::Required, 1, kPowerCostMax);
                 });
}

void CheckHeroes(ValidationContext& context) {
    std::set<int32_t> ids;
    ForEachEntry(
        context, "heroes.json", "hero", context.content.heroes,
        [&](EntryChecker& check, const core::Table& t) {
            std::vector<std::string> keys = kEntityKeys;
            keys.insert(
                keys.end(),
                {"role", "caption", "play_style", "story", "tips", "video", "work_with_item1",
                 "work_with_item2", "work_with_hero1", "work_with_hero2", "strong_against_hero",
                 "weak_against_hero", "spell1_id", "spell2_id", "spell1_unlock_value",
                 "spell2_unlock_value", "Spell1_Variables", "Spell2_Variables", "levels"});
            check.OnlyKeys(t, keys);
            // Hero tiers need these three amounts on top of the shared members, whereas items pass
            // an empty list.
            CheckEntity(context, check, t,
                        {"recall_quantity", "resurrection_quantity", "impact_force"});
            if (const auto id = check.Int(t, "id", Need::Optional)) {
                CheckUnique(check, ids, *id, "the id");
            }
            check.Int(t, "rarity", Need::Required, 5, 6);
            // The roles the computer's aim, the structures' attack tables and the tutorial's
            // lines know; any other would be played as a hero without a role.
            static constexpr std::array<std::string_view, 4> kRoles = {"carry", "specialist",
                                                                       "tank", "support"};
            // The comparison is exact, so "Tank" is refused. A missing or empty role has already
            // been reported by Text and does not reach this test.
            if (const auto role = check.Text(t, "role");
                role && std::find(kRoles.begin(), kRoles.end(), *role) == kRoles.end()) {
                check.Fail("\"role\" \"" + *role +
                           "\" is none of \"carry\", \"specialist\", \"tank\", \"support\"");
            }
            for (const char* text : {"caption", "play_style", "story", "tips", "video"}) {
                check.Text(t, text, Need::Optional);
            }
            const auto spell1 = check.Int(t, "spell1_id");
            const auto spell2 = check.Int(t, "spell2_id");
            // Each id travels with its member name so that the message can say which of the two is
            // wrong. One that could not be read is skipped, having been reported above.
            for (const auto& [key, spell] :
                 {std::pair{"spell1_id", spell1}, {"spell2_id", spell2}}) {
                if (spell && !context.spellIds.count(*spell)) {
                    check.Fail(std::string("\"") + key + "\" " + std::to_string(*spell) +
                               " is no spell id of spells.json");
                }
            }
            // Compared only when both ids were read; otherwise two missing ones would count as
            // equal.
            if (spell1 && spell2 && *spell1 == *spell2) {
                check.Fail("both spells are " + std::to_string(*spell1));
            }
            check.Int(t, "spell1_unlock_value", Need::Required, 0);
            check.Int(t, "spell2_unlock_value", Need::Required, 0);
            CheckSpellVariables(check, t);
            CheckLevels(check, t);
            for (const char* item : {"work_with_item1", "work_with_item2"}) {
                CheckRelation(context, check, t, item, context.itemIds, "items.json");
            }
            // Looked up in the ids of the whole file, not in the local set, which holds only the
            // heroes visited so far. The first hero may therefore name the last one.
            for (const char* hero : {"work_with_hero1", "work_with_hero2", "strong_against_hero",
                                     "weak_against_hero"}) {
                CheckRelation(context, check, t, hero, context.heroIds, "heroes.json");
            }
        });
}

}  // namespace content
