#pragma once

#include "server/gateway/Gateway.h"

namespace server {

// The typed commands of the client's command classes, each under its class name:
// "GameGateway", "PlayerGateway", "MessageGateway", "PlayerEntityCollectionGateway",
// "FarmGateway" and "TeamGateway".
void RegisterTypedCommands(Gateway& gateway);

void RegisterGameCommands(Gateway& gateway);
// "GameGateway_endGameReward": the end-of-match report of the match server's matches.
void RegisterMatchCommands(Gateway& gateway);
void RegisterPlayerCommands(Gateway& gateway);
void RegisterMessageCommands(Gateway& gateway);
void RegisterCollectionCommands(Gateway& gateway);
void RegisterDeckCommands(Gateway& gateway);  // the deck and the gold conversions
// The gems that buy `gold` at `ratio` gems per gold: the single-precision product, rounded up.
int32_t GemsForGold(float ratio, int32_t gold);
void RegisterFarmCommands(Gateway& gateway);
// The caller's whole farm as the lobby loads it: {"monsters": [...], "bushs": [...]}, every
// spawner and bush of the rules as it stands now.
core::Value FarmRecord(CommandContext& c);
void RegisterTeamCommands(Gateway& gateway);
// "PlayerGateway_getToken": the socket servers' login tokens (registered by LocalServer).
void RegisterSocketTokenCommands(Gateway& gateway, class SocketTokens& tokens,
                                 std::function<int()> playersOnline);

}  // namespace server
