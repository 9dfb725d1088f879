// The daily quests: the account's quests day by day, their reset and their progress from
// finished matches.

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>

#include "server/commands/CommandHelpers.h"
#include "server/commands/DailyQuests.h"
#include "server/storage/ProgressStore.h"
#include "server/storage/QuestStore.h"

namespace server {

namespace {

using core::Value;

int32_t IntIn(const core::Table& table, const char* key, int32_t fallback) {
    const Value& v = table.Get(key);
    return v.kind() == core::ValueKind::Int32 ? v.AsInt32() : fallback;
}

std::string TextIn(const core::Table& table, const char* key) {
    const Value& v = table.Get(key);
    return v.IsText() ? v.AsText() : std::string();
}

int32_t Define(const StartupContent& content, const char* key, int32_t fallback) {
    const Value& defines =
        content.sections.IsTable() ? content.sections.AsTable()->Get("gddefines") : Value();
    if (!defines.IsTable() || !defines.AsTable()->Get(key).IsTable()) {
        return fallback;
    }
    return IntIn(*defines.AsTable()->Get(key).AsTable(), "value", fallback);
}

// Whether new accounts start in the tutorial ("TUTORIAL_ENABLED", on unless it says false).
bool TutorialEnabled(const StartupContent& content) {
    const Value& defines =
        content.sections.IsTable() ? content.sections.AsTable()->Get("gddefines") : Value();
    const Value define = defines.IsTable() ? defines.AsTable()->Get("TUTORIAL_ENABLED") : Value();
    const Value value = define.IsTable() ? define.AsTable()->Get("value") : Value();
    return !value.IsBool() || value.AsBool();
}

int32_t MaxQuests(const StartupContent& content) {
    return std::clamp(Define(content, "DAILY_QUEST_MAX_COUNT", 3), 0, 20);
}

// The catalogue's quest of that id, or null.
const core::Table* CatalogueQuest(const StartupContent& content, int32_t questId) {
    if (!content.dailyQuests.IsList()) {
        return nullptr;
    }
    for (const Value& entry : *content.dailyQuests.AsList()) {
        if (entry.IsTable() && IntIn(*entry.AsTable(), "id", 0) == questId) {
            return entry.AsTable().get();
        }
    }
    return nullptr;
}

// A catalogue quest outside `excluded`, drawn from the seed (the same seed draws the same
// quest, so that a day's grant does not depend on when it is computed); none when every quest
// is excluded.
std::optional<int32_t> Draw(const StartupContent& content, const std::set<int32_t>& excluded,
                            uint64_t seed) {
    std::vector<int32_t> candidates;
    if (content.dailyQuests.IsList()) {
        for (const Value& entry : *content.dailyQuests.AsList()) {
            const int32_t id = entry.IsTable() ? IntIn(*entry.AsTable(), "id", 0) : 0;
            if (id > 0 && !excluded.count(id)) {
                candidates.push_back(id);
            }
        }
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    std::mt19937_64 random(seed);
    return candidates[static_cast<size_t>(random() % candidates.size())];
}

uint64_t Seed(int32_t playerId, int32_t day, int32_t salt) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(playerId)) << 32) ^
           (static_cast<uint64_t>(static_cast<uint32_t>(day)) * 0x9E3779B97F4A7C15ull) ^
           static_cast<uint64_t>(static_cast<uint32_t>(salt));
}

std::set<int32_t> Held(const std::vector<DailyQuestRecord>& quests) {
    std::set<int32_t> held;
    for (const DailyQuestRecord& q : quests) {
        held.insert(q.questId);
    }
    return held;
}

// Brings the account's quests up to the current day: one more quest per day passed while it
// holds fewer than the most, the resets of the day given back. Returns the day's record.
DailyQuestDayRecord Roll(Storage& storage, const StartupContent& content, int32_t playerId,
                         int32_t now) {
    QuestStore store(storage.database());
    const int32_t today = quests::DayOf(now);
    const std::optional<DailyQuestDayRecord> last = store.Day(playerId);
    // The quests start after the account's first matches, since its first lobby is the
    // tutorial's; with the tutorial off an account gets them at its first lobby (its menu would
    // otherwise wait for a match with nothing in it), given without an announcement, so that
    // no pop-up covers that lobby: the quest button's badge tells of them.
    bool announce = true;
    if (!last) {
        const auto player = storage.players().Find(playerId);
        if (!player) {
            return DailyQuestDayRecord{today, 0, 0};
        }
        const bool firstMatchesPlayed =
            player->nbGame >= std::max(0, Define(content, "DAILY_QUEST_MIN_GAMES", 1));
        if (!firstMatchesPlayed && TutorialEnabled(content)) {
            return DailyQuestDayRecord{today, 0, 0};
        }
        announce = firstMatchesPlayed;
    }
    // A clock set back keeps the day already granted.
    if (last && last->day >= today) {
        return *last;
    }
    const int32_t max = MaxQuests(content);
    const int64_t passed = last ? int64_t{today} - last->day : max;
    std::vector<DailyQuestRecord> held = store.Quests(playerId);
    DailyQuestDayRecord day{today, 0, last ? last->newQuestId : 0};
    for (int64_t i = 0; i < std::min<int64_t>(passed, max) && held.size() < size_t(max); ++i) {
        const auto quest = Draw(content, Held(held), Seed(playerId, today, int32_t(i)));
        if (!quest) {
            break;
        }
        const int32_t id = store.Give(playerId, *quest, now);
        held.push_back(DailyQuestRecord{id, *quest, 0});
        if (announce) {
            day.newQuestId = id;
        }
    }
    store.SetDay(playerId, day);
    return day;
}

