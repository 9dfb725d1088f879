/*
 * Reads and writes the team chat, card requests with their gifts, and the state of team requests.
 * A chat line points to its record through kind and refId; the two are written by separate calls,
 * so the record comes first and its id is then passed to AddChat. Names are joined from players
 * when a row is read, so a renamed player appears under the new name on old lines too. AddGift
 * ties gifts to requests by keeping the request's count and open flag in step with the gift rows.
 */
#include "server/storage/SocialStore.h"

namespace server {

namespace {

// The inner join drops a line whose sender has no players row. The trailing space matters: callers
// append their WHERE directly. ReadChat depends on this column order.
constexpr const char* kChatSelect =
    "SELECT c.id, c.team_id, c.sender_id, p.nickname, p.score, c.kind, c.text, c.ref_id, "
    "c.created_at FROM team_chat c JOIN players p ON p.id = c.sender_id ";

ChatRecord ReadChat(const Statement& row) {
    ChatRecord c;
    c.id = row.Int(0);
    c.teamId = row.Int(1);
    c.senderId = row.Int(2);
    c.senderName = row.Text(3);
    c.senderScore = row.Int(4);
    c.kind = row.Text(5);
    c.text = row.Text(6);
    c.refId = row.Int64(7);
    c.createdAt = row.Int(8);
    return c;
}

// ReadRequest takes these columns by position, so the two change together.
constexpr const char* kRequestSelect =
    "SELECT id, team_id, owner_player_id, entity_id, amount_received, amount_expected, open, "
    "created_at FROM request_entities ";

RequestEntityRecord ReadRequest(const Statement& row) {
    RequestEntityRecord r;
    r.id = row.Int(0);
    r.teamId = row.Int(1);
    r.ownerId = row.Int(2);
    r.entityId = row.Int(3);
    r.received = row.Int(4);
    r.expected = row.Int(5);
    r.open = row.Int(6) != 0;
    r.createdAt = row.Int(7);
    return r;
}

}  // namespace

int32_t SocialStore::AddChat(int32_t teamId, int32_t senderId, const std::string& kind,
                             const std::string& text, int64_t refId, int32_t now) {
    db_.Prepare(
           "INSERT INTO team_chat (team_id, sender_id, kind, text, ref_id, created_at) "
           "VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(teamId, senderId, kind, text, refId, now)
        .Run();
    return db_.LastInsertId32();
}

std::optional<ChatRecord> SocialStore::Chat(int32_t id) {
    auto q = db_.Prepare(std::string(kChatSelect) + "WHERE c.id = ?");
    q.Bind(id);
    if (!q.Step()) {
        return std::nullopt;
    }
    return ReadChat(q);
}

std::vector<ChatRecord> SocialStore::LastChat(int32_t teamId, int limit) {
    // Descending order with the limit picks the newest lines, and inserting each at the front
    // turns them round: for ids 1 to 5 and a limit of 3, rows 5, 4, 3 come back as 3, 4, 5.
    auto q =
        db_.Prepare(std::string(kChatSelect) + "WHERE c.team_id = ? ORDER BY c.id DESC LIMIT ?");
    q.Bind(teamId, limit);
    std::vector<ChatRecord> out;
    while (q.Step()) {
        out.insert(out.begin(), ReadChat(q));
    }
    return out;
}

// The kind is needed beside refId because a team request and a card request can have the same
// number. If several lines match, the newest is returned.
std::optional<ChatRecord> SocialStore::ChatFor(const std::string& kind, int64_t refId) {
    auto q = db_.Prepare(std::string(kChatSelect) +
                         "WHERE c.kind = ? AND c.ref_id = ? ORDER BY c.id DESC LIMIT 1");
    q.Bind(kind, refId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return ReadChat(q);
}

int32_t SocialStore::CreateRequest(int32_t teamId, int32_t ownerId, int32_t entityId,
                                   int32_t expected, int32_t now) {
    // The received amount and the open flag are not given here, so they take the table's defaults.
    db_.Prepare(
           "INSERT INTO request_entities (team_id, owner_player_id, entity_id, amount_expected, "
           "created_at) VALUES (?, ?, ?, ?, ?)")
        .Bind(teamId, ownerId, entityId, expected, now)
        .Run();
    return db_.LastInsertId32();
}

std::optional<RequestEntityRecord> SocialStore::Request(int32_t id) {
    auto q = db_.Prepare(std::string(kRequestSelect) + "WHERE id = ?");
    q.Bind(id);
    if (!q.Step()) {
        return std::nullopt;
    }
    return ReadRequest(q);
}

std::optional<int32_t> SocialStore::LastRequestTime(int32_t ownerId) {
    // MAX over no rows would still yield one row holding NULL. The HAVING clause removes it, so a
    // player without requests gets no value rather than a time of 0.
    auto q = db_.Prepare(
        "SELECT MAX(created_at) FROM request_entities WHERE owner_player_id = ? HAVING COUNT(*) > "
        "0");
    q.Bind(ownerId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

// An inner join again: a gift whose giver has no players row is left out, though GiftsBy still
// counts it.
std::vector<GiftRecord> SocialStore::Gifts(int32_t requestId) {
    auto q = db_.Prepare(
        "SELECT g.id, g.request_entity_id, g.player_id, p.nickname FROM request_entity_givers g "
        "JOIN players p ON p.id = g.player_id WHERE g.request_entity_id = ? ORDER BY g.id");
    q.Bind(requestId);
    std::vector<GiftRecord> out;
    while (q.Step()) {
        out.push_back({q.Int(0), q.Int(1), q.Int(2), q.Text(3)});
    }
    return out;
}

// Counts rows, one for each copy given, so a player who gave twice to the same request yields 2.
int32_t SocialStore::GiftsBy(int32_t requestId, int32_t playerId) {
    auto q = db_.Prepare(
        "SELECT COUNT(*) FROM request_entity_givers WHERE request_entity_id = ? AND player_id = ?");
    q.Bind(requestId, playerId);
    return q.Step() ? q.Int(0) : 0;
}

int32_t SocialStore::AddGift(int32_t requestId, int32_t playerId, int32_t now) {
    db_.Prepare(
           "INSERT INTO request_entity_givers (request_entity_id, player_id, created_at) VALUES "
           "(?, ?, ?)")
        .Bind(requestId, playerId, now)
        .Run();
    const int32_t id = db_.LastInsertId32();
    // Both expressions see the row as it was before the update, hence the + 1 in each. With 3
    // received of 4 expected, the count becomes 4 and 4 < 4 closes the request; with 2 received it
    // stays open.
    db_.Prepare(
           "UPDATE request_entities SET amount_received = amount_received + 1, open = "
           "(amount_received + 1 < amount_expected) WHERE id = ?")
        .Bind(requestId)
        .Run();
    return id;
}

// Closed requests keep their row, their count and their gifts, so chat lines that refer to them
// can still be resolved.
void SocialStore::CloseRequestsOf(int32_t ownerId) {
    db_.Prepare("UPDATE request_entities SET open = 0 WHERE owner_player_id = ? AND open = 1")
        .Bind(ownerId)
        .Run();
}

std::optional<TeamRequestRecord> SocialStore::TeamRequest(int32_t id) {
    auto q = db_.Prepare(
        "SELECT r.id, r.team_id, r.player_id, p.nickname, r.message, r.state, r.created_at FROM "
        "team_requests r JOIN players p ON p.id = r.player_id WHERE r.id = ?");
    q.Bind(id);
    if (!q.Step()) {
        return std::nullopt;
    }
    return TeamRequestRecord{q.Int(0),  q.Int(1),  q.Int(2), q.Text(3),
                             q.Text(4), q.Text(5), q.Int(6)};
}

// The state is stored as given, without regard to the previous one; a caller that must act only on
// a waiting request checks TeamRequest first.
void SocialStore::SetTeamRequestState(int32_t id, const std::string& state) {
    db_.Prepare("UPDATE team_requests SET state = ? WHERE id = ?").Bind(state, id).Run();
}

// The mark is kept on the membership row, so for a player in no team nothing is stored.
void SocialStore::SetLastMessageSeen(int32_t playerId, int32_t messageId) {
    db_.Prepare("UPDATE team_members SET last_message_id_seen = ? WHERE player_id = ?")
        .Bind(messageId, playerId)
        .Run();
}

bool SocialStore::TakeCopy(int32_t playerId, int32_t entityId) {
    // The test and the subtraction are one statement, so the quantity cannot go below zero: 1
    // becomes 0 and gives true, while 0 or a card not in the collection matches no row and gives
    // false.
    db_.Prepare(
           "UPDATE collection SET quantity = quantity - 1 WHERE player_id = ? AND entity_id = ? "
           "AND quantity > 0")
        .Bind(playerId, entityId)
        .Run();
    return db_.Changes() == 1;
}

// Writes the column that PlayerRecord carries as lastEntityRequestTime. LastRequestTime does not
// read it but works from the requests themselves, so setting one does not move the other.
void SocialStore::SetLastRequestTime(int32_t playerId, int32_t now) {
    db_.Prepare("UPDATE players SET last_entity_request_time = ? WHERE id = ?")
        .Bind(now, playerId)
        .Run();
}

}  // namespace server
