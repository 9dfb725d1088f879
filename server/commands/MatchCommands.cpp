#include "core/Log.h"
#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/storage/MatchStore.h"

namespace server {

namespace {

constexpr size_t kHeroesPerSide = 4;

// The per-hero figures of the report: checked, though the match server's own counts are what
// the heroes' skills advance by.
void CheckHeroesList(const core::Value& list) {
    const auto bad = [](const std::string& why) { throw CommandError("heroesList: " + why); };
    if (!list.IsList() || list.AsList()->Count() > kHeroesPerSide) {
        bad("expected a list of at most four heroes");
    }
    for (const core::Value& hero : *list.AsList()) {
        if (!hero.IsTable()) {
            bad("an entry is not a table");
        }
        const core::Table& h = *hero.AsTable();
        for (const char* key : {"id", "tower_hit", "damage_given"}) {
            const core::Value* v = h.Find(key);
            if (v == nullptr || v->kind() != core::ValueKind::Int32 || v->AsInt32() < 0) {
                bad(std::string("\"") + key + "\" must be a 32-bit integer of at least 0");
            }
        }
        const core::Value* roaming = h.Find("roaming");
        if (roaming == nullptr || !roaming->IsNumber() || !(roaming->ToDouble() >= 0.0)) {
            bad("\"roaming\" must be a number of at least 0");
        }
    }
}

}  // namespace

// "GameGateway_endGameReward" {"gameId", "win", "heroesList"}: the report of a finished match,
// taken once per player: {"chest_reward": the chest type won (0: none), "destruction_count":
// the opponent's towers and core the player destroyed}. The result is the server's; a "win"
// that says otherwise is logged and changes nothing.
void RegisterMatchCommands(Gateway& gateway) {
    gateway.Register("GameGateway", "endGameReward", [](CommandContext& c) {
        const int32_t gameId = c.Id("gameId");
        const int32_t win = c.Int("win", 0, 1);
        CheckHeroesList(c.args().Get("heroesList"));
        MatchStore matches(c.store().database());
        const auto result = matches.TakeReport(gameId, c.playerId());
        if (!result) {
            Refuse("No match to report");
        }
        if ((win == 1) != result->win) {
            core::Log::Warning("server", "endGameReward: a report that contradicts the result");
        }
        return Reply::Data(
            DataTable({{"chest_reward", 0}, {"destruction_count", result->destroyed}}));
    });
}

}  // namespace server
