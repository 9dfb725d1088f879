#include "framework/managers/ChatManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/Statics.h"
#include "framework/managers/Picture.h"
#include "framework/managers/RemoteSender.h"

namespace Ostrel {

namespace {

const core::Color kYellow(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);

std::map<std::string, core::Color> DefaultColors() {
    return {{ChatMessageType::Message, core::Color(1, 1, 1, 1)},
            {ChatMessageType::Service, kYellow}};
}

std::map<std::string, std::string> DefaultStyles() {
    return {{ChatMessageType::Message, "Label"}, {ChatMessageType::Service, "Label"}};
}

}  // namespace

std::map<std::string, core::Color> ChatManager::Colors = DefaultColors();
std::map<std::string, std::string> ChatManager::Styles = DefaultStyles();

const std::shared_ptr<ChatManager>& ChatManager::Instance() {
    static const std::shared_ptr<ChatManager> instance = [] {
        RegisterChatRecords();
        SetChatPictureTest(&IsPicture);
        core::Statics::Register("Ostrel::ChatManager", &ChatManager::Reset);
        return std::make_shared<ChatManager>();
    }();
    return instance;
}

void ChatManager::Reset() {
    Colors = DefaultColors();
    Styles = DefaultStyles();
    room.reset();
    ChatEvent.RemoveAllListeners();
    ServiceMessages.clear();
    _queryPeriod = 5;
    _maxMessage = 25;
    _sendCount = 0;
    _chatEntries = false;
    _querySended = false;
    sendedMessage_ = false;
    _lastMessageId = 0;
    _lastMessage = std::make_shared<ChatMessage>();
    _entryInfo = nullptr;
    _www.reset();
    _messages.clear();
    _users.clear();
}

IRemoteObject& ChatManager::Sender() {
    Instance();
    return *TakeSender(_www, chatGateway);
}

void ChatManager::Raise(const char* type, const core::Value& value) {
    UChatEvent event;
    event.sender = core::Value(Instance());
    event.owner = event.sender;
    event.value = value;
    event.eventType = type;
    ChatEvent.Invoke(event);
}

// --- local list ---

void ChatManager::AddMessage(const ChatMessagePtr& msg) {
    _messages.push_back(msg);
}

void ChatManager::RemoveMessage(int32_t messageIndex) {
    if (messageIndex < 0 || static_cast<size_t>(messageIndex) >= _messages.size()) {
        throw std::out_of_range("ChatManager: no message at that index");
    }
    _messages.erase(_messages.begin() + messageIndex);
}

void ChatManager::RemoveMessage(const ChatMessagePtr& message) {
    const auto found = std::find(_messages.begin(), _messages.end(), message);
    if (found != _messages.end()) {
        _messages.erase(found);
    }
}

void ChatManager::RemoveMessages(int32_t from, int32_t to) {
    if (from < 0 || to < 0 ||
        static_cast<size_t>(from) + static_cast<size_t>(to) > _messages.size()) {
        throw std::out_of_range("ChatManager: the range is outside the list");
    }
    _messages.erase(_messages.begin() + from, _messages.begin() + from + to);
}

// --- service messages ---

void ChatManager::AddServiceMessage(const std::string& key, const ChatMessagePtr& msg) {
    msg->color = Colors.at(msg->messageType);
    ServiceMessages[key] = msg;
}

void ChatManager::AddServiceMessages(const std::map<std::string, ChatMessagePtr>& serviceMsgs) {
    for (const auto& [key, msg] : serviceMsgs) {
        AddServiceMessage(key, msg);
    }
}

void ChatManager::RemoveServiceMessage(const std::string& key) {
    if (ServiceMessages.count(key)) {
        std::lock_guard lock(serviceLock_);
        ServiceMessages.erase(key);
    }
}

void ChatManager::ServiceMessage(const std::string& text) {
    const auto color = Colors.find(ChatMessageType::Service);
    const auto style = Styles.find(ChatMessageType::Service);
    auto message = std::make_shared<ChatMessage>();
    message->msg = text;
    message->messageType = ChatMessageType::Service;
    message->senderName = "Chat";
    message->color = color != Colors.end() ? color->second : kYellow;
    message->style = style != Styles.end() ? style->second : "Label";
    _messages.push_back(message);
}

void ChatManager::ServiceMessage(const std::string& text, const std::string& msgType,
                                 const core::Color& msgColor, const std::string& sender) {
    const auto style = Styles.find(msgType);
    auto message = std::make_shared<ChatMessage>();
    message->msg = text;
    message->messageType = msgType;
    message->senderName = sender;
    message->color = msgColor;
    message->style = style != Styles.end() ? style->second : "Label";
    _messages.push_back(message);
}

// --- users and styles ---

std::string ChatManager::GetUserName(int32_t userId) {
    const auto found = _users.find(userId);
    return found != _users.end() && found->second ? found->second->name : std::string();
}

void ChatManager::AddStyle(const std::string& msgType, const std::string& styleName) {
    Styles[msgType] = styleName;
}

void ChatManager::ReplaceUsers(const core::Value& users) {
    _users.clear();
    for (const auto& [id, user] : ChatUsersFrom(users)) {
        _users[id] = user;
    }
}

// --- commands ---

void ChatManager::Entry() {
    Entry(core::Value::Table());
}

void ChatManager::Entry(const core::Value& info, int32_t refreshPeriod, int32_t maxMessage) {
    _maxMessage = maxMessage;
    _queryPeriod = refreshPeriod;
    Entry(info);
}

void ChatManager::Entry(const core::Value& info) {
    IRemoteObject& sender = Sender();
    _querySended = true;
    _entryInfo = info;
    sender.Call(targetClassName, entryMethodName, info, RemoteCallback(&ChatManager::OnEntry));
}

void ChatManager::OnEntry(const core::Value& reply) {
    _querySended = false;
    if (!reply.IsTable()) {
        Raise(UChatEventType::ERROR, reply);
        return;
    }
    const core::Table& table = *reply.AsTable();
    _sendCount = static_cast<float>(_queryPeriod);
    _chatEntries = true;
    if (const core::Value* users = table.Find(std::string_view(userListKey))) {
        ReplaceUsers(*users);
    }
    if (const core::Value* last = table.Find(std::string_view(lastMsgId));
        last && last->IsInteger()) {
        _lastMessageId = last->AsInt32();
    }
    _lastMessage = std::make_shared<ChatMessage>();
    Raise(UChatEventType::ENTRY, reply);
}

void ChatManager::Request() {
    if (_querySended) {
        return;
    }
    if (_sendCount <= 0) {
        _sendCount = static_cast<float>(_queryPeriod);
        Send(std::make_shared<ChatMessage>());
    }
    _sendCount -= 1;
}

void ChatManager::Send(const ChatMessagePtr& record) {
    if (!_chatEntries) {
        return;
    }
    IRemoteObject& sender = Sender();
    _querySended = true;
    record->id = _lastMessageId;
    if (_entryInfo.IsTable()) {
        if (const core::Value* session = _entryInfo.AsTable()->Find("session");
            session && session->IsText()) {
            record->session = session->AsText();
        }
    }
    sender.Call(targetClassName, chatMessageName, core::Value(record),
                RemoteCallback(&ChatManager::OnChat));
}

void ChatManager::Say(const std::string& saymsg) {
    Say(saymsg, ChatMessageType::Message);
}

void ChatManager::Say(const std::string& message, const std::string& messageType) {
    auto msg = std::make_shared<ChatMessage>();
    msg->msg = message;
    msg->messageType = messageType;
    Say(msg);
}

void ChatManager::Say(const ChatMessagePtr& msg) {
    if (!_chatEntries) {
        Raise(UChatEventType::OUT, msg ? core::Value(msg) : core::Value());
        return;
    }
    if (!msg || msg->msg.empty()) {
        Raise(UChatEventType::EMPTY, msg ? core::Value(msg->msg) : core::Value());
        return;
    }
    if (msg->msg == _lastMessage->msg) {
        Raise(UChatEventType::FLOOD, msg->msg);
        return;
    }
    _sendCount = static_cast<float>(_queryPeriod);
    _lastMessage = msg;
    sendedMessage_ = true;
    Send(msg);
}

void ChatManager::OnChat(const core::Value& reply) {
    _querySended = false;
    sendedMessage_ = false;
    if (!reply.IsTable()) {
        Raise(UChatEventType::ERROR, reply);
        return;
    }
    const core::Table& table = *reply.AsTable();
    if (const core::Value* users = table.Find(std::string_view(userListKey))) {
        ReplaceUsers(*users);
    }
    if (const core::Value* msgs = table.Find(std::string_view(messagesListKey));
        msgs && msgs->IsList()) {
        for (const core::Value& item : *msgs->AsList()) {
            const ChatMessagePtr message = item.AsObjectOf<ChatMessage>();
            // A resent reply arrives twice: lines already taken are skipped by their ids.
            if (!message || message->id <= _lastMessageId) {
                continue;
            }
            message->senderName = GetUserName(message->userId);
            const auto color = Colors.find(message->messageType);
            message->color = color != Colors.end() ? color->second : kDefaultColor;
            const auto style = Styles.find(message->messageType);
            message->style = style != Styles.end() ? style->second : kDefaultStyle;
            _lastMessageId = message->id;
            _messages.push_back(message);
        }
        const size_t cap = static_cast<size_t>(std::max(_maxMessage, 0));
        if (_messages.size() > cap) {
            _messages.erase(_messages.begin(),
                            _messages.begin() + static_cast<long>(_messages.size() - cap));
        }
    }
    Raise(UChatEventType::RECIVED, reply);
}

void ChatManager::ChangeRoom(int32_t roomId) {
    if (!_chatEntries) {
        return;
    }
    IRemoteObject& sender = Sender();
    _querySended = true;
    sender.Call(targetClassName, changeRoomName, roomId, RemoteCallback(&ChatManager::OnRoom));
}

void ChatManager::OnRoom(const core::Value& reply) {
    _querySended = false;
    // The room comes as a record, or inside a table under "room" as the local server sends it.
    ChatRoomPtr received = reply.AsObjectOf<ChatRoom>();
    if (!received && reply.IsTable()) {
        if (const core::Value* inner = reply.AsTable()->Find("room")) {
            received = inner->AsObjectOf<ChatRoom>();
        }
    }
    if (!received) {
        Raise(UChatEventType::ERROR, reply);
        return;
    }
    room = received;
    Raise(UChatEventType::ROOM, core::Value(received));
}

void ChatManager::Quit() {
    IRemoteObject& sender = Sender();
    _chatEntries = false;
    _querySended = true;
    sender.Call(targetClassName, quitMessageName,
                _entryInfo.IsNull() ? core::Value::Table() : _entryInfo, RemoteCallback());
    _querySended = false;
}

}  // namespace Ostrel
