#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Value.h"
#include "server/commands/DataLoaderCommands.h"
#include "server/gateway/Gateway.h"

namespace server {

// The economy's commands, deciding every reward and price from the content:
// "ChestGateway_openChest" (a shop pack by "type", a ready map chest by "id"), "_activeChest",
// "_unlockChest", "_openScheduledChest", "_openDestructionChest", "_setScheduledChestSeen",
// "_setDestructionChestStarted", "PlayerGateway_purchaseMultipleSpell", "_purchaseSpell",
// "_useSpell" and "DataLoader_getLeagueRanking". They answer in the plain form: a refusal is
// {"success": false, "error"} and leaves nothing behind.
//
// Opening is idempotent per chest: the reveal of a map chest (by id), of a free chest (by its
// reference time) or of a destruction chest (by its reference time) is stored with the grant,
// so the same open again (a resend whose first reply was lost) pays nothing more and answers
// the same "open_chest_reward". Gems are debited in the transaction that grants the reward.
// Without content the commands refuse.
void RegisterEconomyCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content);

// The matches against the computer, played on the device: "GameGateway_play" {"type": "ia"}
// opens a game of the caller's ({"success": true, "gameID"}); "GameGateway_endGamePve"
// {"gameID", "win"} ends it once, for the account that opened it only: a won game gives the
// content's "TRAINING_WIN_CHEST_TYPE" in a free map slot. The reply {"success": true,
// "chest_reward": the chest type given, 0 for none} is the same for a resent report. Without
// content the games are kept and no chest is given.
void RegisterTrainingCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content);

namespace economy {
// The home screen's sections of the two timed chests, as the main-menu data carry them:
// {"reference_available_time", "server_time"} and the same with "destruction_count".
core::Value ScheduledChestSection(Storage& storage, int32_t playerId, int32_t now);
core::Value DestructionChestSection(Storage& storage, int32_t playerId, int32_t now);
// Free chests waiting now: 0 before the reference time, then 1, 2 once a whole reload period
// has passed; never more than 2.
int32_t ScheduledChestsWaiting(int32_t referenceTime, int32_t reloadSeconds, int32_t now);
// Counts a match's destroyed buildings towards the destruction chest.
void AddDestructions(Storage& storage, int32_t playerId, int32_t count, int32_t now);
// Grants a chest of that type to the caller once per key and returns its reveal
// ("open_chest_reward"); the same key again grants nothing and returns the same reveal.
core::Value OpenChestOnce(CommandContext& c, const StartupContent& content, const std::string& key,
                          int32_t chestType);
}  // namespace economy

}  // namespace server
