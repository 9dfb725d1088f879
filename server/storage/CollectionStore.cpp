/*
 * Reads and changes rows of the collection table, one per player and card. Find and List share
 * kSelect and turn rows into CardRecord through Read; the other methods are single statements that
 * leave the arithmetic to SQLite. Apart from Grant, the writers change nothing and report nothing
 * when the player lacks the card.
 */
#include "server/storage/CollectionStore.h"

namespace server {

namespace {

// The statement must stand on a row, and the column numbers follow the order in kSelect: change
// both together.
CardRecord Read(const Statement& row) {
    CardRecord card;
    card.entityId = row.Int(0);
    card.tier = row.Int(1);
    card.quantity = row.Int(2);
    card.seen = row.Int(3) != 0;
    card.unlockedSkills = row.Int(4);
    return card;
}

constexpr const char* kSelect =
    "SELECT entity_id, tier, quantity, seen, skills_unlocked FROM collection ";

}  // namespace

// SQLite adds in 64 bits, so the sum is exact before MIN caps it: 2147483600 + 100 is stored as
// 2147483647. Without the cap Statement::Int would throw on the next read of the card.
void CollectionStore::Grant(int32_t playerId, int32_t entityId, int32_t quantity) {
    db_.Prepare(
           "INSERT INTO collection (player_id, entity_id, quantity) VALUES (?1, ?2, ?3) "
           "ON CONFLICT (player_id, entity_id) DO UPDATE SET quantity = MIN(quantity + ?3, "
           "2147483647)")
        .Bind(playerId, entityId, quantity)
        .Run();
}

std::optional<CardRecord> CollectionStore::Find(int32_t playerId, int32_t entityId) {
    auto q = db_.Prepare(std::string(kSelect) + "WHERE player_id = ? AND entity_id = ?");
    q.Bind(playerId, entityId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return Read(q);
}

std::vector<CardRecord> CollectionStore::List(int32_t playerId) {
    auto q = db_.Prepare(std::string(kSelect) + "WHERE player_id = ? ORDER BY entity_id");
    q.Bind(playerId);
    std::vector<CardRecord> out;
    while (q.Step()) {
        out.push_back(Read(q));
    }
    return out;
}

// The copies held are not compared with copiesSpent here, so the caller must have checked them
// first.
void CollectionStore::Upgrade(int32_t playerId, int32_t entityId, int32_t copiesSpent) {
    db_.Prepare(
           "UPDATE collection SET tier = tier + 1, quantity = quantity - ? "
           "WHERE player_id = ? AND entity_id = ?")
        .Bind(copiesSpent, playerId, entityId)
        .Run();
}

void CollectionStore::MarkSeen(int32_t playerId, int32_t entityId) {
    db_.Prepare("UPDATE collection SET seen = 1 WHERE player_id = ? AND entity_id = ?")
        .Bind(playerId, entityId)
        .Run();
}

void CollectionStore::UnlockSkills(int32_t playerId, int32_t entityId, int32_t level) {
    db_.Prepare(
           "UPDATE collection SET skills_unlocked = MAX(skills_unlocked, ?) "
           "WHERE player_id = ? AND entity_id = ?")
        .Bind(level, playerId, entityId)
        .Run();
}

}  // namespace server
