#pragma once

#include <memory>

#include "server/gateway/Gateway.h"

namespace server {

struct StartupContent;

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
// The tutorial's commands: "PlayerGateway_selectTutorialMode", "_updatePlayerTutorial",
// "_skipTutorial" and "_logPlayerTutorialEvent", in the plain form. The progress advances one
// step at a time (a resend of the last update is answered again and changes nothing); the skip
// is allowed only by the define "TUTORIAL_SKIPABLE" or to an administrator; each chest of the
// define "TUTORIAL_CHEST_REWARDS" (step -> chest type) is handed out once, in the first free
// home-map slot. Without content (null) there are no chest rewards.
void RegisterTutorialCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content);
// "PlayerGateway_getToken": the socket servers' login tokens (registered by LocalServer).
void RegisterSocketTokenCommands(Gateway& gateway, class SocketTokens& tokens,
                                 std::function<int()> playersOnline);

}  // namespace server
