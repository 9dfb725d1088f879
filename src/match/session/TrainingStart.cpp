/*
 * Sends the play request through the gateway and holds a result given to KeepEnd until the answer
 * arrives.
 */
#include "match/session/TrainingStart.h"

#include <utility>

#include "core/Value.h"
#include "match/session/Game.h"
#include "net/GatewayAccessor.h"
#include "net/GatewayMessage.h"

void TrainingStart::Ask(Game* session, const char* type, int32_t& gameID,
                        std::function<void(bool)> report) {
    awaited_ = true;
    auto args = core::Value::Table({{"type", type}});
    GatewayAccessor::ExecuteCommand(
        "GameGateway", "play", args.AsTable(),
        [this, session, &gameID, report = std::move(report)](const GatewayMessage& message) {
            // Tested before gameID or a member is touched, as the answer may come after the match
            // has changed.
            if (Game::instance != session) {
                return;
            }
            awaited_ = false;
            const core::Value success = message.GetData("success");
            const core::Value id = message.GetData("gameID");
            if (!message.HaveErrors() && success.IsBool() && success.AsBool() &&
                id.kind() == core::ValueKind::Int32) {
                gameID = id.AsInt32();
            }
            // Runs after the id is written, and after a refusal too, with gameID then left as it
            // was. The exchange empties keptEnd_, so an end is reported once.
            if (const std::optional<bool> won = std::exchange(keptEnd_, {})) {
                report(*won);
            }
        });
}

bool TrainingStart::KeepEnd(bool won) {
    if (!awaited_) {
        return false;
    }
    keptEnd_ = won;
    return true;
}
