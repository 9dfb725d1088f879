#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Value.h"
#include "server/commands/DataLoaderCommands.h"
#include "server/gateway/Gateway.h"

namespace server {

// "DailyQuestGateway_resetQuest" {"quest_id"}: replaces one of the caller's quests by another of
// the catalogue that he does not hold, with no progress, for free, DAILY_QUEST_RESETS_PER_DAY
// times a UTC day. Plain reply {"success": true, "new_quest"}; a refusal (an unknown or someone
// else's quest, no reset left, nothing left to draw) is {"success": false, "error"}.
void RegisterQuestCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content);

// The daily quests of the content's catalogue (daily_quests.json), day by day: each UTC day an
// account holding fewer than DAILY_QUEST_MAX_COUNT quests is given one more (a new account is
// filled up at once), drawn from the catalogue among those it does not hold, and its resets
// start over. Every reader below first brings the account up to the current day.
namespace quests {

constexpr int32_t kDaySeconds = 24 * 60 * 60;

// The UTC day a server time falls in.
int32_t DayOf(int32_t now);
// Seconds left until the next UTC day (the next quest).
int32_t SecondsToNextDay(int32_t now);

// The home screen's "daily_quest" section: {"daily_quests", "new_quest_id" (the quest given
// since the last section, announced once), "can_reset", "next"}.
core::Value MenuSection(Storage& storage, const StartupContent& content, int32_t playerId,
                        int32_t now);

// What one side of a finished match did.
struct MatchOutcome {
    int32_t playerId = 0;
    bool won = false;
    std::vector<int32_t> heroIds;
    int32_t destroyed = 0;  // the opponent's towers and core
};

// What the quests made of it, as the client's pushed sections read them: the quests that
// advanced ("progress_quest") and those it completed ("success_quest", their gold paid and
// their chest stacked while the daily stack has room); null when none.
struct MatchProgress {
    core::Value progress;
    core::Value success;
};

// Counts a finished match towards the player's quests. Call inside a transaction.
MatchProgress CountMatch(Storage& storage, const StartupContent& content,
                         const MatchOutcome& outcome, int32_t now);

}  // namespace quests

}  // namespace server
