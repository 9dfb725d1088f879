/*
 * Declares the mailbox store and the record it returns, which joins a stored message with its
 * sender's nickname.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

namespace server {

struct MessageRecord {
    int32_t id = 0;
    int32_t recipientId = 0;
    int32_t senderId = 0;
    std::string senderNickname;
    std::string kind;  // "text" or "team_invitation"
    std::string text;
    // Empty when the message was added without an invitation.
    std::optional<int32_t> invitationId;
    int32_t createdAt = 0;
    bool read = false;
};

// The players' mailboxes.
class MessageStore {
public:
    // Keeps only a reference, so the database must outlive the store.
    explicit MessageStore(Database& db) : db_(db) {}

    static constexpr const char* kText = "text";
    static constexpr const char* kTeamInvitation = "team_invitation";

    // Returns the new message's id. The kind is stored as given, without a check, and now becomes
    // createdAt.
    int32_t Add(int32_t recipientId, int32_t senderId, const std::string& kind,
                const std::string& text, std::optional<int32_t> invitationId, int32_t now);
    // Newest first.
    std::vector<MessageRecord> Last(int32_t recipientId, int limit);
    int32_t UnreadCount(int32_t recipientId);
    void MarkAllRead(int32_t recipientId);

private:
    Database& db_;
};

}  // namespace server