bool HeroQuest(const core::Table& entry) {
    const std::string type = TextIn(entry, "type");
    return type == "play_hero" || type == "win_hero";
}

// A quest as the client's cards read it. The pushed progress leaves out the texts: the client
// keeps those of its list.
core::TablePtr QuestWire(const DailyQuestRecord& quest, const core::Table& entry, bool texts) {
    const bool hero = HeroQuest(entry);
    auto wire = DataTable({{"id", quest.id},
                           {"daily_quest_type", TextIn(entry, "type")},
                           {"gold_reward", IntIn(entry, "gold_reward", 0)},
                           {"daily_quest_progress_value", quest.progress},
                           {"goal_value", IntIn(entry, "goal_value", 1)},
                           {"entity_type", hero ? "hero" : "player"},
                           {"daily_quest_type_params", hero ? IntIn(entry, "hero_id", 0) : 0},
                           {"chest_type_reward", IntIn(entry, "chest_type_reward", 0)}});
    if (texts) {
        wire->Set(Value("name"), Value(TextIn(entry, "name")));
        wire->Set(Value("description"), Value(TextIn(entry, "description")));
        wire->Set(Value("image"), Value(TextIn(entry, "image")));
    }
    return wire;
}

// How far a match takes a quest of this kind.
int32_t Advance(const core::Table& entry, const quests::MatchOutcome& outcome) {
    const std::string type = TextIn(entry, "type");
    const bool withHero = std::find(outcome.heroIds.begin(), outcome.heroIds.end(),
                                    IntIn(entry, "hero_id", 0)) != outcome.heroIds.end();
    if (type == "play_games") {
        return 1;
    }
    if (type == "win_games") {
        return outcome.won ? 1 : 0;
    }
    if (type == "destroy_buildings") {
        return std::clamp(outcome.destroyed, 0, 1000);
    }
    if (type == "play_hero") {
        return withHero ? 1 : 0;
    }
    if (type == "win_hero") {
        return outcome.won && withHero ? 1 : 0;
    }
    return 0;
}

// The unlock time of a chest type, from the content's chest list.
int32_t ChestOpenTime(const StartupContent& content, int32_t type) {
    const Value infos =
        content.sections.IsTable() ? content.sections.AsTable()->Get("chest_infos") : Value();
    const Value list = infos.IsTable() ? infos.AsTable()->Get("chest_infos_list") : Value();
    if (list.IsList()) {
        for (const Value& e : *list.AsList()) {
            if (e.IsTable() && IntIn(*e.AsTable(), "type", 0) == type) {
                return std::max(0, IntIn(*e.AsTable(), "open_time", 0));
            }
        }
    }
    return 0;
}

// Stacks a completed quest's chest on the daily stack; false when the stack is full.
bool StackChest(Storage& storage, const StartupContent& content, int32_t playerId, int32_t type,
                int32_t now) {
    ProgressStore progress(storage.database());
    int32_t stacked = 0;
    for (const ChestRecord& chest : progress.Chests(playerId)) {
        stacked += chest.state == "daily_slot" ? 1 : 0;
    }
    if (stacked >= std::max(0, Define(content, "CHEST_DAILY_NB_STACK_MAX", 3))) {
        return false;
    }
    ChestRecord chest;
    chest.chestType = type;
    chest.state = "daily_slot";
    chest.openTime = ChestOpenTime(content, type);
    progress.GrantChest(playerId, chest, now);
    return true;
}

