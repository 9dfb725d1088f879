#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "net/GameHistory.h"
#include "net/QGISerializable.h"
#include "platform/socket/wire/SocketObject.h"
#include "social/Message.h"
#include "social/RequestEntity.h"
#include "social/TeamRequest.h"

// A row of the team chat or of the inbox: a message, its sender's signature, score and team
// rank (the "MessageProxy" part, every key optional; without the part nothing is read), and the
// fields of its kind. Proxies are read only: Serialize throws std::logic_error.
class MessageProxy : public QGISerializable {
public:
    std::shared_ptr<Message> message;
    std::shared_ptr<MessageSignature> signature;
    int32_t score = 0;
    std::optional<std::string> teamRank;

    virtual std::string ClassName() const { return "MessageProxy"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    virtual void UnserializeFromSocketObject(const platform::SocketObject& object);

    // The sender's player id, when the signature is a player's; 0 otherwise.
    int32_t SenderPlayerID() const;
    template <class T>
    std::shared_ptr<T> MessageAs() const {
        return std::dynamic_pointer_cast<T>(message);
    }

    // Builds the proxy kind "className" names. The web reader throws for an unknown name; the
    // socket reader answers null for it.
    static std::shared_ptr<MessageProxy> UnserializeGeneric(const core::TablePtr& table);
    static std::shared_ptr<MessageProxy> UnserializeGenericFromSocketObject(
        const platform::SocketObject& object);
    // Null for null; otherwise one proxy per entry.
    static std::optional<std::vector<std::shared_ptr<MessageProxy>>> UnserializeGenericList(
        const core::Value& list);
    // One entry per element; an unknown kind leaves its entry null.
    static std::vector<std::shared_ptr<MessageProxy>> UnserilizeGenericListFromSocketObject(
        const platform::SocketArray& array);
};

class MessageTextProxy : public MessageProxy {
public:
    std::string ClassName() const override { return "MessageTextProxy"; }
    std::shared_ptr<MessageText> GetMessageText() const { return MessageAs<MessageText>(); }
};

class MessageSimpleTextProxy : public MessageProxy {
public:
    std::string owner;
    std::string text;
    int32_t time = 0;
    std::string ClassName() const override { return "MessageSimpleTextProxy"; }
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

class MessageTeamInvitationProxy : public MessageProxy {
public:
    std::shared_ptr<TeamInvitation> teamInvitation;
    std::string ClassName() const override { return "MessageTeamInvitationProxy"; }
    void Unserialize(const core::TablePtr& table) override;
    std::shared_ptr<MessageTeamInvitation> GetMessageTeamInvitation() const {
        return MessageAs<MessageTeamInvitation>();
    }
};

class MessageTeamRequestProxy : public MessageProxy {
public:
    std::shared_ptr<TeamRequest> teamRequest;
    std::string ClassName() const override { return "MessageTeamRequestProxy"; }
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
    std::shared_ptr<MessageTeamRequest> GetMessageTeamRequest() const {
        return MessageAs<MessageTeamRequest>();
    }
};

class MessageTeamChallengeProxy : public MessageProxy {
public:
    int32_t ownerPlayerID = 0;
    std::string ownerPlayerName;
    int32_t time = 0;
    std::string text;
    bool hasBeenSeenByPlayer = false;  // set by the chat
    std::string ClassName() const override { return "MessageTeamChallengeProxy"; }
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

class MessageTeamChallengeResultProxy : public MessageProxy {
public:
    std::string owner;
    std::string opponent;
    int32_t scoreOwner = 0;  // sent as 64-bit, kept in 32
    int32_t scoreOpponent = 0;
    bool ownerWon = false;
    bool opponentWon = false;
    bool isDraw() const { return !ownerWon && !opponentWon; }
    std::string ClassName() const override { return "MessageTeamChallengeResultProxy"; }
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

// The result of a friendly challenge played to its end: the game's history record (its replay
// is fetched by the game id) and the gameplay version it was played with.
class MessageTeamChallengeFinishedProxy : public MessageProxy {
public:
    GameHistory gameHistory;
    int32_t gameplayVersion = 0;

    std::string ClassName() const override { return "MessageTeamChallengeFinishedProxy"; }
    // The record's keys sit at the top level of the proxy's table.
    void Unserialize(const core::TablePtr& table) override;
    // The record's keys sit in the proxy's own part; the date is carried over to the device's
    // clock by the server's "server_time".
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
    GameHistory GetGameHistory() const { return gameHistory; }
    int32_t GetGameplayVersion() const { return gameplayVersion; }
};

class MessageRequestEntityProxy : public MessageProxy {
public:
    std::shared_ptr<RequestEntity> requestEntity;
    std::optional<std::vector<std::shared_ptr<RequestEntityGiver>>> givers;
    // By giver, in player id order (the rows follow the givers' order of arrival).
    std::map<int64_t, RequestEntityGiverUI> realGivers;
    bool locked = false;  // the player's own gift waits for its answer

    std::string ClassName() const override { return "MessageRequestEntityProxy"; }
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
    void AddGiver(const std::shared_ptr<RequestEntityGiver>& newGiver);
    void Lock() { locked = true; }
    void Unlock() { locked = false; }
    bool IsLocked() const { return locked; }
    std::shared_ptr<MessageRequestEntity> GetMessageRequestEntity() const {
        return MessageAs<MessageRequestEntity>();
    }
};
