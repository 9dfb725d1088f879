/*
 * Sends two commands about a single entity, both through one helper that puts the id in
 * "entity_id" and turns the reply into a success flag with an optional error text.
 */
#include "net/PlayerEntityCollectionGateway.h"

namespace {

void Send(const char* method, int32_t entityID,
          core::Callback<bool, const GatewayAccessor::ErrorText&> callback) {
    auto args = core::Table::Make();
    args->Set("entity_id", entityID);
    GatewayAccessor::ExecuteCommand(
        PlayerEntityCollectionGateway::GATEWAY_NAME, method, args,
        GatewayAccessor::OnExecuteCommand([callback](const GatewayMessage& message) {
            // A null callback doesn't hold back the command; only its reply goes unreported.
            if (callback) {
                // The text is set exactly when the flag is false, so a caller may test either one.
                callback(!message.HaveErrors(),
                         message.HaveErrors()
                             ? GatewayAccessor::ErrorText(message.GetErrorsInString())
                             : std::nullopt);
            }
        }));
}

}  // namespace

void PlayerEntityCollectionGateway::IncrementEntityTier(int32_t entityID,
                                                        OnIncrementEntityTier callback) {
    Send("incrementEntityTier", entityID, std::move(callback));
}

void PlayerEntityCollectionGateway::SetEntityAsSeen(int32_t entityID, OnSetEntityAsSeen callback) {
    Send("setEntityAsSeen", entityID, std::move(callback));
}
