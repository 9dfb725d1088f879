#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/socket/wire/SocketObject.h"
#include "server/storage/GameStore.h"
#include "server/storage/SocialStore.h"

// The social server's records in the socket form the client reads: persisted objects as
// {"className", "HeritablePersistentObject": {"id"}, one part per class level}, proxies without
// the id part.
namespace server::socialwire {

using platform::SocketObject;

struct Sender {
    int32_t playerId = 0;
    std::string name;
    int32_t score = 0;
    std::string teamRank;  // the sender's role slug
};

// A "MessageTextProxy" holding a "MessageText".
SocketObject TextProxy(const ChatRecord& line, const Sender& sender);
// A "MessageTeamChallengeProxy"; challenges are not stored, so it holds no message record.
SocketObject ChallengeProxy(const Sender& owner, int32_t time, const std::string& text);
// A "MessageTeamChallengeFinishedProxy" holding a "MessageTeamChallengeFinished": the game's
// record ("pid2" beside the second player's nickname), its date in the server's clock with the
// server's time now.
SocketObject ChallengeFinishedProxy(const ChatRecord& line, const GameRecord& game,
                                    const Sender& sender, int32_t now);
// A "MessageTeamRequestProxy" holding a "MessageTeamRequest" and its "TeamRequest".
SocketObject TeamRequestProxy(const ChatRecord& line, const TeamRequestRecord& request,
                              const Sender& sender, const std::optional<std::string>& actor);
// A "MessageRequestEntityProxy": the request and one giver record per copy given.
SocketObject RequestEntityProxy(const ChatRecord& line, const RequestEntityRecord& request,
                                const std::vector<GiftRecord>& gifts, const Sender& sender);
// {"RequestEntity": {...}} and {"RequestEntityGiver": {...}}.
SocketObject RequestEntity(const RequestEntityRecord& request);
SocketObject Giver(const GiftRecord& gift);
// {"player_id" (64-bit), "entity_id", "value"}: one player's new count of a card.
SocketObject NewCounter(int32_t playerId, int32_t entityId, int32_t value);

}  // namespace server::socialwire
