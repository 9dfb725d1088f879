#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/storage/Database.h"

namespace server {

// What a hero has done in matches towards its skill unlocks.
struct HeroStatsRecord {
    int32_t heroId = 0;
    int32_t distance = 0;
    int32_t towerHit = 0;
};

// The two timed chests of the home screen: the times they are (or were) available and the
// buildings destroyed towards the destruction chest.
struct TimedChestsRecord {
    int32_t scheduledReference = 0;
    int32_t destructionReference = 0;
    int32_t destructionCount = 0;
};

// The home screen's per-account state that the card and chest tables do not hold.
class LobbyStore {
public:
    explicit LobbyStore(Database& db) : db_(db) {}

    // Stats of the heroes that have any, by hero id.
    std::vector<HeroStatsRecord> HeroStats(int32_t playerId);
    std::optional<HeroStatsRecord> HeroStatsOf(int32_t playerId, int32_t heroId);
    // Adds to a hero's figures (match results); negative amounts are ignored.
    void AddHeroStats(int32_t playerId, int32_t heroId, int32_t distance, int32_t towerHit);

    // The account's timed chests, created available at `now` the first time they are asked for.
    TimedChestsRecord TimedChests(int32_t playerId, int32_t now);

    // The league last told to the account (none before the first time), and its replacement.
    std::optional<int32_t> ReportedLeague(int32_t playerId);
    void SetReportedLeague(int32_t playerId, int32_t league);
    // The season of that report; none before the first one that knew seasons.
    std::optional<int32_t> ReportedSeason(int32_t playerId);
    // Only once a league was reported.
    void SetReportedSeason(int32_t playerId, int32_t season);

private:
    Database& db_;
};

}  // namespace server
