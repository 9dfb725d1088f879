// "DataLoader_getMainMenuDatas": the home screen's own data, read from the account's stored state
// each time the lobby starts (and after a new chest reached its slot).

#include <chrono>
#include <limits>

#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/commands/DailyQuests.h"
#include "server/commands/DataLoaderCommands.h"
#include "server/gateway/WireForms.h"
#include "server/storage/EconomyStore.h"
#include "server/storage/LobbyStore.h"

namespace server {

namespace {

using core::Value;

// The league the score reaches: the last of the content's leagues whose "elo_in" it reaches
// (the list is in rising order), or 0 without leagues.
int32_t LeagueOf(const Value& leagues, int32_t score) {
    int32_t league = 0;
    if (!leagues.IsList()) {
        return league;
    }
    for (const Value& entry : *leagues.AsList()) {
        if (!entry.IsTable()) {
            continue;
        }
        const Value& id = entry.AsTable()->Get("id");
        const Value& floor = entry.AsTable()->Get("elo_in");
        if (id.kind() == core::ValueKind::Int32 && floor.kind() == core::ValueKind::Int32 &&
            score >= floor.AsInt32()) {
            league = id.AsInt32();
        }
    }
    return league;
}

Value HeroCollection(CommandContext& c) {
    LobbyStore lobby(c.store().database());
    Value list = Value::List();
    for (const CardRecord& card : c.store().collection().List(c.playerId())) {
        const EntityRule* entity = c.rules().Entity(card.entityId);
        if (!entity || !entity->hero) {
            continue;
        }
        const HeroStatsRecord stats =
            lobby.HeroStatsOf(c.playerId(), card.entityId).value_or(HeroStatsRecord{});
        list.AsList()->Add(Value::Table({{"id_hero", card.entityId},
                                         {"unlocked_skills", card.unlockedSkills},
                                         {"distance", stats.distance},
                                         {"tower_hit", stats.towerHit}}));
    }
    return list;
}

Reply MainMenuDatas(CommandContext& c, const StartupContent* content) {
    const core::Table empty;
    const core::Table& shared =
        content && content->sections.IsTable() ? *content->sections.AsTable() : empty;
    const int32_t now = c.now();
    const PlayerRecord& me = c.player();
    const TimedChestsRecord timed = LobbyStore(c.store().database()).TimedChests(me.id, now);

    // In the order the home screen hands them over.
    auto reply = DataTable({{"success", true}});
    // The home screen's ranking shows the three best teams.
    Value topTeams = Value::List();
    for (const TeamRecord& team : c.store().teams().Top(3)) {
        topTeams.AsList()->Add(wire::Team(team));
    }
    // The content's news, the same for every account; the client shows those visible at "time".
    const Value news = content && content->news.IsList() ? content->news : Value::List();
    reply->Set("welcome", Value::Table({{"news", news}, {"time", now}, {"top_teams", topTeams}}));
    reply->Set("league_player", Value::Table({{"league", LeagueOf(shared.Get("leagues"), me.score)},
                                              {"points", me.score}}));
    reply->Set("league_process", Value::Table({{"moved", false}}));
    reply->Set("chest_infos", shared.Get("chest_infos"));
    reply->Set("chests", startup::Chests(c.store(), me.id, now));
    reply->Set("shop", shared.Get("shop"));
    reply->Set("hero_collection", HeroCollection(c));
    reply->Set("daily_quest", content ? quests::MenuSection(c.store(), *content, me.id, now)
                                      : Value::Table({{"daily_quests", Value::List()},
                                                      {"new_quest_id", 0},
                                                      {"can_reset", false},
                                                      {"next", quests::SecondsToNextDay(now)}}));
    reply->Set("player_destruction_chest",
               Value::Table({{"destruction_count", timed.destructionCount},
                             {"reference_available_time", timed.destructionReference},
                             {"server_time", now}}));
    reply->Set("player_scheduled_chest",
               Value::Table(
                   {{"reference_available_time", timed.scheduledReference}, {"server_time", now}}));
    // The home map's farm, which the lobby loads once the other sections are in.
    reply->Set("farm", FarmRecord(c));
    // How many of each player spell the account holds, for the spell shop's counters.
    Value spells = Value::List();
    for (const auto& [id, count] : EconomyStore(c.store().database()).Spells(me.id)) {
        spells.AsList()->Add(Value::Table({{"id", id}, {"count", count}}));
    }
    reply->Set("player_spells_count", spells);
    return Reply::Plain(reply);
}

}  // namespace

void RegisterMainMenuCommand(Gateway& gateway, std::shared_ptr<const StartupContent> content) {
    gateway.Register(
        "DataLoader", "getMainMenuDatas",
        [content](CommandContext& c) { return MainMenuDatas(c, content.get()); },
        CommandSpec{ReplyForm::Plain, true});
}

}  // namespace server
