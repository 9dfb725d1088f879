#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/storage/Database.h"

namespace server {

// One daily quest an account holds: its own id (what the client names it by), the catalogue
// quest it is, and the progress made.
struct DailyQuestRecord {
    int32_t id = 0;
    int32_t questId = 0;
    int32_t progress = 0;
};

// The account's quest day: the UTC day of its last daily grant, the resets taken that day and
// the quest given that the home screen has not announced yet (0: none).
struct DailyQuestDayRecord {
    int32_t day = 0;
    int32_t resetsUsed = 0;
    int32_t newQuestId = 0;
};

class QuestStore {
public:
    explicit QuestStore(Database& db) : db_(db) {}

    // In the order given.
    std::vector<DailyQuestRecord> Quests(int32_t playerId);
    std::optional<DailyQuestRecord> Find(int32_t playerId, int32_t id);
    int32_t Give(int32_t playerId, int32_t questId, int32_t now);
    void Remove(int32_t playerId, int32_t id);
    void SetProgress(int32_t playerId, int32_t id, int32_t progress);

    // None before the account's first grant.
    std::optional<DailyQuestDayRecord> Day(int32_t playerId);
    void SetDay(int32_t playerId, const DailyQuestDayRecord& record);

private:
    Database& db_;
};

}  // namespace server
