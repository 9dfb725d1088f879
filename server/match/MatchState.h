#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "server/match/MatchZone.h"

namespace server {

// One side of a match: its player, its roster, and the move stream it sent.
struct MatchZone::Side {
    int32_t userId = 0;
    std::string nickname;
    int32_t score = 0;
    int32_t nbGame = 0;
    bool bot = false;
    bool confirmed = false;
    bool chosen = false;  // its line-up ("6") came
    bool started = false;
    bool paused = false;
    // The side object of the rosters message ("hero0" .. "hero3", "items").
    Params roster;
    std::vector<int32_t> heroIds;  // catalogue ids, in roster order
    std::vector<int32_t> deckHeroes;
    // The move-stream messages of it that went on, in order, each with the "msgID" of its place
    // in the relayed stream (0, 1, 2...), kept as their byte form: what a match holds follows
    // the bytes relayed (a decoded message takes many times its bytes).
    std::vector<core::Bytes> stream;
    int32_t lastMsgId = -1;     // the last of its own ids that went on
    int32_t acknowledged = -1;  // the last of the opponent's messages it confirmed
    int32_t destroyed = 0;      // the opponent's towers and core it destroyed
    // Its heroes' match figures by catalogue id: distance, towers hit.
    std::map<int32_t, std::pair<int64_t, int64_t>> heroStats;
    std::optional<bool> endClaim;  // its "5": whether it says it has won
};

struct MatchZone::Match {
    int64_t id = 0;
    int32_t room = 0;
    std::string kind;  // "classic", "ranked" or "challenge_<id>"
    Stage stage = Stage::Waiting;
    std::array<Side, 2> sides;  // PLAYER_1, PLAYER_2
    int32_t count = 0;          // sides filled
    int32_t firstPlayer = 1;
    int32_t turn = 1;  // the side whose messages the relay takes
    int64_t gameDbId = 0;
    Params rosters;          // the rosters message without "player_id"
    int32_t relayed = 0;     // moves handed to a client, both streams together
    size_t streamBytes = 0;  // the byte forms kept in both streams together
    // When the rosters go out without the line-ups still missing (set once both confirmed).
    std::chrono::steady_clock::time_point chooseUntil;

    Side& side(int32_t s) { return sides[static_cast<size_t>(s - 1)]; }
    const Side& side(int32_t s) const { return sides[static_cast<size_t>(s - 1)]; }
    static int32_t Other(int32_t s) { return s == 1 ? 2 : 1; }
};

}  // namespace server
