#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Callback.h"
#include "core/Log.h"
#include "core/Value.h"
#include "net/GatewayMessage.h"

// Base of the typed command classes: sends the command (class <gateway>, method <command>,
// named "<gateway>_<command>" in messages) through QGateway and hands the reply over as a
// GatewayMessage. Every typed command reports to its callback whatever happens to the reply: a
// transport failure or a reply that is not a table is the single error "Bad server response", an
// envelope of the wrong form is its reading error, and a reply whose data its reader rejects is a
// failure of the command.
class GatewayAccessor {
public:
    using OnExecuteCommand = core::Callback<const GatewayMessage&>;
    using ErrorText = std::optional<std::string>;

    // arguments: null for none. The callback is required (std::invalid_argument otherwise).
    static void ExecuteCommand(const std::string& gatewayName, const std::string& command,
                               core::TablePtr arguments, OnExecuteCommand callback);

protected:
    template <class C>
    static void RequireCallback(const C& callback, const std::string& command) {
        if (!callback) {
            throw std::invalid_argument("GatewayAccessor: " + command + " needs a callback");
        }
    }

    // A 64-bit id as the 32-bit integer the commands carry; nothing when it does not fit, since
    // cutting it would address another replay, player or team.
    static std::optional<int32_t> NarrowId(int64_t id) {
        if (id < INT32_MIN || id > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<int32_t>(id);
    }
    static std::string IdOutOfRange(const std::string& command, const char* key, int64_t id);

    // Error text of a typed callback: null on success, each error followed by "\n" otherwise.
    static ErrorText ErrorOf(const GatewayMessage& message) {
        return message.HaveErrors() ? ErrorText(message.GetErrorsInString()) : std::nullopt;
    }

    // Runs a reply reader; false (logged, with the reason in *why) when it throws.
    template <class Read>
    static bool ReadReply(const std::string& command, Read&& read, std::string* why = nullptr) {
        try {
            std::forward<Read>(read)();
            return true;
        } catch (const std::exception& e) {
            core::Log::Error("net", command + ": unreadable reply: " + e.what());
            if (why) {
                *why = e.what();
            }
            return false;
        }
    }
};
