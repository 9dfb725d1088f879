// "DataLoader_getAllData": everything the client loads before its first screen, in one reply.

#include "server/commands/DataLoaderCommands.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <optional>
#include <stdexcept>

#include "content/StartupSections.h"
#include "content/WireForm.h"
#include "core/Log.h"
#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/gateway/WireForms.h"
#include "server/http/ImageVersionsSection.h"
#include "server/storage/ProgressStore.h"

namespace server {

namespace {

using core::Value;

// The sections every reply carries, in the order the client hands them over (it follows its
// own order whatever the table's).
constexpr const char* kSharedBefore[] = {
    "heroes", "spells", "items", "team_system_data", "shop", "assets_bundles", "localizations"};

// The sections must hold a table: the pointer is used without a check. The reference points into
// the content, so it is good only while the content lives.
const core::Table& Shared(const StartupContent& content) {
    return *content.sections.AsTable();
}

// The defines with the serving server's adjustments, in the {"type", "value"} form.
Value Defines(const StartupContent& content) {
    // Without a table of defines the reply carries an empty section, and the adjusting callback is
    // not run.
    const Value& shared = Shared(content).Get("gddefines");
    Value section = Value::Table();
    if (!shared.IsTable()) {
        return section;
    }
    // A bare KEY -> value copy for the callback, which knows nothing of the {"type", "value"}
    // wrapping. The wrapped entries stay in the section meanwhile.
    core::Table values;
    for (const auto& [key, entry] : *shared.AsTable()) {
        section.AsTable()->Set(key, entry);
        if (entry.IsTable()) {
            values.Set(key, entry.AsTable()->Get("value"));
        }
    }
    if (!content.adjustDefines) {
        return section;
    }
    content.adjustDefines(values);
    // Merges the callback's result back. Only keys still present in the values are visited, so a
    // key the callback removes keeps its content entry in the reply, while a key it adds gets a
    // new one.
    for (const auto& [key, value] : values) {
        const Value& old = section.AsTable()->Get(key);
        // An unchanged value keeps its original entry and so the type name the content gave it,
        // which may differ from the one worked out below.
        if (old.IsTable() && core::DeepEquals(old.AsTable()->Get("value"), value)) {
            continue;
        }
        // Integers are tested before numbers in general, so 5 becomes "number" and 2.5 "float".
        // Whatever matches no test, null included, is an "object".
        const char* type = value.IsText()      ? "string"
                           : value.IsBool()    ? "bool"
                           : value.IsInteger() ? "number"
                           : value.IsNumber()  ? "float"
                           : value.IsList()    ? "array"
                                               : "object";
        // The whole entry is replaced rather than edited, because the old one comes from the
        // content that other replies read too.
        section.AsTable()->Set(key, Value::Table({{"type", type}, {"value", value}}));
    }
    return section;
}

// The first entry of the wanted type decides. A type that is not listed throws, but a listed type
// whose "open_time" is not a 32-bit integer counts as 0 seconds.
int32_t ChestOpenTime(const StartupContent& content, int32_t chestType) {
    const Value& infos = Shared(content).Get("chest_infos");
    const Value list = infos.IsTable() ? infos.AsTable()->Get("chest_infos_list") : Value();
    if (list.IsList()) {
        for (const Value& entry : *list.AsList()) {
            if (entry.IsTable() && entry.AsTable()->Get("type") == Value(chestType)) {
                const Value& time = entry.AsTable()->Get("open_time");
                return time.kind() == core::ValueKind::Int32 ? time.AsInt32() : 0;
            }
        }
    }
    throw std::runtime_error("startup: the starter chest type " + std::to_string(chestType) +
                             " is not in the chest types");
}

// Strict on purpose: a missing key or another kind of number throws instead of becoming 0, so a
// bad starter entry cannot quietly give slot 0 or card 0.
int32_t IntOf(const core::Table& entry, const char* key) {
    const Value& v = entry.Get(key);
    if (v.kind() != core::ValueKind::Int32) {
        throw std::runtime_error(std::string("startup: starter entry without an integer \"") + key +
                                 "\"");
    }
    return v.AsInt32();
}

// Calls each for the table entries of one starter list, in list order. A missing list means
// nothing to give and other entries are skipped; neither is an error.
template <class Each>
void ForEachStarter(const StartupContent& content, const char* key, Each each) {
    const Value list = content.starter.IsTable() ? content.starter.AsTable()->Get(key) : Value();
    if (!list.IsList()) {
        return;
    }
    for (const Value& entry : *list.AsList()) {
        if (entry.IsTable()) {
            each(*entry.AsTable());
        }
    }
}

// The state an account starts with, given once, at its first download.
void GiveStartingState(CommandContext& c, const StartupContent& content) {
    ProgressStore progress(c.store().database());
    const int32_t player = c.playerId();
    // This check together with the Start call at the end is what makes the gift happen once per
    // account.
    if (progress.Started(player)) {
        return;
    }
    // Accounts made by the server's own helper already hold the starter cards.
    if (c.store().collection().List(player).empty()) {
        for (const auto& card : c.rules().starterCards) {
            c.store().collection().Grant(player, card.entityId, card.quantity);
        }
    }
    startup::GiveStarterDeck(c.store(), content, player);
    ForEachStarter(content, "chests", [&](const core::Table& e) {
        ChestRecord chest;
        chest.chestType = IntOf(e, "chest_type");
        chest.slot = IntOf(e, "slot");
        // The countdown is copied into the chest's record, and Chests later counts against that
        // copy instead of looking the type up in the content again.
        chest.openTime = ChestOpenTime(content, chest.chestType);
        // The starter chests are the ones the tutorial teaches to open.
        chest.tutorialSpecial = true;
        progress.GrantChest(player, chest, c.now());
    });
    // Comes last: an exception from a bad starter entry or chest type leaves before this line, so
    // the account is not marked as started without its full state.
    progress.Start(player, c.now());
}

Reply GetAllData(CommandContext& c, const StartupContent* content) {
    if (!content) {
        return Reply::Plain(
            DataTable({{"success", false}, {"error", "the server has no game content"}}));
    }
    // Has to run before the account's sections are read below, so that the very first reply
    // already shows the starter cards, deck and chests.
    GiveStartingState(c, *content);
    Storage& store = c.store();
    const int32_t player = c.playerId();
    // Membership earns the first-team reward for good, even after leaving the team (a member
    // who joined before the reward existed is paid here).
    if (store.teams().MemberOfPlayer(player)) {
        ProgressStore(store.database())
            .ObtainFirstTeamReward(store.players(), player, c.rules().firstTeamGems, c.now());
    }
    // The reward above may just have changed the player's gems, so the row is read again. The
    // context's own record serves only when no row is found.
    const std::optional<PlayerRecord> fresh = store.players().Find(player);

    const core::Table& shared = Shared(*content);
    auto data = core::Table::Make();
    // Built anew for each reply, unlike the shared sections, because the adjusting callback may
    // give other values each time.
    data->Set("gddefines", Defines(*content));
    // With no picture list the key is left out altogether instead of being sent as null.
    if (!content->imageVersions.IsNull()) {
        data->Set("image_versions", content->imageVersions);
    }
    data->Set("player_rewards", startup::PlayerRewards(store, player));
    data->Set("player",
              wire::PlayerSection(store, c.rules(), fresh ? *fresh : c.player(), c.now()));
    for (const char* key : kSharedBefore) {
        data->Set(key, shared.Get(key));
    }
    data->Set("entity_collection", startup::EntityCollection(store, player));
    data->Set("entity_deck", startup::EntityDeck(store, player));
    data->Set("chest_infos", shared.Get("chest_infos"));
    data->Set("chests", startup::Chests(store, player, c.now()));
    data->Set("tutorial", startup::Tutorial(store, player));
    data->Set("leagues", shared.Get("leagues"));
    data->Set("league_time", startup::LeagueTime(c.now()));
    data->Set("player_spells", shared.Get("player_spells"));
    return Reply::Plain(DataTable({{"success", true}, {"data", Value(data)}}));
}

}  // namespace

// Fills only what comes from the content. The picture versions stay null and the callback stays
// empty, which GetAllData and Defines both accept.
std::shared_ptr<StartupContent> StartupContent::FromContent(const content::GameContent& game) {
    auto startup = std::make_shared<StartupContent>();
    startup->sections = content::StartupSections(game);
    startup->starter = content::ToWire(game.starter);
    startup->dailyQuests = content::ToWire(game.daily_quests);
    startup->news = content::ToWire(game.news);
    return startup;
}

std::shared_ptr<StartupContent> StartupContent::Load(const std::string& contentDir,
                                                     const std::string& staticDir) {
    return Load(content::LoadContent(contentDir), staticDir);
}

std::shared_ptr<StartupContent> StartupContent::Load(const content::GameContent& game,
                                                     const std::string& staticDir) {
    // The pictures are listed on a thread of their own while the sections are built.
    std::future<Value> pictures;
    if (!staticDir.empty()) {
        // The async policy is needed for the listing to start at once; the default one may put it
        // off until get(). The folder name is captured by reference, which holds even if building
        // the sections throws, since the destructor of such a future waits for its thread.
        pictures = std::async(std::launch::async, [&staticDir] {
            return ImageVersionsSection((std::filesystem::path(staticDir) / "pictures").string());
        });
    }
    auto startup = FromContent(game);
    // The future is valid only when a folder was named, and get() may not be called on an empty
    // one. It waits for the listing and rethrows its exception here, which then fails the whole
    // load.
    if (pictures.valid()) {
        startup->imageVersions = pictures.get();
    }
    return startup;
}

void RegisterDataLoaderCommands(Gateway& gateway) {
    RegisterDataLoaderCommands(gateway, nullptr);
}

void RegisterDataLoaderCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content) {
    // The handler keeps its own shared pointer, so the content lives as long as the registered
    // command does, and GetAllData can work with the plain pointer.
    gateway.Register(
        "DataLoader", "getAllData",
        [content](CommandContext& c) { return GetAllData(c, content.get()); },
        CommandSpec{ReplyForm::Plain, true});
    RegisterMainMenuCommand(gateway, content);
}

