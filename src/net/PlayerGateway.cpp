/*
 * Wraps the server's player commands: each method sends one command and turns the reply into typed
 * callback arguments. Replies that need parsing are read inside ReadReply or by GameGateway's
 * readers, so a malformed reply reaches the caller as a failure, just like an error sent by the
 * server. The methods return before the answer is known, and results arrive only through the
 * callback. The one piece of shared state is the onPasswordSet hook, which EditPassword runs on
 * success.
 */
#include "net/PlayerGateway.h"

#include "core/Statics.h"
#include "net/QGateway.h"
#include "net/ReplyRead.h"

std::function<void()> PlayerGateway::onPasswordSet;

namespace {

// Initialising this constant at program start registers the reset, which empties the hook so that
// it can't keep calling into player data from before the reset.
const bool kRegistered = [] {
    core::Statics::Register("PlayerGateway::onPasswordSet",
                            [] { PlayerGateway::onPasswordSet = nullptr; });
    return true;
}();

}  // namespace

PlayerGateway::PlayerWithMinimalInfo PlayerGateway::ReadPlayer(const core::Value& value) {
    const core::Table& entry = reply::AsTable(value, "a players entry");
    PlayerWithMinimalInfo player(reply::Int64(entry, "id"), reply::Text(entry, "nickname"),
                                 reply::Int32(entry, "level"), reply::Int32(entry, "score"));
    // A player without a team has "id_team" missing or null and keeps teamID 0 and an empty name.
    // Once an id is there, "team_name" is read as well.
    if (const core::Value* team = entry.Find("id_team"); team && !team->IsNull()) {
        player.teamID = reply::Int32Of(*team, "id_team");
        player.teamName = reply::Text(entry, "team_name");
    }
    return player;
}

void PlayerGateway::FindsTopPlayers(OnTopTeamsResult callback) {
    RequireCallback(callback, "PlayerGateway_findsTopPlayers");
    ExecuteCommand(GATEWAY_NAME, "findsTopPlayers", nullptr,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       if (message.HaveErrors()) {
                           callback(false, ErrorOf(message), std::nullopt);
                           return;
                       }
                       // Stays empty when "players" is not a list, and the callback still reports
                       // success then. An empty list gives a vector with no entries, so callers
                       // must tell the two apart before dereferencing.
                       std::optional<std::vector<PlayerWithMinimalInfo>> players;
                       std::string why;
                       const bool read = ReadReply(
                           "PlayerGateway_findsTopPlayers",
                           [&] {
                               const core::Value list = message.GetData("players");
                               if (list.IsList()) {
                                   players.emplace();
                                   for (const core::Value& entry : *list.AsList()) {
                                       players->push_back(ReadPlayer(entry));
                                   }
                               }
                           },
                           &why);
                       // One bad entry fails the whole reply: the players read before it are
                       // dropped and the caller gets the reason instead.
                       if (!read) {
                           callback(false, ErrorText(why), std::nullopt);
                           return;
                       }
                       callback(true, std::nullopt, players);
                   }));
}

void PlayerGateway::GetGamesHistory(OnLastGamesResult callback) {
    RequireCallback(callback, "PlayerGateway_getGamesHistory");
    auto args = core::Table::Make();
    // The history request carries the app's version; parsing and the callback are left to
    // GameGateway.
    args->Set("version", QGateway::appVersionSource());
    ExecuteCommand(GATEWAY_NAME, "getGamesHistory", args,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       GameGateway::ReadGames("PlayerGateway_getGamesHistory", message, callback);
                   }));
}

void PlayerGateway::GetReplay(int64_t gameID, OnReplayDataResult callback) {
    RequireCallback(callback, "PlayerGateway_getReplayFromHistory");
    // The id is 64 bits wide here but must be narrowed for the command. For example, 5000000000
    // doesn't fit in 32 bits, so it is reported and the callback gets false before this method
    // returns.
    const auto id = NarrowId(gameID);
    if (!id) {
        IdOutOfRange("PlayerGateway_getReplayFromHistory", "game_id", gameID);
        callback(false, std::nullopt);
        return;
    }
    auto args = core::Table::Make();
    args->Set("game_id", *id);
    ExecuteCommand(GATEWAY_NAME, "getReplayFromHistory", args,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       GameGateway::ReadReplay("PlayerGateway_getReplayFromHistory", message,
                                               callback);
                   }));
}

void PlayerGateway::GetPasswordExist(OnGetPasswordExistResult callback) {
    RequireCallback(callback, "PlayerGateway_getPasswordExist");
    ExecuteCommand(GATEWAY_NAME, "getPasswordExist", nullptr,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       if (message.HaveErrors()) {
                           // The first flag tells whether the answer is known, the second whether
                           // a password exists. With the first false, the second means nothing.
                           callback(false, false);
                           return;
                       }
                       bool exist = false;
                       const bool read = ReadReply("PlayerGateway_getPasswordExist", [&] {
                           const core::Value value = message.GetData("exist");
                           // A missing or mistyped value counts as a failed read, so it can't be
                           // taken for an account without a password.
                           if (!value.IsBool()) {
                               throw ReplyError("\"exist\" is not a boolean");
                           }
                           exist = value.AsBool();
                       });
                       if (!read) {
                           callback(false, false);
                           return;
                       }
                       callback(true, exist);
                   }));
}

void PlayerGateway::UnlockHeroSkills(const core::Value& heroIds,
                                     OnUnlockPassiveHeroSkills callback) {
    RequireCallback(callback, "PlayerGateway_unlockHeroSkills");
    auto args = core::Table::Make();
    // The ids are passed on as given, with no check of their shape here.
    args->Set("hero_ids", heroIds);
    ExecuteCommand(GATEWAY_NAME, "unlockHeroSkills", args,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       callback(!message.HaveErrors());
                   }));
}

void PlayerGateway::EditPassword(const std::string& newPassword, OnEditPasswordResult callback) {
    RequireCallback(callback, "PlayerGateway_editPassword");
    auto args = core::Table::Make();
    args->Set("password", newPassword);
    ExecuteCommand(GATEWAY_NAME, "editPassword", args,
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       const bool success = !message.HaveErrors();
                       // The hook runs before the callback, so the caller already sees the updated
                       // player data. It is looked up when the reply arrives, so one installed or
                       // cleared after sending is respected.
                       if (success && onPasswordSet) {
                           onPasswordSet();
                       }
                       callback(success);
                   }));
}
