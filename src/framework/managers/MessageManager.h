#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Reflectable.h"
#include "core/Value.h"
#include "framework/managers/Models.h"
#include "framework/managers/UEvent.h"

namespace Ostrel {

enum class UMessageType : int32_t {
    Message = 0,
    Alert = 1,
    Warning = 2,
    Query = 3,
    Error = 4,
    Dialog = 5,
    Splash = 6
};

using UMessageEvent = core::Event<const UEvent&>;

class UMessageButton : public core::Reflectable,
                       public std::enable_shared_from_this<UMessageButton> {
public:
    using OnButton = std::function<void(const core::Value& data)>;

    UMessageButton() = default;
    UMessageButton(std::string buttonLabel, OnButton callbackFunction, core::Value callbackValue)
        : label(std::move(buttonLabel)),
          callback(std::move(callbackFunction)),
          value(std::move(callbackValue)) {}
    UMessageButton(std::string buttonLabel, std::shared_ptr<UCommand> ucommand)
        : label(std::move(buttonLabel)), command(std::move(ucommand)) {}

    std::string label;
    OnButton callback;
    std::shared_ptr<UCommand> command;
    core::Value value;
    UMessageEvent onEvent;

    // Runs the command, then the callback, then raises "CLICK".
    void Click();
    void Realise() { Click(); }
    std::string ToString() const;
};
using UMessageButtonPtr = std::shared_ptr<UMessageButton>;

class UMessage : public core::Reflectable, public std::enable_shared_from_this<UMessage> {
public:
    std::string text;
    core::Value messageType = core::Value(static_cast<int32_t>(UMessageType::Alert));
    UMessageEvent onEvent;

    const std::vector<UMessageButtonPtr>& Buttons() const { return buttons_; }
    // Subscribes this message to every button's event, again at each write. The message must be
    // held by a shared_ptr.
    void Buttons(std::vector<UMessageButtonPtr> buttons);
    void OnChildEvent(const UEvent& uEvent);
    std::string ToString() const;

private:
    std::vector<UMessageButtonPtr> buttons_;
};
using UMessagePtr = std::shared_ptr<UMessage>;

// The framework's messages to the user: predefined messages by key and the announcement of
// each message to show; it draws nothing itself.
class MessageManager {
public:
    using MessagesEvent = core::Event<const UMessagePtr&>;
    using MessageMap = std::map<int32_t, UMessagePtr>;

    static inline MessageMap Messages;
    static inline MessagesEvent OnMessageStart;
    static inline MessagesEvent OnMessageEnd;

    static MessageManager& Instance();
    static MessageManager& GetInstance() { return Instance(); }

    static void AddMessage(int32_t messageKey, const UMessagePtr& msg);
    static void AddMessages(const MessageMap& messages);
    static const MessageMap& GetMessages() { return Messages; }
    static void RemoveMessage(int32_t messageKey);
    static void RemoveMessage(const UMessagePtr& msg);
    static void ClearMessages() { Messages.clear(); }

    // Rows split at `splitter` into columns; button j reads its four columns 4 * j further.
    // A bad row fails the whole call (std::invalid_argument). The commands made here come from
    // data: they reach only members their class allows.
    static MessageMap ParseFromStrings(const std::vector<std::string>& strings,
                                       int32_t messageNumber, int32_t messageText,
                                       int32_t buttonsCount, int32_t buttonLabel,
                                       int32_t commandTarget, int32_t commandMember,
                                       int32_t commandValue, char splitter);

    static void Show(const UMessagePtr& message);
    static void Show(int32_t messageKey);
    static void Show(const std::string& messageText);
    static void Show(const std::string& messageText, const UMessageButtonPtr& button);
    static void Show(const std::string& messageText, const std::vector<UMessageButtonPtr>& buttons);
    static void Show(const std::string& messageText, const std::vector<UMessageButtonPtr>& buttons,
                     const core::Value& messageType);
    static void HideEvent(const UMessagePtr& message) { OnMessageEnd.Invoke(message); }

    static void Reset();

private:
    static inline std::mutex lock_;
};

// A message that is only stored; nothing reads it.
class UDialogMessage {
public:
    void Show() {}
    void Show(UMessagePtr umsg) {
        _msg = std::move(umsg);
        _showed = true;
    }

private:
    UMessagePtr _msg;
    bool _showed = false;
    float _showTime = 5.0f;
};

}  // namespace Ostrel
