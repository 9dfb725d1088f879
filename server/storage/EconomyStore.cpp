/*
 * Reads and writes a player's chests, recorded chest rewards, timed chests and spell counts. Each
 * method runs one statement on the shared connection and begins no transaction, so recording an
 * opening and removing the chest succeed or fail together only inside a transaction started by the
 * caller.
 */
#include "server/storage/EconomyStore.h"

namespace server {

std::optional<ChestRecord> EconomyStore::FindChest(int32_t playerId, int32_t chestId) {
    auto q = db_.Prepare(
        "SELECT id, chest_type, slot, state, open_time, start_time, counter FROM player_chests "
        "WHERE player_id = ? AND id = ?");
    q.Bind(playerId, chestId);
    if (!q.Step()) {
        return std::nullopt;
    }
    ChestRecord c;
    c.id = q.Int(0);
    c.chestType = q.Int(1);
    c.slot = q.Int(2);
    c.state = q.Text(3);
    c.openTime = q.Int(4);
    c.startTime = q.Int(5);
    c.counter = q.Int(6);
    return c;
}

// Sets the slot, state and start time whatever the chest's state was, so a second call restarts
// start_time. An unknown chest matches no row and goes unreported.
void EconomyStore::StartChest(int32_t playerId, int32_t chestId, int32_t slot, int32_t now) {
    db_.Prepare(
           "UPDATE player_chests SET start_time = ?, slot = ?, state = 'slot' "
           "WHERE player_id = ? AND id = ?")
        .Bind(now, slot, playerId, chestId)
        .Run();
}

void EconomyStore::RemoveChest(int32_t playerId, int32_t chestId) {
    db_.Prepare("DELETE FROM player_chests WHERE player_id = ? AND id = ?")
        .Bind(playerId, chestId)
        .Run();
}

std::optional<std::string> EconomyStore::Opening(int32_t playerId, const std::string& key) {
    auto q = db_.Prepare("SELECT reward FROM chest_openings WHERE player_id = ? AND chest_key = ?");
    q.Bind(playerId, key);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Text(0);
}

bool EconomyStore::RecordOpening(int32_t playerId, const std::string& key,
                                 const std::string& reward, int32_t now) {
    db_.Prepare(
           "INSERT INTO chest_openings (player_id, chest_key, reward, opened_at) "
           "VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING")
        .Bind(playerId, key, reward, now)
        .Run();
    // A clash on the key leaves zero changed rows. The first call for "map:7" changes one row and
    // returns true; a repeat changes none, returns false and keeps the first reward. Changes() has
    // to be read before another write on this connection.
    return db_.Changes() > 0;
}

// Only updates, so the player's row must already have been created by LobbyStore::TimedChests;
// otherwise nothing is stored.
void EconomyStore::SetTimedChests(int32_t playerId, const TimedChestsRecord& record) {
    db_.Prepare(
           "UPDATE timed_chests SET scheduled_reference = ?, destruction_reference = ?, "
           "destruction_count = ? WHERE player_id = ?")
        .Bind(record.scheduledReference, record.destructionReference, record.destructionCount,
              playerId)
        .Run();
}

int32_t EconomyStore::SpellCount(int32_t playerId, int32_t spellId) {
    auto q = db_.Prepare("SELECT count FROM player_spells WHERE player_id = ? AND spell_id = ?");
    q.Bind(playerId, spellId);
    return q.Step() ? q.Int(0) : 0;
}

// Stores an absolute count rather than adding: holding 5 and setting 3 leaves 3. Setting 0 keeps
// the row, which is why Spells filters on count.
void EconomyStore::SetSpellCount(int32_t playerId, int32_t spellId, int32_t count) {
    db_.Prepare(
           "INSERT INTO player_spells (player_id, spell_id, count) VALUES (?1, ?2, ?3) "
           "ON CONFLICT (player_id, spell_id) DO UPDATE SET count = ?3")
        .Bind(playerId, spellId, count)
        .Run();
}

std::vector<std::pair<int32_t, int32_t>> EconomyStore::Spells(int32_t playerId) {
    auto q = db_.Prepare(
        "SELECT spell_id, count FROM player_spells WHERE player_id = ? AND count > 0 "
        "ORDER BY spell_id");
    q.Bind(playerId);
    std::vector<std::pair<int32_t, int32_t>> spells;
    while (q.Step()) {
        spells.emplace_back(q.Int(0), q.Int(1));
    }
    return spells;
}

}  // namespace server