Reply ResetQuest(CommandContext& c, const StartupContent& content) {
    const int32_t id = c.Id("quest_id");
    QuestStore store(c.store().database());
    DailyQuestDayRecord day = Roll(c.store(), content, c.playerId(), c.now());
    const std::optional<DailyQuestRecord> old = store.Find(c.playerId(), id);
    if (!old) {
        Refuse("Unknown quest: " + std::to_string(id));
    }
    if (day.resetsUsed >= std::max(0, Define(content, "DAILY_QUEST_RESETS_PER_DAY", 1))) {
        Refuse("No quest reset left today");
    }
    std::vector<DailyQuestRecord> held = store.Quests(c.playerId());
    const auto drawn =
        Draw(content, Held(held),
             Seed(c.playerId(), day.day, 1000 + day.resetsUsed) ^ static_cast<uint64_t>(old->id));
    const core::Table* entry = drawn ? CatalogueQuest(content, *drawn) : nullptr;
    if (entry == nullptr) {
        Refuse("No other quest to draw");
    }
    store.Remove(c.playerId(), old->id);
    const DailyQuestRecord quest{store.Give(c.playerId(), *drawn, c.now()), *drawn, 0};
    ++day.resetsUsed;
    // The replaced quest is not announced as a new one.
    if (day.newQuestId == old->id) {
        day.newQuestId = 0;
    }
    store.SetDay(c.playerId(), day);
    return Reply::Plain(
        DataTable({{"success", true}, {"new_quest", Value(QuestWire(quest, *entry, true))}}));
}

}  // namespace

namespace quests {

int32_t DayOf(int32_t now) {
    return now >= 0 ? now / kDaySeconds : -((-int64_t{now} + kDaySeconds - 1) / kDaySeconds);
}

int32_t SecondsToNextDay(int32_t now) {
    return kDaySeconds - (now % kDaySeconds + kDaySeconds) % kDaySeconds;
}

Value MenuSection(Storage& storage, const StartupContent& content, int32_t playerId, int32_t now) {
    DailyQuestDayRecord day = Roll(storage, content, playerId, now);
    QuestStore store(storage.database());
    Value list = Value::List();
    for (const DailyQuestRecord& quest : store.Quests(playerId)) {
        // A quest the catalogue dropped since it was given stays out of the list.
        if (const core::Table* entry = CatalogueQuest(content, quest.questId)) {
            list.AsList()->Add(Value(QuestWire(quest, *entry, true)));
        }
    }
    const bool canReset =
        day.resetsUsed < std::max(0, Define(content, "DAILY_QUEST_RESETS_PER_DAY", 1)) &&
        list.AsList()->Count() > 0;
    const int32_t announced = day.newQuestId;
    if (announced != 0) {
        day.newQuestId = 0;
        store.SetDay(playerId, day);
    }
    return Value::Table({{"daily_quests", list},
                         {"new_quest_id", announced},
                         {"can_reset", canReset},
                         {"next", SecondsToNextDay(now)}});
}

MatchProgress CountMatch(Storage& storage, const StartupContent& content,
                         const MatchOutcome& outcome, int32_t now) {
    QuestStore store(storage.database());
    MatchProgress result;
    // Quests given by this very match (the account's first) start from it, not with it.
    if (!store.Day(outcome.playerId)) {
        Roll(storage, content, outcome.playerId, now);
        return result;
    }
    Roll(storage, content, outcome.playerId, now);
    for (const DailyQuestRecord& held : store.Quests(outcome.playerId)) {
        const core::Table* entry = CatalogueQuest(content, held.questId);
        const int32_t step = entry ? Advance(*entry, outcome) : 0;
        if (step <= 0) {
            continue;
        }
        const int32_t goal = std::max(1, IntIn(*entry, "goal_value", 1));
        DailyQuestRecord quest = held;
        quest.progress =
            static_cast<int32_t>(std::min<int64_t>(int64_t{held.progress} + step, goal));
        if (quest.progress < goal) {
            store.SetProgress(outcome.playerId, quest.id, quest.progress);
            if (result.progress.IsNull()) {
                result.progress = Value::List();
            }
            result.progress.AsList()->Add(Value(QuestWire(quest, *entry, false)));
            continue;
        }
        store.Remove(outcome.playerId, quest.id);
        storage.players().ChangeCurrencies(outcome.playerId,
                                           std::max(0, IntIn(*entry, "gold_reward", 0)), 0);
        core::TablePtr done = QuestWire(quest, *entry, false);
        if (const int32_t chest = IntIn(*entry, "chest_type_reward", 0); chest > 0) {
            done->Set(Value("chest_reward"),
                      Value(StackChest(storage, content, outcome.playerId, chest, now)));
        }
        if (result.success.IsNull()) {
            result.success = Value::List();
        }
        result.success.AsList()->Add(Value(done));
    }
    return result;
}

}  // namespace quests

void RegisterQuestCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content) {
    gateway.Register(
        "DailyQuestGateway", "resetQuest",
        [content](CommandContext& c) {
            if (!content) {
                Refuse("The server has no game content");
            }
            return ResetQuest(c, *content);
        },
        CommandSpec{ReplyForm::Plain, true});
}

}  // namespace server
