#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/storage/Database.h"

namespace server {

struct CardRecord {
    int32_t entityId = 0;
    int32_t tier = 1;
    int32_t quantity = 0;  // copies held towards the next tier
    bool seen = false;
    int32_t unlockedSkills = 0;  // how many of the hero's two skills are unlocked
};

// The cards each player owns.
class CollectionStore {
public:
    explicit CollectionStore(Database& db) : db_(db) {}

    // Adds copies of a card, creating the card at tier 1 when the player has none.
    void Grant(int32_t playerId, int32_t entityId, int32_t quantity);
    std::optional<CardRecord> Find(int32_t playerId, int32_t entityId);
    std::vector<CardRecord> List(int32_t playerId);
    // Raises the tier by one and spends the copies it took.
    void Upgrade(int32_t playerId, int32_t entityId, int32_t copiesSpent);
    void MarkSeen(int32_t playerId, int32_t entityId);
    // Raises the unlocked skills to `level` (never lowers them).
    void UnlockSkills(int32_t playerId, int32_t entityId, int32_t level);

private:
    Database& db_;
};

}  // namespace server
