/*
 * Sends the two game commands and turns their replies into typed callback results. Each public
 * method checks its callback, builds the argument table and passes a closure to ExecuteCommand;
 * the closure hands the reply to ReadReplay or ReadGames. The readers look at server errors first,
 * then decode inside ReadReply, so a decoding exception becomes a plain failure for the caller.
 */
#include "net/GameGateway.h"

#include "core/Base64.h"
#include "core/TextForm.h"
#include "net/QGateway.h"

void GameGateway::ReadReplay(const std::string& command, const GatewayMessage& message,
                             const OnReplayDataResult& callback) {
    if (message.HaveErrors()) {
        callback(false, std::nullopt);
        return;
    }
    const core::Value replay = message.GetData("replayBase64");
    if (replay.IsNull()) {
        callback(false, std::nullopt);
        return;
    }
    std::optional<core::Bytes> bytes;
    if (!ReadReply(command, [&] { bytes = core::DecodeBase64(core::ToText(replay)); })) {
        callback(false, std::nullopt);
        return;
    }
    // Called outside ReadReply on purpose: an exception thrown by the callback is not taken for an
    // unreadable reply, and the callback is not called a second time with false.
    callback(true, bytes);
}

void GameGateway::ReadGames(const std::string& command, const GatewayMessage& message,
                            const OnGetLastGamesTVResult& callback) {
    if (message.HaveErrors()) {
        callback(false, std::nullopt);
        return;
    }
    std::optional<std::vector<GameHistory>> games;
    if (!ReadReply(command,
                   [&] { games = GameHistory::ReadList(message.GetData("games_history")); })) {
        callback(false, std::nullopt);
        return;
    }
    // Success does not promise a list: when "games_history" is missing or not a list, ReadList
    // gives nullopt without throwing, and the callback gets true with nullopt.
    callback(true, games);
}

void GameGateway::GetReplay(int64_t gameID, OnReplayDataResult callback) {
    RequireCallback(callback, "GameGateway_getReplay");
    const auto id = NarrowId(gameID);
    // For example, 2147483647 still fits and is sent, while 2147483648 is logged and refused
    // before the argument table is built.
    if (!id) {
        IdOutOfRange("GameGateway_getReplay", "game_id", gameID);
        callback(false, std::nullopt);
        return;
    }
    auto args = core::Table::Make();
    args->Set("game_id", *id);
    ExecuteCommand(GATEWAY_NAME, "getReplay", args,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       ReadReplay("GameGateway_getReplay", message, callback);
                   }));
}

void GameGateway::GetLastGamesTV(OnGetLastGamesTVResult callback) {
    RequireCallback(callback, "GameGateway_getLastGamesTV");
    auto args = core::Table::Make();
    args->Set("version", QGateway::appVersionSource());
    ExecuteCommand(GATEWAY_NAME, "getLastGamesTV", args,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       ReadGames("GameGateway_getLastGamesTV", message, callback);
                   }));
}
