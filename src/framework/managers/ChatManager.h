#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Event.h"
#include "core/Reflectable.h"
#include "core/Value.h"
#include "framework/managers/UEvent.h"
#include "framework/wire/ChatRecords.h"
#include "serializer/Gateway.h"

namespace Ostrel {

struct ChatMessageType {
    static constexpr const char* Message = "Message";
    static constexpr const char* Service = "Service";
};

struct UChatEventType {
    static constexpr const char* ENTRY = "ENTRY";
    static constexpr const char* RECIVED = "RECIVED";
    static constexpr const char* ERROR = "ERROR";
    static constexpr const char* EMPTY = "EMPTY";
    static constexpr const char* FLOOD = "FLOOD";
    static constexpr const char* ROOM = "ROOM";
    static constexpr const char* OUT = "OUT";
};

class UChatEvent : public UEvent {};

// The framework's polling chat client of the server class "ChatManager". All state is
// process-wide; the instance only stands as sender and owner of the events.
class ChatManager : public core::Reflectable {
public:
    static inline GatewayType chatGateway = GatewayType::Www;
    static inline std::string targetClassName = "ChatManager";
    static inline std::string entryMethodName = "Entry";
    static inline std::string chatMessageName = "Say";
    static inline std::string changeRoomName = "Room";
    static inline std::string quitMessageName = "Quit";
    static inline std::string userListKey = "usrs";
    static inline std::string messagesListKey = "msgs";
    static inline std::string lastMsgId = "last";
    static std::map<std::string, core::Color> Colors;
    static std::map<std::string, std::string> Styles;
    static inline ChatRoomPtr room;

    // Received lines of a type with no entry in Colors or Styles (polls carry "message") take
    // these.
    static inline const core::Color kDefaultColor = core::Color(1, 1, 1, 1);
    static constexpr const char* kDefaultStyle = "Label";

    static inline core::Event<const UChatEvent&> ChatEvent;
    static inline std::map<std::string, ChatMessagePtr> ServiceMessages;

    static const std::shared_ptr<ChatManager>& Instance();

    static int32_t RefreshTime() { return _queryPeriod; }
    static void RefreshTime(int32_t period) { _queryPeriod = period; }
    // Set while a line sent by Say waits for its reply.
    static bool SendedMessage() { return sendedMessage_; }
    static bool Entered() { return _chatEntries; }
    static bool QuerySended() { return _querySended; }
    static float SendCount() { return _sendCount; }

    static const std::vector<ChatMessagePtr>& Messages() { return _messages; }
    static void AddMessage(const ChatMessagePtr& msg);
    static void RemoveMessage(int32_t messageIndex);
    static void RemoveMessage(const ChatMessagePtr& message);
    // Removes `to` messages from position `from` (a count, not an end); throws
    // std::out_of_range beyond the list.
    static void RemoveMessages(int32_t from, int32_t to);
    static void ClearMessages() { _messages.clear(); }

    // Throws std::out_of_range when the message's type has no colour.
    static void AddServiceMessage(const std::string& key, const ChatMessagePtr& msg);
    static void AddServiceMessages(const std::map<std::string, ChatMessagePtr>& serviceMsgs);
    static void RemoveServiceMessage(const std::string& key);
    static void ClearServiceMessages() { ServiceMessages.clear(); }
    static void ServiceMessage(const std::string& text);
    static void ServiceMessage(const std::string& text, const std::string& msgType,
                               const core::Color& msgColor, const std::string& sender);

    static const std::map<int32_t, ChatUserPtr>& Users() { return _users; }
    static void ClearUsers() { _users.clear(); }
    static std::string GetUserName(int32_t userId);

    static void AddStyle(const std::string& msgType, const std::string& styleName);
    static void RemoveStyle(const std::string& msgType) { Styles.erase(msgType); }
    static void ClearStyle() { Styles.clear(); }

    static void Entry();
    static void Entry(const core::Value& info);
    static void Entry(const core::Value& info, int32_t refreshPeriod, int32_t maxMessage);
    // The polling tick.
    static void Request();
    static void Say(const std::string& saymsg);
    static void Say(const std::string& message, const std::string& messageType);
    static void Say(const ChatMessagePtr& msg);
    static void ChangeRoom(int32_t roomId);
    // Leaves the chat. The quit goes out as a plain call carrying the entry's table, so that the
    // server knows who leaves; nothing waits for its reply.
    static void Quit();

    static void Reset();

private:
    static IRemoteObject& Sender();
    static void Send(const ChatMessagePtr& record);
    static void Raise(const char* type, const core::Value& value);
    static void ReplaceUsers(const core::Value& users);
    static void OnEntry(const core::Value& reply);
    static void OnChat(const core::Value& reply);
    static void OnRoom(const core::Value& reply);

    static inline int32_t _queryPeriod = 5;
    static inline int32_t _maxMessage = 25;
    static inline float _sendCount = 0;
    static inline bool _chatEntries = false;
    static inline bool _querySended = false;
    static inline bool sendedMessage_ = false;
    static inline int32_t _lastMessageId = 0;
    static inline ChatMessagePtr _lastMessage = std::make_shared<ChatMessage>();
    static inline core::Value _entryInfo;
    static inline std::shared_ptr<IRemoteObject> _www;
    static inline std::vector<ChatMessagePtr> _messages;
    static inline std::map<int32_t, ChatUserPtr> _users;
    static inline std::mutex serviceLock_;
};

}  // namespace Ostrel
