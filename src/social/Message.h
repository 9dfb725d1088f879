/*
 * Models messages and their senders as two separate class trees that both hang from
 * PersistentObject. Each class reports its own name through ClassName and overrides the same three
 * steps: a table writer, a table reader and a reader for socket objects. Code that does not know
 * the kind in advance calls a static generic reader, gets a pointer to the base, and then tells
 * the kind by dynamic cast or by name.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/PersistentObject.h"

// The persisted messages of the team chat and the inbox, and the signatures of their senders.
// Each level reads its own part, named after the class, after its parent's.
class Message : public PersistentObject {
public:
    int32_t mailboxRecepterID = 0;
    // Signed 32 bits, so the latest moment it can hold falls in January 2038. The age calculation
    // widens it to 64 bits before subtracting.
    int32_t date = 0;  // seconds since 1970 UTC

    // A derived kind that leaves out this override reports its parent's name.
    std::string ClassName() const override { return "Message"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;

    // Builds the kind "className" names; std::invalid_argument for any other name.
    static std::shared_ptr<Message> UnserializeGeneric(const core::TablePtr& table);
    static std::shared_ptr<Message> UnserializeGenericFromSocketObject(
        const platform::SocketObject& object);
};

class MessageText : public Message {
public:
    // Written by a player, so the bar shows it through SetUserLabel and not through SetLabel.
    std::string text;
    std::string ClassName() const override { return "MessageText"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

class MessageTeamInvitation : public Message {
public:
    // The bar tests for accepted and rejected but not for this value: a state that is neither
    // counts as unanswered. The comparison is by characters, because std::string is on its left
    // side.
    static constexpr const char* STATE_WAITING = "waiting";
    static constexpr const char* STATE_ACCEPTED = "accepted";
    static constexpr const char* STATE_REJECTED = "rejected";
    // The ID that the accept and reject calls hand to TeamGateway.
    int32_t teamInvitationID = 0;
    // Empty after a socket read, which the bar treats like a waiting invitation.
    std::string state;  // web form only
    std::string ClassName() const override { return "MessageTeamInvitation"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

class MessageTeamRequest : public Message {
public:
    static constexpr const char* STATE_WAITING = "waiting";
    static constexpr const char* STATE_ACCEPTED = "accepted";
    static constexpr const char* STATE_REJECTED = "rejected";
    int32_t teamRequestID = 0;
    // The member who answered, shown after "Accepted by" or "Rejected by"; an absent name is shown
    // as an empty string.
    std::optional<std::string> actorMemberName;
    std::string state;
    std::string message;
    std::string ClassName() const override { return "MessageTeamRequest"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

// Adds no field to those of Message; the class name is what tells it apart.
class MessageTeamChallengeResult : public Message {
public:
    std::string ClassName() const override { return "MessageTeamChallengeResult"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

// Socket form only; its web reader and writer throw std::logic_error.
class MessageTeamChallengeFinished : public Message {
public:
    int64_t gameID = 0;
    std::string ClassName() const override { return "MessageTeamChallengeFinished"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

class MessageRequestEntity : public Message {
public:
    int64_t requestEntityID = 0;
    std::string ClassName() const override { return "MessageRequestEntity"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

// Does not derive from Message: a proxy holds a message and a signature side by side. A signature
// of just this type names no sender, so the bar leaves the player's name blank.
class MessageSignature : public PersistentObject {
public:
    std::string ClassName() const override { return "MessageSignature"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;

    static std::shared_ptr<MessageSignature> UnserializeGeneric(const core::TablePtr& table);
    static std::shared_ptr<MessageSignature> UnserializeGenericFromSocketObject(
        const platform::SocketObject& object);
};

// A dynamic cast to this type also succeeds for MessageSignaturePlayerWithTeam, so code that
// handles both must expect both tests to match.
class MessageSignaturePlayer : public MessageSignature {
public:
    int32_t playerID = 0;
    std::string playerName;
    std::string ClassName() const override { return "MessageSignaturePlayer"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};

class MessageSignaturePlayerWithTeam : public MessageSignaturePlayer {
public:
    int32_t teamID = 0;
    std::string teamName;
    std::string ClassName() const override { return "MessageSignaturePlayerWithTeam"; }
    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;
    void UnserializeFromSocketObject(const platform::SocketObject& object) override;
};