namespace startup {

Value PlayerRewards(Storage& storage, int32_t playerId) {
    Value list = Value::List();
    for (const std::string& reward : ProgressStore(storage.database()).Rewards(playerId)) {
        list.AsList()->Add(reward);
    }
    return list;
}

// Each card is sent with a "used_count" of 0, whatever its record holds. "isNew" is present only
// for a card not yet seen; there is no false form of it.
Value EntityCollection(Storage& storage, int32_t playerId) {
    Value list = Value::List();
    for (const CardRecord& card : storage.collection().List(playerId)) {
        Value entry = Value::Table({{"id_entity", card.entityId},
                                    {"tier", card.tier},
                                    {"quantity", card.quantity},
                                    {"used_count", 0}});
        if (!card.seen) {
            entry.AsTable()->Set("isNew", true);
        }
        list.AsList()->Add(entry);
    }
    return list;
}

// Writes both halves of the deck. The two starter lists name their keys differently ("slot" and
// "id_hero" against "id_slot" and "id_item"), and a hero slot has no cost category, so 0 is stored
// for it.
void GiveStarterDeck(Storage& storage, const StartupContent& content, int32_t playerId) {
    ProgressStore progress(storage.database());
    ForEachStarter(content, "hero_deck", [&](const core::Table& e) {
        progress.SetDeckSlot(playerId,
                             DeckSlotRecord{true, IntOf(e, "slot"), IntOf(e, "id_hero"), 0});
    });
    ForEachStarter(content, "item_deck", [&](const core::Table& e) {
        progress.SetDeckSlot(playerId,
                             DeckSlotRecord{false, IntOf(e, "id_slot"), IntOf(e, "id_item"),
                                            IntOf(e, "cost_category")});
    });
}

// Splits the one stored deck by its hero flag into the two lists the client reads. A list without
// slots is sent empty, not left out.
Value EntityDeck(Storage& storage, int32_t playerId) {
    Value heroes = Value::List();
    Value items = Value::List();
    for (const DeckSlotRecord& slot : ProgressStore(storage.database()).Deck(playerId)) {
        if (slot.hero) {
            heroes.AsList()->Add(Value::Table({{"slot", slot.slot}, {"id_hero", slot.entityId}}));
        } else {
            items.AsList()->Add(Value::Table({{"id_slot", slot.slot},
                                              {"id_item", slot.entityId},
                                              {"cost_category", slot.costCategory}}));
        }
    }
    return Value::Table({{"hero_deck", heroes}, {"item_deck", items}});
}

Value Chests(Storage& storage, int32_t playerId, int32_t now) {
    Value list = Value::List();
    for (const ChestRecord& chest : ProgressStore(storage.database()).Chests(playerId)) {
        // A start time of 0 means the countdown has not begun, so all of it remains. Otherwise the
        // elapsed time is held between 0 and the open time: started at 1000 with 3600 to wait, a
        // chest at 1600 has 600 elapsed and 3000 remaining, and at 9000 it has 3600 and 0. The
        // subtraction is done in 64 bits so that it cannot overflow.
        const int64_t elapsed =
            chest.startTime > 0
                ? std::clamp<int64_t>(int64_t{now} - chest.startTime, 0, chest.openTime)
                : 0;
        list.AsList()->Add(
            Value::Table({{"id", chest.id},
                          {"chest_type", chest.chestType},
                          {"slot", chest.slot},
                          {"state", chest.state},
                          {"start_time", chest.startTime},
                          {"open_time", chest.openTime},
                          {"elapsed_time", static_cast<int32_t>(elapsed)},
                          {"remaining_time", static_cast<int32_t>(chest.openTime - elapsed)}}));
        // Set on the entry just added, hence the last index. The key is absent for ordinary
        // chests.
        if (chest.tutorialSpecial) {
            list.AsList()
                ->At(list.AsList()->Count() - 1)
                .AsTable()
                ->Set("tutorial_special_chest", true);
        }
    }
    return Value::Table({{"chest_list", list}});
}

// An account without a tutorial row is answered with the defaults of TutorialRecord.
Value Tutorial(Storage& storage, int32_t playerId) {
    const TutorialRecord tutorial =
        ProgressStore(storage.database()).Tutorial(playerId).value_or(TutorialRecord{});
    return Value::Table({{"mode", tutorial.mode}, {"current_step", tutorial.step}});
}

Value LeagueTime(int32_t now) {
    using namespace std::chrono;
    const sys_days today = floor<days>(sys_seconds(seconds(now)));
    const year_month_day date(today);
    // Adding a month to a year_month carries into the year, so December leads to January of the
    // next one. For example 1700000000, in November 2023, gives an end of 1701388800, midnight UTC
    // on 1 December.
    const year_month next = year_month(date.year(), date.month()) + months(1);
    const sys_seconds end = sys_days(next / 1);
    const int64_t endSeconds = end.time_since_epoch().count();
    // The end is capped at the largest 32-bit value, which matters from January 2038, when the
    // next month begins beyond that range.
    const int32_t endOfSeason =
        static_cast<int32_t>(std::min<int64_t>(endSeconds, std::numeric_limits<int32_t>::max()));
    return Value::List({Value::Table({{"end", endOfSeason}}), now});
}

int32_t ChestOpenSeconds(const StartupContent& content, int32_t chestType) {
    return ChestOpenTime(content, chestType);
}

}  // namespace startup

}  // namespace server
