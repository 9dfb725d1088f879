// "DataLoader_getMainMenuDatas": the home screen's own data, read from the account's stored state
// each time the lobby starts (and after a new chest reached its slot).

#include <chrono>
#include <limits>

#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/commands/DailyQuests.h"
#include "server/commands/DataLoaderCommands.h"
#include "server/commands/EconomyCommands.h"
#include "server/gateway/WireForms.h"
#include "server/storage/EconomyStore.h"
#include "server/storage/LobbyStore.h"

namespace server {

namespace {

using core::Value;

// The league report's "status" of a move.
constexpr int32_t kLeaguePromoted = 6;
constexpr int32_t kLeagueRelegated = 5;
constexpr int32_t kSeasonChange = 8;

// The season a moment falls in: months since January 1970, UTC. A season ends with its month,
// as the start-up's "league_time" tells the client.
int32_t SeasonOf(int32_t now) {
    using namespace std::chrono;
    const year_month_day date(floor<days>(sys_seconds(seconds(now))));
    return (int32_t(date.year()) - 1970) * 12 + int32_t(unsigned(date.month())) - 1;
}

// The end of a season for the player: the league he ends it in, his place in the ranking and
// that league's reward, granted here with the report (the season told is stored in the same
// command, so a reward is given once). A reward that cannot be granted is left out.
Value SeasonEnd(CommandContext& c, const StartupContent* content, int32_t league, int32_t season) {
    const LeagueRule* rule = c.rules().League(league);
    Value reward;
    if (rule != nullptr && rule->rewards.IsTable()) {
        const core::Table& given = *rule->rewards.AsTable();
        const std::string type = given.Get("type").IsText() ? given.Get("type").AsText() : "";
        const int32_t value = given.Get("value").IsNumber() ? given.Get("value").ToInt32() : 0;
        if ((type == "soft" || type == "hard") && value > 0 &&
            c.store().players().ChangeCurrencies(c.playerId(), type == "soft" ? value : 0,
                                                 type == "hard" ? value : 0)) {
            reward = Value::Table({{"type", type}, {"value", value}});
        } else if (type == "chest" && content != nullptr) {
            const Value reveal =
                economy::OpenChestOnce(c, *content, "season:" + std::to_string(season), value);
            reward = Value::Table(
                {{"type", type},
                 {"value", value},
                 {"chest_datas",
                  Value::Table({{"chests_datas", startup::Chests(c.store(), c.playerId(), c.now())},
                                {"open_chest_reward", reveal}})}});
        }
    }
    return Value::Table({{"league", league},
                         {"position", c.store().players().RankOf(c.playerId())},
                         {"reward", reward}});
}

// The player's league for the home screen, and the report of a change since the league last
// told to him: a season ended since then (status 8, with "endSeason"), else a move to a
// smaller id (a higher league) is a promotion, to a larger one a relegation. The first
// standing of an account reports nothing.
Value LeagueReport(CommandContext& c, const StartupContent* content, int32_t league) {
    LobbyStore lobby(c.store().database());
    const std::optional<int32_t> told = lobby.ReportedLeague(c.playerId());
    const std::optional<int32_t> toldSeason = lobby.ReportedSeason(c.playerId());
    const int32_t season = SeasonOf(c.now());
    if (told != league) {
        lobby.SetReportedLeague(c.playerId(), league);
    }
    if (toldSeason != season) {
        lobby.SetReportedSeason(c.playerId(), season);
    }
    if (told && toldSeason && *toldSeason < season && league != 0) {
        return Value::Table({{"moved", true},
                             {"status", kSeasonChange},
                             {"league", league},
                             {"endSeason", SeasonEnd(c, content, league, season)}});
    }
    if (!told || *told == league || *told == 0 || league == 0) {
        return Value::Table({{"moved", false}});
    }
    return Value::Table({{"moved", true},
                         {"status", league < *told ? kLeaguePromoted : kLeagueRelegated},
                         {"league", league}});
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
    const int32_t league = c.rules().LeagueOf(me.score);
    reply->Set("league_player", Value::Table({{"league", league}, {"points", me.score}}));
    reply->Set("league_process", LeagueReport(c, content, league));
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
