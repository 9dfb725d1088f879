/*
 * Declares the asynchronous calls for team messages; they are static, keep no state here, and
 * report through a callback whose first argument tells success.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "net/GatewayAccessor.h"
#include "social/MessageProxy.h"

// Team messages.
class MessageGateway : public GatewayAccessor {
public:
    static constexpr const char* GATEWAY_NAME = "MessageGateway";

    using MessageList = std::optional<std::vector<std::shared_ptr<MessageProxy>>>;
    using OnGetLastMessagesResponse = core::Callback<bool, const ErrorText&, const MessageList&>;
    using OnSendMessageToTeamMembers = core::Callback<bool, const std::vector<std::string>&>;
    using OnGetUnreadsCount = core::Callback<bool, const ErrorText&, int32_t>;

    // True may still come with a null list, when the reply holds none, so test both before reading
    // it.
    static void GetLastMessages(OnGetLastMessagesResponse callback);
    static void SendMessageToTeamMembers(const std::string& message,
                                         OnSendMessageToTeamMembers callback);
    static void GetUnreadsCount(OnGetUnreadsCount callback);
};
