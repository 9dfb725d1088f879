// Checks of player_spells.json and daily_quests.json.
#include <set>
#include <string>

#include "content/ValidationContext.h"

namespace content {

namespace {

using Need = EntryChecker::Need;

// The spell shop sizes its lists by the catalogue and takes a spell's client id as its place
// in them: the client ids must number the entries 0, 1, ... in order.
constexpr int32_t kMaxPlayerSpells = 64;

}  // namespace

// The list is built on the first call and shared by later ones, so the reference stays valid.
// CheckDailyQuests spells out "play_hero" and "win_hero" itself: a new type that needs a hero must
// be added there as well as here.
const std::vector<std::string>& DailyQuestTypes() {
    static const std::vector<std::string> types = {"play_games", "win_games", "destroy_buildings",
                                                   "play_hero", "win_hero"};
    return types;
}

// Needs spellIds, heroIds and itemIds of the context filled beforehand; with empty sets, a clash
// with a hero spell or a card would go unseen.
void CheckPlayerSpells(ValidationContext& context) {
    EntryChecker whole = context.Checker("player_spells.json", "");
    if (!context.content.player_spells.IsList()) {
        whole.Fail("the file must be a list of player spells");
        return;
    }
    const core::List& spells = *context.content.player_spells.AsList();
    // A list that is too long is reported once and its entries are still checked; 64 spells pass
    // and 65 do not.
    if (spells.Count() > static_cast<size_t>(kMaxPlayerSpells)) {
        whole.Fail("holds more than " + std::to_string(kMaxPlayerSpells) + " spells");
    }
    std::set<int32_t> ids;
    for (size_t i = 0; i < spells.Count(); ++i) {
        EntryChecker check =
            context.Checker("player_spells.json", EntryLabel("player spell", spells[i], i));
        const core::Table* t = check.TableOf(spells[i], "the entry");
        if (t == nullptr) {
            continue;
        }
        check.OnlyKeys(*t, {"id", "client_id", "cost", "name", "description", "description_short"});
        if (const auto id = check.Int(*t, "id", Need::Required, 1); id) {
            // The set remembers the ids seen so far, so the second and later uses are the ones
            // reported, not the first. An id can draw this problem and the next one together.
            if (!ids.insert(*id).second) {
                check.Fail("the id " + std::to_string(*id) + " is used twice");
            }
            if (context.spellIds.count(*id) || context.heroIds.count(*id) ||
                context.itemIds.count(*id)) {
                check.Fail("the id " + std::to_string(*id) + " is a hero spell's or a card's");
            }
        }
        // The client id is compared with the entry's place in the list, so the third entry must
        // have 2. An entry that is no table still takes up its place: the one after it is not
        // expected to close the gap.
        if (const auto client = check.Int(*t, "client_id", Need::Required, 0);
            client && *client != static_cast<int32_t>(i)) {
            check.Fail("client ids must number the spells 0, 1, ... in order");
        }
        check.Int(*t, "cost", Need::Required, 1);
        check.Text(*t, "name");
        check.Text(*t, "description");
        check.Text(*t, "description_short");
    }
}

// Needs heroIds and chestTypes of the context filled beforehand, as hero and chest references are
// looked up in them.
void CheckDailyQuests(ValidationContext& context) {
    EntryChecker whole = context.Checker("daily_quests.json", "");
    if (!context.content.daily_quests.IsList()) {
        whole.Fail("the file must be a list of quests");
        return;
    }
    const core::List& quests = *context.content.daily_quests.AsList();
    // A player holds up to DAILY_QUEST_MAX_COUNT quests, all different, and a reset draws one
    // he does not hold: the catalogue needs one more than that.
    const core::Value& defines = context.content.defines;
    const core::Value max =
        defines.IsTable() ? defines.AsTable()->Get("DAILY_QUEST_MAX_COUNT") : core::Value();
    // When the define is missing or its value is no 32-bit integer, the count is simply not
    // checked here.
    if (max.IsTable() && IsInt32(max.AsTable()->Get("value"))) {
        const auto held = static_cast<int64_t>(max.AsTable()->Get("value").ToDouble());
        // Equality fails too: with a maximum of 3, three quests could all be held at once, so at
        // least four are needed. Both sides are signed 64-bit, so a negative define does not turn
        // into a huge unsigned number.
        if (static_cast<int64_t>(quests.Count()) <= held) {
            whole.Fail("needs more quests than DAILY_QUEST_MAX_COUNT (" + std::to_string(held) +
                       "), so that a reset has one to draw");
        }
    }
    std::set<int32_t> ids;
    for (size_t i = 0; i < quests.Count(); ++i) {
        EntryChecker check =
            context.Checker("daily_quests.json", EntryLabel("quest", quests[i], i));
        const core::Table* t = check.TableOf(quests[i], "the entry");
        if (t == nullptr) {
            continue;
        }
        check.OnlyKeys(*t, {"id", "type", "hero_id", "goal_value", "gold_reward",
                            "chest_type_reward", "image", "name", "description"});
        if (const auto id = check.Int(*t, "id", Need::Required, 1); id && !ids.insert(*id).second) {
            check.Fail("the id " + std::to_string(*id) + " is used twice");
        }
        const auto type = check.Text(*t, "type");
        // A missing or unknown type counts as no hero quest. The hero id is then optional, and one
        // that is given is reported as out of place.
        const bool heroQuest = type && (*type == "play_hero" || *type == "win_hero");
        if (type) {
            bool known = false;
            for (const std::string& name : DailyQuestTypes()) {
                known = known || name == *type;
            }
            if (!known) {
                check.Fail("unknown quest type \"" + *type + "\"");
            }
        }
        const auto hero = check.Int(*t, "hero_id", heroQuest ? Need::Required : Need::Optional);
        // A misplaced hero id is reported only as that; whether the hero exists is asked just for
        // the hero quests.
        if (hero && !heroQuest) {
            check.Fail("\"hero_id\" belongs only to the hero quests");
        } else if (hero && !context.heroIds.count(*hero)) {
            check.Fail("hero " + std::to_string(*hero) + " is not in heroes.json");
        }
        check.Int(*t, "goal_value", Need::Required, 1, 1000);
        check.Int(*t, "gold_reward", Need::Required, 0, 100000);
        // The reward may be left out; only a chest type that was read is looked up among the known
        // ones.
        if (const auto chest = check.Int(*t, "chest_type_reward", Need::Optional, 1);
            chest && !context.chestTypes.count(*chest)) {
            check.Fail("chest type " + std::to_string(*chest) + " is not in chests.json");
        }
        check.Text(*t, "image");
        check.Text(*t, "name");
        check.Text(*t, "description");
    }
}

}  // namespace content
