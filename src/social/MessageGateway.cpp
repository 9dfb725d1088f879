/*
 * Fetches the team messages, posts a text to the team and asks for the unread count, all as
 * commands to the server's MessageGateway. Each call requires a callback, sends its command and
 * answers later from the reply handler. The two reading calls first turn away replies with errors,
 * then read the data inside ReadReply, so a reply that cannot be read reaches the caller as a
 * failure with its reason.
 */
#include "social/MessageGateway.h"

#include "net/ReplyRead.h"

void MessageGateway::GetLastMessages(OnGetLastMessagesResponse callback) {
    RequireCallback(callback, "MessageGateway_getLastMessages");
    ExecuteCommand(GATEWAY_NAME, "getLastMessages", nullptr,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       if (message.HaveErrors()) {
                           callback(false, ErrorOf(message), std::nullopt);
                           return;
                       }
                       MessageList messages;
                       std::string why;
                       const bool read = ReadReply(
                           "MessageGateway_getLastMessages",
                           [&] {
                               // Anything but a list is swapped for null, which
                               // UnserializeGenericList answers with nullopt instead of throwing;
                               // the caller then gets true with no list.
                               const core::Value list = message.GetData("messages");
                               messages = MessageProxy::UnserializeGenericList(
                                   list.IsList() ? list : core::Value());
                           },
                           &why);
                       if (!read) {
                           callback(false, ErrorText(why), std::nullopt);
                           return;
                       }
                       callback(true, std::nullopt, messages);
                   }));
}

void MessageGateway::SendMessageToTeamMembers(const std::string& text,
                                              OnSendMessageToTeamMembers callback) {
    RequireCallback(callback, "MessageGateway_sendMessageTextToTeamMembers");
    auto args = core::Table::Make();
    args->Set("message", text);
    ExecuteCommand(GATEWAY_NAME, "sendMessageTextToTeamMembers", args,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       // The whole error list goes to the caller, on success too, where the other
                       // two calls pass one ErrorText.
                       callback(!message.HaveErrors(), message.GetErrors());
                   }));
}

void MessageGateway::GetUnreadsCount(OnGetUnreadsCount callback) {
    RequireCallback(callback, "MessageGateway_getUnreadsCount");
    ExecuteCommand(
        GATEWAY_NAME, "getUnreadsCount", nullptr,
        OnExecuteCommand([callback](const GatewayMessage& message) {
            // Both failure paths hand over 0, so a caller must look at the flag before taking 0
            // for nothing unread.
            if (message.HaveErrors()) {
                callback(false, ErrorOf(message), 0);
                return;
            }
            int32_t count = 0;
            std::string why;
            const bool read = ReadReply(
                "MessageGateway_getUnreadsCount",
                [&] { count = reply::Int32Of(message.GetData("unreads_count"), "unreads_count"); },
                &why);
            if (!read) {
                callback(false, ErrorText(why), 0);
                return;
            }
            callback(true, std::nullopt, count);
        }));
}
