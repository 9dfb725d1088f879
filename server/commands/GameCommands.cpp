/*
 * Gives clients lists of past games and the replay of a single game. Both list commands build
 * their entries through GamesList, and both replay commands go through ReplayOf, differing only in
 * its onlyOwn flag. The caller's id comes from the command context, not from an argument.
 */
#include "core/Base64.h"
#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/gateway/WireForms.h"

namespace server {

namespace {

// Applies to both the featured list and the player's own history.
constexpr int kListedGames = 20;

core::Value GamesList(const std::vector<GameRecord>& games, int32_t now) {
    std::vector<core::Value> entries;
    for (const GameRecord& g : games) {
        entries.push_back(wire::GameHistory(g, now));
    }
    return ListOf(std::move(entries));
}

// A replay the caller may watch: one the caller played, or, unless onlyOwn, a featured game.
Reply ReplayOf(CommandContext& c, bool onlyOwn) {
    const int32_t gameId = c.Id("game_id");
    const auto game = c.store().games().Find(gameId);
    const bool own = game && (game->pid1 == c.playerId() || game->pid2 == c.playerId());
    const bool allowed = own || (game && !onlyOwn && game->featured);
    // The replay is loaded only once access is settled. An unknown game, one the caller may not
    // watch and one without a stored replay all end in the same refusal, so the answer doesn't
    // reveal which it was.
    const auto replay = allowed ? c.store().games().Replay(gameId) : std::nullopt;
    if (!replay) {
        Refuse("Replay not found");
    }
    return Reply::Data(DataTable({{"replayBase64", core::EncodeBase64(*replay)}}));
}

}  // namespace

void RegisterGameCommands(Gateway& gateway) {
    gateway.Register("GameGateway", "getReplay",
                     [](CommandContext& c) { return ReplayOf(c, false); });
    gateway.Register("GameGateway", "getLastGamesTV", [](CommandContext& c) {
        return Reply::Data(DataTable(
            {{"games_history", GamesList(c.store().games().Featured(kListedGames), c.now())}}));
    });
    gateway.Register("PlayerGateway", "getReplayFromHistory",
                     [](CommandContext& c) { return ReplayOf(c, true); });
    gateway.Register("PlayerGateway", "getGamesHistory", [](CommandContext& c) {
        return Reply::Data(DataTable(
            {{"games_history",
              GamesList(c.store().games().History(c.playerId(), kListedGames), c.now())}}));
    });
}

}  // namespace server
