/*
 * Registers the raw command that issues a socket token for the calling player and returns it with
 * the number of players online.
 */
#include <string>

#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/socket/SocketTokens.h"

namespace server {

// The handler keeps a reference to tokens, which must outlive the gateway's use of it.
// playersOnline is moved into the handler and may be empty; the count is then 0.
void RegisterSocketTokenCommands(Gateway& gateway, SocketTokens& tokens,
                                 std::function<int()> playersOnline) {
    // A raw command: the client reads "success" as text and "nb_players" as decimal text.
    gateway.Register(
        "PlayerGateway", "getToken",
        [&tokens, playersOnline = std::move(playersOnline)](CommandContext& c) {
            const PlayerRecord& me = c.player();
            const std::string token = tokens.Issue(me.id, me.nickname);
            const int online = playersOnline ? playersOnline() : 0;
            return Reply::Plain(DataTable(
                {{"success", true}, {"token", token}, {"nb_players", std::to_string(online)}}));
        },
        CommandSpec{ReplyForm::Plain, true});
}

}  // namespace server
