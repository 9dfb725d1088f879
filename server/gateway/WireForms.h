#pragma once

#include <cstdint>
#include <optional>

#include "core/Value.h"
#include "server/rules/GameRules.h"
#include "server/storage/Storage.h"

// The tables in which replies carry the server's records, as the client's readers expect them.
// Persisted objects (teams, members, messages, signatures) use the form
// {"className", "HeritablePersistentObject": {"id"}, one part per class level named after the
// class}; proxies use the same convention without the id part.
namespace server::wire {

core::Value Team(const TeamRecord& team);             // class "TeamKarvendo"
core::Value Member(const MemberRecord& member);       // class "TeamMember"
core::Value MemberProxy(const MemberRecord& member);  // class "TeamMemberProxy"
core::Value Invitation(const InvitationRecord& invitation);
// A mailbox entry; a team invitation carries its invitation record when it still exists.
core::Value MessageProxy(const MessageRecord& message,
                         const std::optional<InvitationRecord>& invitation);

// One "games_history" entry; "server_time" is now, so that the client carries the date over to
// its own clock.
core::Value GameHistory(const GameRecord& game, int32_t now);
// One "players" entry of the ranking.
core::Value RankedPlayer(const PlayerRecord& player, int32_t level,
                         const std::optional<TeamRecord>& team);

// The "player" section: {"properties": {...}} with the record, the level figures, the unread
// count and, when the player has one, the team and the membership.
core::Value PlayerSection(Storage& storage, const GameRules& rules, const PlayerRecord& player,
                          int32_t now);

// {"FarmSpawnableInstance": {"type_id", "last_killed_timestamp", "server_time", "life"}}
core::Value Monster(int32_t typeId, const MonsterState& state, int32_t now);
// {"FarmBushInstance": {"id", "reload_time", "rewards", and "remaining_time_before_spawn" or
// "remaining_time_for_loot"}}; readyAt is the start of the current or next loot window.
core::Value Bush(const BushRule& bush, int32_t readyAt, int32_t lootSeconds, int32_t now);

}  // namespace server::wire
