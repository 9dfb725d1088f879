/*
 * Stores messages as rows with a read flag and reads them back per recipient. Add leaves the flag
 * at its default of 0, UnreadCount counts such rows and MarkAllRead sets them to 1. Last does not
 * change the flag, so listing messages leaves the unread count as it was.
 */
#include "server/storage/MessageStore.h"

namespace server {

int32_t MessageStore::Add(int32_t recipientId, int32_t senderId, const std::string& kind,
                          const std::string& text, std::optional<int32_t> invitationId,
                          int32_t now) {
    db_.Prepare(
           "INSERT INTO messages (recipient_id, sender_id, kind, text, invitation_id, created_at) "
           "VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(recipientId, senderId, kind, text, invitationId, now)
        .Run();
    return db_.LastInsertId32();
}

std::vector<MessageRecord> MessageStore::Last(int32_t recipientId, int limit) {
    // The nickname comes from the players table at reading time, so a renamed sender shows the new
    // name on old messages too.
    auto q = db_.Prepare(
        "SELECT m.id, m.recipient_id, m.sender_id, p.nickname, m.kind, m.text, m.invitation_id, "
        "m.created_at, m.read FROM messages m JOIN players p ON p.id = m.sender_id "
        "WHERE m.recipient_id = ? ORDER BY m.id DESC LIMIT ?");
    // SQLite takes a negative LIMIT as no limit at all, and 0 returns nothing.
    q.Bind(recipientId, static_cast<int64_t>(limit));
    std::vector<MessageRecord> out;
    while (q.Step()) {
        MessageRecord m;
        m.id = q.Int(0);
        m.recipientId = q.Int(1);
        m.senderId = q.Int(2);
        m.senderNickname = q.Text(3);
        m.kind = q.Text(4);
        m.text = q.Text(5);
        // Keeps a message without an invitation distinct from one with id 0.
        if (!q.IsNull(6)) {
            m.invitationId = q.Int(6);
        }
        m.createdAt = q.Int(7);
        m.read = q.Int(8) != 0;
        out.push_back(std::move(m));
    }
    return out;
}

int32_t MessageStore::UnreadCount(int32_t recipientId) {
    auto q = db_.Prepare("SELECT COUNT(*) FROM messages WHERE recipient_id = ? AND read = 0");
    q.Bind(recipientId);
    return q.Step() ? q.Int(0) : 0;
}

void MessageStore::MarkAllRead(int32_t recipientId) {
    db_.Prepare("UPDATE messages SET read = 1 WHERE recipient_id = ? AND read = 0")
        .Bind(recipientId)
        .Run();
}

}  // namespace server
