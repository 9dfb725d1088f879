#pragma once

#include <cstdint>
#include <optional>

#include "server/storage/Database.h"

namespace server {

struct MonsterState {
    int32_t life = 0;        // taps still needed; 0 while dead
    int32_t lastKilled = 0;  // server seconds of the last kill; 0 when never killed
};

// The farm of each player: monster spawners by type and bushes by id. A spawner or a bush
// without a row is fresh (full life, ready to harvest).
class FarmStore {
public:
    explicit FarmStore(Database& db) : db_(db) {}

    std::optional<MonsterState> Monster(int32_t playerId, int32_t typeId);
    void SetMonster(int32_t playerId, int32_t typeId, const MonsterState& state);
    // The server time at which the bush bears its loot.
    std::optional<int32_t> BushReadyAt(int32_t playerId, int32_t bushId);
    void SetBushReadyAt(int32_t playerId, int32_t bushId, int32_t readyAt);

private:
    Database& db_;
};

}  // namespace server
