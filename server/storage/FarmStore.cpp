/*
 * Stores one row per player and monster type, and one per player and bush. The getters return
 * nullopt for a missing row, leaving the caller to supply the fresh state, and the setters insert
 * or overwrite. No clock is read here: times are stored and returned as given.
 */
#include "server/storage/FarmStore.h"

namespace server {

std::optional<MonsterState> FarmStore::Monster(int32_t playerId, int32_t typeId) {
    auto q = db_.Prepare(
        "SELECT life, last_killed FROM farm_monsters WHERE player_id = ? AND type_id = ?");
    q.Bind(playerId, typeId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return MonsterState{q.Int(0), q.Int(1)};
}

// Replaces both fields together, so a caller changing only life must pass the old lastKilled back.
void FarmStore::SetMonster(int32_t playerId, int32_t typeId, const MonsterState& state) {
    db_.Prepare(
           "INSERT INTO farm_monsters (player_id, type_id, life, last_killed) VALUES (?1, ?2, ?3, "
           "?4) ON CONFLICT (player_id, type_id) DO UPDATE SET life = ?3, last_killed = ?4")
        .Bind(playerId, typeId, state.life, state.lastKilled)
        .Run();
}

// The stored time may already have passed; comparing it with the current time is up to the caller.
std::optional<int32_t> FarmStore::BushReadyAt(int32_t playerId, int32_t bushId) {
    auto q = db_.Prepare("SELECT ready_at FROM farm_bushes WHERE player_id = ? AND bush_id = ?");
    q.Bind(playerId, bushId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

void FarmStore::SetBushReadyAt(int32_t playerId, int32_t bushId, int32_t readyAt) {
    db_.Prepare(
           "INSERT INTO farm_bushes (player_id, bush_id, ready_at) VALUES (?1, ?2, ?3) "
           "ON CONFLICT (player_id, bush_id) DO UPDATE SET ready_at = ?3")
        .Bind(playerId, bushId, readyAt)
        .Run();
}

}  // namespace server
