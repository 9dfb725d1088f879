#include "framework/managers/MessageManager.h"

#include <charconv>
#include <stdexcept>

#include "core/Statics.h"
#include "core/TextForm.h"
#include "framework/managers/CommandManager.h"
#include "serializer/ULog.h"

namespace Ostrel {

// --- buttons and messages ---

void UMessageButton::Click() {
    if (command) {
        (void)CommandManager::Execute(command);
    }
    if (callback) {
        callback(value);
    }
    if (onEvent.Count() > 0) {
        UEvent event;
        event.sender = core::Value(shared_from_this());
        event.owner = event.sender;
        event.eventType = UEventType::CLICK;
        event.value = value;
        onEvent.Invoke(event);
    }
}

std::string UMessageButton::ToString() const {
    return "UMessageButton label: " + label +
           " value: " + (value.IsNull() ? "" : core::ToText(value));
}

void UMessage::Buttons(std::vector<UMessageButtonPtr> buttons) {
    buttons_ = std::move(buttons);
    std::weak_ptr<UMessage> self = weak_from_this();
    for (const UMessageButtonPtr& button : buttons_) {
        if (button) {
            // Held weakly: a button may outlive its message.
            button->onEvent += [self](const UEvent& e) {
                if (auto message = self.lock()) {
                    message->OnChildEvent(e);
                }
            };
        }
    }
}

void UMessage::OnChildEvent(const UEvent& uEvent) {
    if (onEvent.Count() > 0) {
        onEvent.Invoke(uEvent.PassedOn(core::Value(shared_from_this())));
    }
}

std::string UMessage::ToString() const {
    std::string text_ = "UMessage text: " + text + " type: " + core::ToText(messageType) + " ;";
    for (const UMessageButtonPtr& button : buttons_) {
        text_ += " " + (button ? button->ToString() : std::string()) + " ; ";
    }
    return text_;
}

// --- MessageManager ---

MessageManager& MessageManager::Instance() {
    static MessageManager instance;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::MessageManager", &MessageManager::Reset);
        return true;
    }();
    (void)registered;
    return instance;
}

void MessageManager::Reset() {
    Messages.clear();
    OnMessageStart.RemoveAllListeners();
    OnMessageEnd.RemoveAllListeners();
}

void MessageManager::AddMessage(int32_t messageKey, const UMessagePtr& msg) {
    Instance();
    Messages[messageKey] = msg;
}

void MessageManager::AddMessages(const MessageMap& messages) {
    for (const auto& [key, msg] : messages) {
        AddMessage(key, msg);
    }
}

void MessageManager::RemoveMessage(int32_t messageKey) {
    if (Messages.count(messageKey)) {
        std::lock_guard lock(lock_);
        Messages.erase(messageKey);
    }
}

void MessageManager::RemoveMessage(const UMessagePtr& msg) {
    std::lock_guard lock(lock_);
    int32_t last = -1;
    bool found = false;
    for (const auto& [key, value] : Messages) {
        if (value == msg) {
            last = key;
            found = true;
        }
    }
    // Keys below 0 are never removed this way.
    if (found && last >= 0) {
        Messages.erase(last);
    }
}

namespace {

std::vector<std::string> Split(const std::string& row, char splitter) {
    std::vector<std::string> columns;
    size_t start = 0;
    for (;;) {
        const size_t at = row.find(splitter, start);
        columns.push_back(
            row.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return columns;
        }
        start = at + 1;
    }
}

const std::string& Column(const std::vector<std::string>& columns, int64_t index) {
    if (index < 0 || static_cast<size_t>(index) >= columns.size()) {
        throw std::invalid_argument("ParseFromStrings: a row has no column " +
                                    std::to_string(index));
    }
    return columns[static_cast<size_t>(index)];
}

int32_t Integer(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument("ParseFromStrings: \"" + text + "\" is not an integer");
    }
    return value;
}

// More buttons than a row can hold is a broken row, not a reason to allocate.
constexpr int32_t kMaxButtons = 64;

}  // namespace

MessageManager::MessageMap MessageManager::ParseFromStrings(
    const std::vector<std::string>& strings, int32_t messageNumber, int32_t messageText,
    int32_t buttonsCount, int32_t buttonLabel, int32_t commandTarget, int32_t commandMember,
    int32_t commandValue, char splitter) {
    MessageMap result;
    for (const std::string& row : strings) {
        const std::vector<std::string> columns = Split(row, splitter);
        auto message = std::make_shared<UMessage>();
        message->text = Column(columns, messageText);
        const int32_t count = Integer(Column(columns, buttonsCount));
        if (count < 0 || count > kMaxButtons) {
            throw std::invalid_argument("ParseFromStrings: bad button count " +
                                        std::to_string(count));
        }
        std::vector<UMessageButtonPtr> buttons;
        for (int32_t j = 0; j < count; ++j) {
            const int64_t offset = 4 * static_cast<int64_t>(j);
            auto command = std::make_shared<UCommand>();
            command->target = Column(columns, commandTarget + offset);
            command->member = Column(columns, commandMember + offset);
            const std::string& value = Column(columns, commandValue + offset);
            if (!value.empty()) {
                command->parameters = {core::Value(value)};
            }
            CommandManager::MarkReceived(command);
            buttons.push_back(
                std::make_shared<UMessageButton>(Column(columns, buttonLabel + offset), command));
        }
        message->Buttons(std::move(buttons));
        const int32_t number = Integer(Column(columns, messageNumber));
        if (!result.emplace(number, message).second) {
            throw std::invalid_argument("ParseFromStrings: message number " +
                                        std::to_string(number) + " is used twice");
        }
    }
    return result;
}

void MessageManager::Show(const UMessagePtr& message) {
    OnMessageStart.Invoke(message);
}

void MessageManager::Show(int32_t messageKey) {
    const auto found = Messages.find(messageKey);
    if (found == Messages.end()) {
        ULog::Log("MessageManager: Messages not contains key " + std::to_string(messageKey));
        return;
    }
    Show(found->second);
}

void MessageManager::Show(const std::string& messageText) {
    Show(messageText, std::vector<UMessageButtonPtr>{},
         core::Value(static_cast<int32_t>(UMessageType::Alert)));
}

void MessageManager::Show(const std::string& messageText, const UMessageButtonPtr& button) {
    Show(messageText, std::vector<UMessageButtonPtr>{button});
}

void MessageManager::Show(const std::string& messageText,
                          const std::vector<UMessageButtonPtr>& buttons) {
    Show(messageText, buttons, core::Value(static_cast<int32_t>(UMessageType::Alert)));
}

void MessageManager::Show(const std::string& messageText,
                          const std::vector<UMessageButtonPtr>& buttons,
                          const core::Value& messageType) {
    auto message = std::make_shared<UMessage>();
    message->text = messageText;
    message->messageType = messageType;
    message->Buttons(buttons);
    Show(message);
}

}  // namespace Ostrel
