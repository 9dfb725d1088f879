#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/socket/wire/SocketObject.h"

namespace server::matchwire {

// What the match server relays is checked for shape before it goes on: the other client reads
// it as untrusted input too, but a broken message never reaches it. Each check returns why a
// message is refused, or nothing when it may go on.

// A move's sections: samples (a list per sample time of one object per sampled hero),
// collision, spell, item, player-spell and power records (lists of objects), and the sender's
// gold (one object). The entries each list may hold at most:
inline constexpr size_t kSectionCount = 7;
inline constexpr size_t kSectionLimits[kSectionCount - 1] = {512, 256, 64, 64, 8, 128};
inline constexpr size_t kMaxSampledHeroes = 16;

enum class MoveKind { Move, StartOfTurn, SwitchOfTurn };

struct MoveCheck {
    std::optional<std::string> error;
    MoveKind kind = MoveKind::Move;
    int32_t msgId = -1;
};

// A move-stream message of the given side (1 or 2): "msgID" (int, 0 or more) and one body, a
// move ("zipped": seven arrays of objects within their limits), a start of turn ("turn_param"
// "3") or a switch of turn ("turn_param" "0" with "player_turn" 1 or 2, "timer_bonus" a number,
// "nblevelUp" an int, and the sender's own gold key "p1_gold" or "p2_gold").
MoveCheck CheckMove(const platform::SocketObject& message, int32_t side);

// "RQ_PLAYER_SWAP" {"ids"}: one to four distinct ids, each a hero of the sender's roster.
std::optional<std::string> CheckSwap(const platform::SocketObject& params,
                                     const std::vector<int32_t>& rosterHeroIds);

struct HeroStat {
    bool isOwner = false;
    int32_t heroId = 0;
    int32_t distance = 0;
    int32_t towerHit = 0;
};
// "RQ_HERO_STAT": "is_owner" (bool), "hero_id", "distance", "tower_hit" (ints, none negative,
// and no more than one move can make).
std::optional<HeroStat> ReadHeroStat(const platform::SocketObject& params, std::string* error);

// A searcher's login parameters: "mode" 1 for ranked, "challenge_id" (not 0) for a team
// challenge, "BOT" true for the bot client; anything else is a classic search.
struct Search {
    std::string kind;         // "classic", "ranked" or "challenge_<id>"
    int32_t challengeId = 0;  // the challenge's id for a challenge search
    bool bot = false;
};
Search ReadSearch(const platform::SocketObject& login);

// "6" {"heroes": {"heroID1".."heroID4"}}: the four hero ids of a team selection, in order and
// no two alike; none without "heroes" (the deck plays). A selection of another shape is an
// error (the deck plays too).
struct TeamSelection {
    std::optional<std::vector<int32_t>> heroIds;
    std::optional<std::string> error;
};
TeamSelection ReadTeamSelection(const platform::SocketObject& params);

// The bool under the key, or none when it is missing or of another type.
std::optional<bool> OptionalBool(const platform::SocketObject& params, const std::string& key);
std::optional<int32_t> OptionalInt(const platform::SocketObject& params, const std::string& key);

}  // namespace server::matchwire
