/*
 * Keeps hero statistics, timed chest references and the league and season last reported to each
 * account. League and season share one row: SetReportedLeague creates it and SetReportedSeason
 * only updates it, so the league must be written first. TimedChests is the one getter that also
 * writes.
 */
#include "server/storage/LobbyStore.h"

#include <algorithm>
#include <limits>

namespace server {

namespace {

// Held as 64-bit so that it binds as a 64-bit value alongside the amounts it caps.
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

}  // namespace

std::vector<HeroStatsRecord> LobbyStore::HeroStats(int32_t playerId) {
    auto q = db_.Prepare(
        "SELECT hero_id, distance, tower_hit FROM hero_stats WHERE player_id = ? ORDER BY hero_id");
    q.Bind(playerId);
    std::vector<HeroStatsRecord> out;
    while (q.Step()) {
        out.push_back(HeroStatsRecord{q.Int(0), q.Int(1), q.Int(2)});
    }
    return out;
}

std::optional<HeroStatsRecord> LobbyStore::HeroStatsOf(int32_t playerId, int32_t heroId) {
    auto q = db_.Prepare(
        "SELECT hero_id, distance, tower_hit FROM hero_stats WHERE player_id = ? AND hero_id = ?");
    q.Bind(playerId, heroId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return HeroStatsRecord{q.Int(0), q.Int(1), q.Int(2)};
}

// Negative amounts become 0 before binding, so totals never shrink, though a first call still
// creates the row. SQLite adds in 64 bits and MIN then caps the sum: 2147483600 plus 100 is stored
// as 2147483647 instead of overflowing when read as 32-bit.
void LobbyStore::AddHeroStats(int32_t playerId, int32_t heroId, int32_t distance,
                              int32_t towerHit) {
    // Capped at the 32-bit range the wire carries.
    db_.Prepare(
           "INSERT INTO hero_stats (player_id, hero_id, distance, tower_hit) VALUES (?1, ?2, ?3, "
           "?4) "
           "ON CONFLICT (player_id, hero_id) DO UPDATE SET "
           "distance = MIN(distance + ?3, ?5), tower_hit = MIN(tower_hit + ?4, ?5)")
        .Bind(playerId, heroId, int64_t{std::max(distance, 0)}, int64_t{std::max(towerHit, 0)},
              kMax)
        .Run();
}

// The insert does nothing when the row exists, so `now` counts only the first time: a call at 1000
// sets both references to 1000, and a call at 2000 still returns the stored values. It also
// guarantees a row for the SELECT, which is why the result of Step is not tested.
TimedChestsRecord LobbyStore::TimedChests(int32_t playerId, int32_t now) {
    db_.Prepare(
           "INSERT INTO timed_chests (player_id, scheduled_reference, destruction_reference) "
           "VALUES (?1, ?2, ?2) ON CONFLICT (player_id) DO NOTHING")
        .Bind(playerId, now)
        .Run();
    auto q = db_.Prepare(
        "SELECT scheduled_reference, destruction_reference, destruction_count FROM timed_chests "
        "WHERE player_id = ?");
    q.Bind(playerId);
    q.Step();
    return TimedChestsRecord{q.Int(0), q.Int(1), q.Int(2)};
}

std::optional<int32_t> LobbyStore::ReportedLeague(int32_t playerId) {
    auto q = db_.Prepare("SELECT league FROM player_leagues WHERE player_id = ?");
    q.Bind(playerId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

// Updates only the league, so a season already stored stays until SetReportedSeason replaces it.
void LobbyStore::SetReportedLeague(int32_t playerId, int32_t league) {
    db_.Prepare(
           "INSERT INTO player_leagues (player_id, league) VALUES (?1, ?2) "
           "ON CONFLICT (player_id) DO UPDATE SET league = excluded.league")
        .Bind(playerId, league)
        .Run();
}

std::optional<int32_t> LobbyStore::ReportedSeason(int32_t playerId) {
    auto q = db_.Prepare("SELECT season FROM player_leagues WHERE player_id = ?");
    q.Bind(playerId);
    // A row can exist with a league but no season; the NULL test keeps that from being returned as
    // a season number.
    if (!q.Step() || q.IsNull(0)) {
        return std::nullopt;
    }
    return q.Int(0);
}

// Without a row for the player this changes nothing and reports nothing.
void LobbyStore::SetReportedSeason(int32_t playerId, int32_t season) {
    db_.Prepare("UPDATE player_leagues SET season = ?1 WHERE player_id = ?2")
        .Bind(season, playerId)
        .Run();
}

}  // namespace server
