// Checks of leagues.json, chests.json, shop.json and starter.json.
#include <cctype>
#include <set>
#include <string>

#include "content/ValidationContext.h"

namespace content {

namespace {

using Need = EntryChecker::Need;

// Shared by the entries of chests.json and the chest packs of shop.json, so a key added here is
// admitted in both.
const std::vector<std::string> kChestKeys = {"type",
                                             "name",
                                             "open_time",
                                             "currency",
                                             "cost",
                                             "color_text",
                                             "card_number",
                                             "gold_min",
                                             "gold_max",
                                             "probability_new_item",
                                             "probability_new_hero",
                                             "rarity_2",
                                             "rarity_3",
                                             "rarity_4",
                                             "mercenary_5",
                                             "pools"};

// Takes six or eight hexadecimal digits after one optional "#". "#FF8800" loses its "#" and passes
// with six digits; "F80" fails on its length, and so does an empty text.
void CheckColor(EntryChecker& check, const core::Table& t) {
    const auto color = check.Text(t, "color_text");
    if (!color) {
        return;
    }
    // Works on a copy, so that the failure message can quote the text as it was written, "#"
    // included.
    std::string hex = *color;
    if (!hex.empty() && hex[0] == '#') {
        hex.erase(0, 1);
    }
    bool ok = hex.size() == 6 || hex.size() == 8;
    for (char c : hex) {
        // The cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can
        // be.
        ok = ok && std::isxdigit(static_cast<unsigned char>(c));
    }
    if (!ok) {
        check.Fail("\"color_text\" must be a hexadecimal colour (RRGGBB), not \"" + *color + "\"");
    }
}

// The caller picks whether the key may be absent: chests pass Optional, shop packs Required. The
// spelling of a currency that is given is checked in both cases.
void CheckCurrency(EntryChecker& check, const core::Table& t, Need need) {
    if (const auto currency = check.Text(t, "currency", need);
        currency && *currency != "soft" && *currency != "hard") {
        check.Fail("\"currency\" must be \"soft\" or \"hard\", not \"" + *currency + "\"");
    }
}

// The contents a chest (or a chest pack of the shop) may promise.
void CheckChestContents(ValidationContext& context, EntryChecker& check, const core::Table& t) {
    // Called for entries of chests.json and for shop packs alike. Nearly everything is read as
    // optional, so a chest without gold, rarity rows or pools is accepted; what is given must
    // still make sense.
    check.Text(t, "name", Need::Optional);
    check.Int(t, "card_number", Need::Optional, 0);
    const auto goldMin = check.Int(t, "gold_min", Need::Optional, 0);
    const auto goldMax = check.Int(t, "gold_max", Need::Optional, 0);
    // Compared only when both bounds were read. Equal bounds are allowed and give a fixed amount:
    // 50 and 50 passes, 60 and 50 fails.
    if (goldMin && goldMax && *goldMin > *goldMax) {
        check.Fail("\"gold_min\" is above \"gold_max\"");
    }
    // The rule runs one way: a lower bound may stand alone, an upper bound may not.
    if (goldMax && !goldMin) {
        check.Fail("\"gold_max\" needs \"gold_min\"");
    }
    check.Number(t, "probability_new_item", Need::Optional, 0.0);
    check.Number(t, "probability_new_hero", Need::Optional, 0.0);
    // The four rows share one rule: a list whose elements are integers. Neither their length nor
    // their range is limited here.
    for (const char* row : {"rarity_2", "rarity_3", "rarity_4", "mercenary_5"}) {
        if (const core::List* list = check.List(t, row, Need::Optional)) {
            for (size_t i = 0; i < list->Count(); ++i) {
                check.IntValue((*list)[i],
                               std::string("\"") + row + "\" element " + std::to_string(i));
            }
        }
    }
    if (const core::List* pools = check.List(t, "pools", Need::Optional)) {
        for (size_t i = 0; i < pools->Count(); ++i) {
            const core::Table* pool = check.TableOf((*pools)[i], "pool " + std::to_string(i));
            // A pool that is no table and a pool without a card list both end up as null, so the
            // one test below covers both.
            const core::List* cards = pool ? check.List(*pool, "cards") : nullptr;
            if (cards == nullptr) {
                continue;
            }
            for (size_t c = 0; c < cards->Count(); ++c) {
                const auto id = check.IntValue((*cards)[c], "pool card " + std::to_string(c));
                // Ids are looked up among heroes and items together, so one pool may mix the two.
                // Both sets must be filled before this runs, or every card would be reported as
                // unknown.
                if (id && !context.heroIds.count(*id) && !context.itemIds.count(*id)) {
                    check.Fail("pool card " + std::to_string(*id) + " is no hero nor item");
                }
            }
        }
    }
}

// Looks the type up in context.chestTypes, which nothing in these checks fills; it has to be
// complete before they start. A type that could not be read is not looked up.
void CheckChestType(ValidationContext& context, EntryChecker& check, const core::Table& t) {
    if (const auto type = check.Int(t, "type"); type && !context.chestTypes.count(*type)) {
        check.Fail("chest type " + std::to_string(*type) + " is not in chests.json");
    }
}

}  // namespace

// Judges each league by itself and against its neighbours in one pass, so the order of the list
// matters. For three leagues, ids 1, 2, 3 with "elo_in" 2000, 1000, 0 pass; 2000, 2000, 0 fails at
// the second.
void CheckLeagues(ValidationContext& context) {
    EntryChecker whole = context.Checker("leagues.json", "");
    if (!context.content.leagues.IsList()) {
        whole.Fail("the file must be a list of leagues");
        return;
    }
    const core::List& leagues = *context.content.leagues.AsList();
    // Listed from the top league down: league 1 is the top, a larger id a lower league, so
    // the entry score falls from entry to entry and the last league takes every score from 0.
    std::set<int32_t> ids;
    // -1 means that no score has been read yet; real scores start at 0, so the two cannot be
    // confused.
    int64_t previousElo = -1;
    for (size_t i = 0; i < leagues.Count(); ++i) {
        EntryChecker check = context.Checker("leagues.json", EntryLabel("league", leagues[i], i));
        const core::Table* t = check.TableOf(leagues[i], "the entry");
        if (t == nullptr) {
            continue;
        }
        check.OnlyKeys(*t, {"id", "name", "image_name", "rewards", "elo_in"});
        // A repeated id gets only this failure and not the order failure too: ids 1, 1 report the
        // second entry once. The insert has to happen in the condition, since its result tells
        // whether the id is new.
        if (const auto id = check.Int(*t, "id", Need::Required, 1); id && !ids.insert(*id).second) {
            check.Fail("the id " + std::to_string(*id) + " is used twice");
        } else if (id && *id != static_cast<int32_t>(i + 1)) {
            check.Fail("league ids must be 1, 2, ... from the top league down");
        }
        check.Text(*t, "name");
        check.Text(*t, "image_name");
        if (const auto elo = check.Int(*t, "elo_in", Need::Required, 0)) {
            // Equal scores fail as well, because two leagues would then begin at the same score.
            // As 0 is the lowest score allowed, a league after one with 0 cannot pass.
            if (previousElo >= 0 && *elo >= previousElo) {
                check.Fail("\"elo_in\" must fall from a league to the next lower one");
            }
            // Bound to the position in the list and not to the id, so a league appended at the end
            // takes over this duty from the one before it.
            if (i + 1 == leagues.Count() && *elo != 0) {
                check.Fail("the lowest league must take every score (\"elo_in\" 0)");
            }
            // Set only when a score was read, so a league with an unreadable one is skipped and
            // the next is compared with the last known score.
            previousElo = *elo;
        }
        if (const core::Table* rewards = check.Table(*t, "rewards")) {
            check.OnlyKeys(*rewards, {"type", "value"});
            const auto type = check.Text(*rewards, "type");
            const auto value = check.Int(*rewards, "value", Need::Required, 0);
            if (type && *type != "soft" && *type != "hard" && *type != "chest") {
                check.Fail("reward type must be \"soft\", \"hard\" or \"chest\"");
            }
            // For the type "chest", "value" is a chest type to look up; for "soft" and "hard" the
            // only limit on it is that it is not negative.
            if (type && *type == "chest" && value && !context.chestTypes.count(*value)) {
                check.Fail("reward chest type " + std::to_string(*value) +
                           " is not in chests.json");
            }
        }
    }
}

// Ties each chest type to its place in the list: index 0 must hold type 1, index 1 type 2. This
// one comparison rules out gaps, repeats and a wrong order together. Removing a chest from the
// middle therefore means renumbering those after it.
void CheckChests(ValidationContext& context) {
    EntryChecker whole = context.Checker("chests.json", "");
    const core::Table* file = whole.TableOf(context.content.chests, "the file");
    // whole.List is reached only with a table in hand; otherwise chests stays null and the
    // function ends below.
    const core::List* chests = file ? whole.List(*file, "chest_infos_list") : nullptr;
    if (chests == nullptr) {
        return;
    }
    whole.OnlyKeys(*file, {"chest_infos_list"});
    for (size_t i = 0; i < chests->Count(); ++i) {
        EntryChecker check = context.Checker("chests.json", "chest at index " + std::to_string(i));
        const core::Table* t = check.TableOf((*chests)[i], "the entry");
        if (t == nullptr) {
            continue;
        }
        check.OnlyKeys(*t, kChestKeys);
        // The client counts the types and takes them to be 1 to that count.
        if (const auto type = check.Int(*t, "type")) {
            // The index served as the label while the type was unknown; from here on failures name
            // the chest by its type.
            check.Rename("chest type " + std::to_string(*type));
            if (*type != static_cast<int32_t>(i + 1)) {
                check.Fail("chest types must be numbered 1, 2, ... in order");
            }
        }
        check.Int(*t, "open_time", Need::Required, 0);
        CheckCurrency(check, *t, Need::Optional);
        check.Int(*t, "cost", Need::Optional, 0);
        CheckColor(check, *t);
        CheckChestContents(context, check, *t);
    }
}

// Handles the two offer lists independently, so a fault in the gold offers does not keep the chest
// packs from being checked.
void CheckShop(ValidationContext& context) {
    EntryChecker whole = context.Checker("shop.json", "");
    const core::Table* shop = whole.TableOf(context.content.shop, "the file");
    if (shop == nullptr) {
        return;
    }
    whole.OnlyKeys(*shop, {"soft", "pack"});
    if (const core::List* soft = whole.List(*shop, "soft")) {
        for (size_t i = 0; i < soft->Count(); ++i) {
            EntryChecker check = context.Checker("shop.json", "gold offer " + std::to_string(i));
            if (const core::Table* t = check.TableOf((*soft)[i], "the offer")) {
                check.OnlyKeys(*t, {"soft", "hard", "display_promo"});
                // Both amounts start at 1, so an offer that gives nothing or costs nothing is
                // refused.
                check.Int(*t, "soft", Need::Required, 1);
                check.Int(*t, "hard", Need::Required, 1);
                check.Bool(*t, "display_promo", Need::Optional);
            }
        }
    }
    if (const core::List* packs = whole.List(*shop, "pack")) {
        for (size_t i = 0; i < packs->Count(); ++i) {
            EntryChecker check = context.Checker("shop.json", "chest pack " + std::to_string(i));
            if (const core::Table* t = check.TableOf((*packs)[i], "the offer")) {
                // A pack carries the same keys as a chest and goes through the same content
                // checks, but its type must be one that already exists, and it needs a currency
                // and a cost of at least 1. In chests.json those two are optional.
                check.OnlyKeys(*t, kChestKeys);
                CheckChestType(context, check, *t);
                CheckCurrency(check, *t, Need::Required);
                check.Int(*t, "cost", Need::Required, 1);
                CheckColor(check, *t);
                CheckChestContents(context, check, *t);
            }
        }
    }
}

namespace {

// The starting collection: each card once, known, within its top tier and of the lowest
// league; the ids it holds.
std::set<int32_t> CheckStarterCollection(ValidationContext& context, EntryChecker& whole,
                                         const core::Table& starter) {
    // Collects every readable id, even of cards that fail a check below, so the deck checks do not
    // also report such a card as not owned.
    std::set<int32_t> owned;
    // A new account stands in the lowest league (the largest id): the cards it starts with
    // must be unlocked there, so they belong to that league.
    const int32_t lowestLeague = context.leagueIds.empty() ? 0 : *context.leagueIds.rbegin();
    // An empty set of league ids gives 0 above, which switches the league test off. CheckLeagues
    // asks for ids from 1, so 0 cannot stand for a real league.
    if (const core::List* collection = whole.List(starter, "collection")) {
        for (size_t i = 0; i < collection->Count(); ++i) {
            EntryChecker check = context.Checker("starter.json", "card " + std::to_string(i));
            const core::Table* t = check.TableOf((*collection)[i], "the card");
            if (t == nullptr) {
                continue;
            }
            check.OnlyKeys(*t, {"id_entity", "tier", "quantity"});
            const auto id = check.Int(*t, "id_entity");
            const auto tier = check.Int(*t, "tier", Need::Required, 1);
            check.Int(*t, "quantity", Need::Required, 0);
            // Without an id there is nothing to look up, but tier and quantity have been read by
            // then, so their own faults are still found.
            if (!id) {
                continue;
            }
            check.Rename("card " + std::to_string(*id));
            const auto maxTier = context.entityMaxTier.find(*id);
            if (maxTier == context.entityMaxTier.end()) {
                check.Fail("is no hero nor item");
            } else if (tier && *tier > maxTier->second) {
                check.Fail("tier " + std::to_string(*tier) + " is above the card's top tier");
            }
            if (!owned.insert(*id).second) {
                check.Fail("is listed twice");
            }
            // A card with no entry in entityLeague is passed over, as its league is not known.
            if (const auto league = context.entityLeague.find(*id);
                lowestLeague != 0 && league != context.entityLeague.end() &&
                league->second != lowestLeague) {
                check.Fail("is a card of league " + std::to_string(league->second) +
                           ", not of the lowest league " + std::to_string(lowestLeague) +
                           " where a new account starts");
            }
        }
    }
    return owned;
}

// A deck's four slots, each once, each holding a card of its kind from the starting collection
// (an item slot may be empty).
void CheckStarterSlots(ValidationContext& context, EntryChecker& whole, const core::Table& starter,
                       const std::set<int32_t>& owned, const char* list, const char* slotKey,
                       const char* idKey, const std::set<int32_t>& kind, bool emptyAllowed) {
    // One function serves both decks; the list name and the two keys are passed in because the
    // hero deck writes "slot" and "id_hero" where the item deck writes "id_slot" and "id_item".
    const core::List* slots = whole.List(starter, list);
    if (slots == nullptr) {
        return;
    }
    std::set<int32_t> numbers;
    for (size_t i = 0; i < slots->Count(); ++i) {
        EntryChecker check =
            context.Checker("starter.json", std::string(list) + " entry " + std::to_string(i));
        const core::Table* t = check.TableOf((*slots)[i], "the slot");
        if (t == nullptr) {
            continue;
        }
        const auto slot = check.Int(*t, slotKey, Need::Required, 1, 4);
        // The slot number is recorded before the card is looked at, so an empty or wrong card
        // still fills its slot in the count at the end.
        if (slot && !numbers.insert(*slot).second) {
            check.Fail("slot " + std::to_string(*slot) + " is listed twice");
        }
        const auto id = check.Int(*t, idKey, Need::Required, 0);
        // An id of 0 marks an empty slot. With emptyAllowed false it goes on to the lookup like
        // any other id.
        if (!id || (*id == 0 && emptyAllowed)) {
            continue;
        }
        // Both tests are needed: kind keeps an item out of the hero deck, owned keeps out a hero
        // that the account does not start with.
        if (!kind.count(*id) || !owned.count(*id)) {
            check.Fail(std::string("\"") + idKey + "\" " + std::to_string(*id) +
                       " is not a card of that kind in the starting collection");
        }
    }
    // The set drops repeats, so its size counts distinct slots: 1, 2, 3, 3 gives three and fails
    // although the list has four entries.
    if (numbers.size() != 4) {
        whole.Fail(std::string("\"") + list + "\" needs the slots 1 to 4");
    }
}

// The chests a new account starts with, each in its own slot of the home map (1 to 4).
void CheckStarterChests(ValidationContext& context, EntryChecker& whole,
                        const core::Table& starter) {
    // The list may be absent or empty, and unlike a deck it need not fill all four slots: chests
    // in slots 1 and 3 pass.
    if (const core::List* chests = whole.List(starter, "chests", Need::Optional)) {
        std::set<int32_t> slots;
        for (size_t i = 0; i < chests->Count(); ++i) {
            EntryChecker check = context.Checker("starter.json", "chest " + std::to_string(i));
            const core::Table* t = check.TableOf((*chests)[i], "the chest");
            if (t == nullptr) {
                continue;
            }
            check.OnlyKeys(*t, {"chest_type", "slot"});
            const auto type = check.Int(*t, "chest_type");
            const auto slot = check.Int(*t, "slot", Need::Required, 1, 4);
            if (type && !context.chestTypes.count(*type)) {
                check.Fail("chest type " + std::to_string(*type) + " is not in chests.json");
            }
            if (slot && !slots.insert(*slot).second) {
                check.Fail("slot " + std::to_string(*slot) + " is listed twice");
            }
        }
    }
}

// Each item slot's cost category is its item's cost.
void CheckStarterItemCosts(ValidationContext& context, EntryChecker& whole,
                           const core::Table& starter) {
    // CheckStarterSlots reads the same list, so an absent deck is left to it, as are entries that
    // are no tables.
    if (const core::List* items = whole.List(starter, "item_deck", Need::Optional)) {
        for (size_t i = 0; i < items->Count(); ++i) {
            if (!(*items)[i].IsTable()) {
                continue;
            }
            EntryChecker check =
                context.Checker("starter.json", "item_deck entry " + std::to_string(i));
            const core::Table& t = *(*items)[i].AsTable();
            const auto category = check.Int(t, "cost_category", Need::Required, 1);
            const core::Value& item = t.Get("id_item");
            // The id is read as a plain value because the slot check already examines "id_item";
            // here it only has to be fit for the cast and the lookup.
            if (category && IsInt32(item)) {
                const auto cost = context.itemCosts.find(static_cast<int32_t>(item.ToDouble()));
                // Ids without a known cost are skipped. An item of cost 3 in a slot of category 2
                // fails, and the message gives both numbers.
                if (cost != context.itemCosts.end() && cost->second != *category) {
                    check.Fail("the item's cost category is " + std::to_string(cost->second) +
                               ", the slot's " + std::to_string(*category));
                }
            }
        }
    }
}

}  // namespace

// The collection has to be checked first, because both deck checks need the set of ids it returns.
// The other steps pass nothing on to each other, and a failure in one does not stop the next.
void CheckStarter(ValidationContext& context) {
    EntryChecker whole = context.Checker("starter.json", "");
    const core::Table* starter = whole.TableOf(context.content.starter, "the file");
    if (starter == nullptr) {
        return;
    }
    whole.OnlyKeys(*starter, {"soft_currency", "hard_currency", "collection", "hero_deck",
                              "item_deck", "chests"});
    whole.Int(*starter, "soft_currency", Need::Required, 0);
    whole.Int(*starter, "hard_currency", Need::Required, 0);
    const std::set<int32_t> owned = CheckStarterCollection(context, whole, *starter);
    CheckStarterChests(context, whole, *starter);
    CheckStarterSlots(context, whole, *starter, owned, "hero_deck", "slot", "id_hero",
                      context.heroIds, false);
    CheckStarterSlots(context, whole, *starter, owned, "item_deck", "id_slot", "id_item",
                      context.itemIds, true);
    CheckStarterItemCosts(context, whole, *starter);
}

}  // namespace content
