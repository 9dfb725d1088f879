/*
 * Wraps each typed command around QGateway and turns whatever comes back into a GatewayMessage, so
 * callers test HaveErrors instead of handling exceptions or raw values.
 */
#include "net/GatewayAccessor.h"

#include <stdexcept>

#include "net/QGateway.h"

void GatewayAccessor::ExecuteCommand(const std::string& gatewayName, const std::string& command,
                                     core::TablePtr arguments, OnExecuteCommand callback) {
    if (!callback) {
        throw std::invalid_argument("GatewayAccessor: " + gatewayName + "_" + command +
                                    " needs a callback");
    }
    const GatewayCommand fields{gatewayName, command};
    const std::string name = fields.Name();
    if (!arguments) {
        arguments = core::Table::Make();
    }
    // The closure holds copies of the callback and the name, since the reply may come after this
    // function has returned.
    QGateway::ExecuteWithCallback(
        fields, core::Value(arguments),
        Ostrel::RemoteCallback([callback, name](const core::Value& result) {
            if (!result.IsTable()) {
                callback(GatewayMessage::GenerateNoServerResponse());
                return;
            }
            GatewayMessage message;
            try {
                message = GatewayMessage::UnserializeNewInstance(result.AsTable());
            } catch (const std::invalid_argument& e) {
                // Not an envelope: the command fails with the reason.
                core::Log::Error("net", name + ": " + e.what());
                message = GatewayMessage{};
                message.errors.push_back(e.what());
            }
            // Placed after the try block, so an invalid_argument thrown by the callback itself is
            // not reported as a bad envelope.
            callback(message);
        }));
}

// Logs the text and also returns it, for callers that report a reason. Id 3000000000 under
// "game_id" gives: "game_id" 3000000000 does not fit 32 bits, after the command name.
std::string GatewayAccessor::IdOutOfRange(const std::string& command, const char* key, int64_t id) {
    const std::string text =
        command + ": \"" + key + "\" " + std::to_string(id) + " does not fit 32 bits";
    core::Log::Error("net", text);
    return text;
}
