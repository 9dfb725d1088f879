/*
 * Files chat messages by whether their author is known, and converts the chat records to and from
 * core::Value tables. A message from a known user goes into Messages; one from an unknown user
 * waits under the author's id until AddUser brings that user in. The reflected room properties use
 * the same table converters, so a received table replaces a whole map.
 */
#include "framework/wire/ChatRecords.h"

#include <stdexcept>

#include "core/Reflect.h"

namespace {

IsPictureFn pictureTest = nullptr;

// Entries are kept under the table's key, not the message's own id. A key that is not Int32 or an
// item of another type is skipped, and a value that is no table gives an empty map.
std::map<int32_t, ChatMessagePtr> MessagesFrom(const core::Value& value) {
    std::map<int32_t, ChatMessagePtr> out;
    if (!value.IsTable()) {
        return out;
    }
    for (const auto& [key, item] : *value.AsTable()) {
        auto message = item.AsObjectOf<ChatMessage>();
        if (key.kind() == core::ValueKind::Int32 && message) {
            out[key.AsInt32()] = message;
        }
    }
    return out;
}

template <class T>
core::Value MapToValue(const std::map<int32_t, std::shared_ptr<T>>& map) {
    core::Value table = core::Value::Table();
    for (const auto& [key, item] : map) {
        table.AsTable()->Set(key, item ? core::Value(item) : core::Value());
    }
    return table;
}

}  // namespace

void ChatUser::iconUrl(const std::string& url) {
    if (url.empty() || url == iconUrl_) {
        return;
    }
    iconUrl_ = url;
}

void ChatUser::OnLoadIcon(const core::Value& ico) {
    // Until SetChatPictureTest installs a predicate, every icon is ignored.
    if (pictureTest && pictureTest(ico)) {
        icon_ = ico;
    }
}

void ChatRoom::AddUser(const ChatUserPtr& newUser) {
    if (!newUser) {
        return;
    }
    // The user is stored first, so that AddMessage below finds the author and files the waiting
    // message instead of holding it again.
    Users[newUser->id] = newUser;
    const auto pending = _messagesUnknowUsers.find(newUser->id);
    if (pending != _messagesUnknowUsers.end()) {
        const ChatMessagePtr message = pending->second;
        _messagesUnknowUsers.erase(pending);
        AddMessage(message);
    }
}

void ChatRoom::RemoveUser(int32_t uid) {
    // Only the user goes; messages already filed or waiting stay in the room.
    Users.erase(uid);
}

void ChatRoom::AddMessage(const ChatMessagePtr& newMessage) {
    if (!newMessage) {
        return;
    }
    // With user 7 unknown, message 1 from 7 waits under key 7; AddUser for 7 then files it in
    // Messages under key 1.
    if (Users.count(newMessage->userId)) {
        if (!Messages.emplace(newMessage->id, newMessage).second) {
            throw std::invalid_argument("ChatRoom: message id already held");
        }
        return;
    }
    if (!_messagesUnknowUsers.emplace(newMessage->userId, newMessage).second) {
        throw std::invalid_argument("ChatRoom: the author already has a pending message");
    }
}

void SetChatPictureTest(IsPictureFn test) {
    pictureTest = test;
}

std::map<int32_t, ChatUserPtr> ChatUsersFrom(const core::Value& value) {
    std::map<int32_t, ChatUserPtr> out;
    if (!value.IsTable()) {
        return out;
    }
    for (const auto& [key, item] : *value.AsTable()) {
        auto user = item.AsObjectOf<ChatUser>();
        if (key.kind() == core::ValueKind::Int32 && user) {
            out[key.AsInt32()] = user;
        }
    }
    return out;
}

core::Value ChatUsersToValue(const std::map<int32_t, ChatUserPtr>& users) {
    return MapToValue(users);
}

void RegisterChatRecords() {
    // ChatRoom is registered last, so finding it means all three are there.
    if (core::Reflect::FindByType<ChatRoom>()) {
        return;
    }
    core::Reflect::Register<ChatMessage>("ChatMessage")
        .Member("id", &ChatMessage::id)
        .Member("msg", &ChatMessage::msg)
        .Member("userId", &ChatMessage::userId)
        .Member("messageType", &ChatMessage::messageType)
        .Member("session", &ChatMessage::session);
    core::Reflect::Register<ChatUser>("ChatUser")
        .Member("id", &ChatUser::id)
        .Member("name", &ChatUser::name)
        .Property(
            "iconUrl", [](const ChatUser& u) { return u.iconUrl(); },
            [](ChatUser& u, const std::string& url) { u.iconUrl(url); });
    // The setters assign the maps directly, without AddUser or AddMessage, and waiting messages
    // are not part of the record.
    core::Reflect::Register<ChatRoom>("ChatRoom")
        .Member("Id", &ChatRoom::Id)
        .Member("RoomName", &ChatRoom::RoomName)
        .Member("MaxLines", &ChatRoom::MaxLines)
        .Property(
            "Messages", [](const ChatRoom& r) { return MapToValue(r.Messages); },
            [](ChatRoom& r, const core::Value& v) { r.Messages = MessagesFrom(v); })
        .Property(
            "Users", [](const ChatRoom& r) { return MapToValue(r.Users); },
            [](ChatRoom& r, const core::Value& v) { r.Users = ChatUsersFrom(v); });
}
