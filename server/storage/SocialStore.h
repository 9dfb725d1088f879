#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

namespace server {

// One line of a team's chat. refId names the record behind a line of another kind than text:
// the team request or the card request.
struct ChatRecord {
    int32_t id = 0;
    int32_t teamId = 0;
    int32_t senderId = 0;
    std::string senderName;
    int32_t senderScore = 0;
    std::string kind;  // kChatText, kChatTeamRequest, kChatRequestEntity or kChatChallengeFinished
    std::string text;
    int64_t refId = 0;
    int32_t createdAt = 0;
};

struct RequestEntityRecord {
    int32_t id = 0;
    int32_t teamId = 0;
    int32_t ownerId = 0;
    int32_t entityId = 0;
    int32_t received = 0;
    int32_t expected = 0;
    bool open = true;
    int32_t createdAt = 0;
};

struct GiftRecord {
    int32_t id = 0;
    int32_t requestId = 0;
    int32_t playerId = 0;
    std::string nickname;
};

struct TeamRequestRecord {
    int32_t id = 0;
    int32_t teamId = 0;
    int32_t playerId = 0;
    std::string playerName;
    std::string message;
    std::string state;  // "waiting", "accepted" or "rejected"
    int32_t createdAt = 0;
};

// The social server's records: team chat lines, card requests and their gifts, and the team
// requests the chat shows. Callers hold the database's mutex.
class SocialStore {
public:
    explicit SocialStore(Database& db) : db_(db) {}

    static constexpr const char* kChatText = "text";
    static constexpr const char* kChatTeamRequest = "team_request";
    static constexpr const char* kChatRequestEntity = "request_entity";
    // A team challenge played to its end; the line's reference is the stored game.
    static constexpr const char* kChatChallengeFinished = "challenge_finished";

    int32_t AddChat(int32_t teamId, int32_t senderId, const std::string& kind,
                    const std::string& text, int64_t refId, int32_t now);
    std::optional<ChatRecord> Chat(int32_t id);
    // The newest lines of the team, oldest first.
    std::vector<ChatRecord> LastChat(int32_t teamId, int limit);
    // The chat line that shows this record (a team request or a card request), if any.
    std::optional<ChatRecord> ChatFor(const std::string& kind, int64_t refId);

    int32_t CreateRequest(int32_t teamId, int32_t ownerId, int32_t entityId, int32_t expected,
                          int32_t now);
    std::optional<RequestEntityRecord> Request(int32_t id);
    // The creation time of the player's last card request, if any.
    std::optional<int32_t> LastRequestTime(int32_t ownerId);
    // In the order they were given.
    std::vector<GiftRecord> Gifts(int32_t requestId);
    int32_t GiftsBy(int32_t requestId, int32_t playerId);
    // Records one copy given; the request closes once it has all it expected.
    int32_t AddGift(int32_t requestId, int32_t playerId, int32_t now);
    // Closes the player's open requests (the player left the team).
    void CloseRequestsOf(int32_t ownerId);

    std::optional<TeamRequestRecord> TeamRequest(int32_t id);
    void SetTeamRequestState(int32_t id, const std::string& state);

    void SetLastMessageSeen(int32_t playerId, int32_t messageId);

    // Takes one copy of a card from a player; false (nothing changes) when he holds none.
    bool TakeCopy(int32_t playerId, int32_t entityId);
    void SetLastRequestTime(int32_t playerId, int32_t now);

private:
    Database& db_;
};

}  // namespace server
