#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Color.h"
#include "core/Reflectable.h"
#include "core/Value.h"

// The records that travel between the chat client and the framework server, shared by both.
// They are registered by RegisterChatRecords(); only the fields marked "travels" are sent.

class ChatMessage : public core::Reflectable {
public:
    int32_t id = 0;                       // travels
    std::string msg;                      // travels
    int32_t userId = 0;                   // travels
    std::string messageType = "message";  // travels
    // travels: the chat session of the sender (the entry's "session"), so that the server
    // writes a line only for the user who is logged in.
    std::string session;
    std::string senderName;
    core::Color color = core::Color(1, 1, 1, 1);
    std::string style = "Label";
};
using ChatMessagePtr = std::shared_ptr<ChatMessage>;

class ChatUser : public core::Reflectable {
public:
    int32_t id = 0;
    std::string name;

    const std::string& iconUrl() const { return iconUrl_; }
    // An empty text, or the text it already holds, changes nothing.
    void iconUrl(const std::string& url);
    const core::Value& icon() const { return icon_; }
    // The icon loader's answer: kept when it is a picture, else ignored.
    void OnLoadIcon(const core::Value& ico);

private:
    std::string iconUrl_;
    core::Value icon_;
};
using ChatUserPtr = std::shared_ptr<ChatUser>;

class ChatRoom : public core::Reflectable {
public:
    ChatRoom() = default;
    explicit ChatRoom(std::string roomName) : RoomName(std::move(roomName)) {}

    int32_t Id = 0;
    std::string RoomName;
    int32_t MaxLines = 19;
    std::map<int32_t, ChatMessagePtr> Messages;
    std::map<int32_t, ChatUserPtr> Users;

    void AddUser(const ChatUserPtr& newUser);
    void RemoveUser(int32_t uid);
    // Throws std::invalid_argument when the id is already held or the author already has a
    // pending message.
    void AddMessage(const ChatMessagePtr& newMessage);
    void RemoveMessage() {}

    size_t PendingCount() const { return _messagesUnknowUsers.size(); }

private:
    std::map<int32_t, ChatMessagePtr> _messagesUnknowUsers;
};
using ChatRoomPtr = std::shared_ptr<ChatRoom>;

// A picture predicate for ChatUser::OnLoadIcon, installed by the layer that knows pictures.
using IsPictureFn = bool (*)(const core::Value&);
void SetChatPictureTest(IsPictureFn test);

// Registers the three records by name (idempotent).
void RegisterChatRecords();

// user id -> ChatUser from a received table; entries of another kind are skipped.
std::map<int32_t, ChatUserPtr> ChatUsersFrom(const core::Value& value);
core::Value ChatUsersToValue(const std::map<int32_t, ChatUserPtr>& users);
