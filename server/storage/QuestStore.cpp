/*
 * Stores the daily quests an account holds and, in a separate row per player, the state of its
 * quest day. Give, SetProgress and Remove carry a quest through its life, while Day and SetDay
 * read and replace the day row. Neither side updates the other, so a caller that gives a quest
 * must also record the day.
 */
#include "server/storage/QuestStore.h"

namespace server {

std::vector<DailyQuestRecord> QuestStore::Quests(int32_t playerId) {
    auto q = db_.Prepare(
        "SELECT id, quest_id, progress FROM daily_quests WHERE player_id = ? ORDER BY id");
    q.Bind(playerId);
    std::vector<DailyQuestRecord> quests;
    while (q.Step()) {
        quests.push_back(DailyQuestRecord{q.Int(0), q.Int(1), q.Int(2)});
    }
    return quests;
}

// Both ids must match, so an id that belongs to another player's quest finds nothing. Remove and
// SetProgress apply the same condition and silently do nothing on a mismatch.
std::optional<DailyQuestRecord> QuestStore::Find(int32_t playerId, int32_t id) {
    auto q = db_.Prepare(
        "SELECT id, quest_id, progress FROM daily_quests WHERE player_id = ? AND id = ?");
    q.Bind(playerId, id);
    if (!q.Step()) {
        return std::nullopt;
    }
    return DailyQuestRecord{q.Int(0), q.Int(1), q.Int(2)};
}

int32_t QuestStore::Give(int32_t playerId, int32_t questId, int32_t now) {
    db_.Prepare(
           "INSERT INTO daily_quests (player_id, quest_id, progress, given_at) "
           "VALUES (?, ?, 0, ?)")
        .Bind(playerId, questId, now)
        .Run();
    // This is the id of the held quest, the one Find, SetProgress and Remove expect, not the
    // catalogue's questId.
    return db_.LastInsertId32();
}

void QuestStore::Remove(int32_t playerId, int32_t id) {
    db_.Prepare("DELETE FROM daily_quests WHERE player_id = ? AND id = ?").Bind(playerId, id).Run();
}

// Stores the total, not an increment: going from 2 to 3 takes a 3.
void QuestStore::SetProgress(int32_t playerId, int32_t id, int32_t progress) {
    db_.Prepare("UPDATE daily_quests SET progress = ? WHERE player_id = ? AND id = ?")
        .Bind(progress, playerId, id)
        .Run();
}

std::optional<DailyQuestDayRecord> QuestStore::Day(int32_t playerId) {
    auto q = db_.Prepare(
        "SELECT day, resets_used, new_quest_id FROM daily_quest_days WHERE player_id = ?");
    q.Bind(playerId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return DailyQuestDayRecord{q.Int(0), q.Int(1), q.Int(2)};
}

// All three values are overwritten. To change one, such as resetsUsed, start from the record Day
// returned, or the others are lost.
void QuestStore::SetDay(int32_t playerId, const DailyQuestDayRecord& record) {
    db_.Prepare(
           "INSERT INTO daily_quest_days (player_id, day, resets_used, new_quest_id) "
           "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (player_id) DO UPDATE SET day = ?2, "
           "resets_used = ?3, new_quest_id = ?4")
        .Bind(playerId, record.day, record.resetsUsed, record.newQuestId)
        .Run();
}

}  // namespace server
