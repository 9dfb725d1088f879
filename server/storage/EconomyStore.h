#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/LobbyStore.h"
#include "server/storage/ProgressStore.h"

namespace server {

// The economy's records: the chests of the map slots as the chest commands change them, what
// each opened chest revealed, the timed chests' progress and the player spells held.
class EconomyStore {
public:
    explicit EconomyStore(Database& db) : db_(db) {}

    std::optional<ChestRecord> FindChest(int32_t playerId, int32_t chestId);
    void StartChest(int32_t playerId, int32_t chestId, int32_t slot, int32_t now);
    void RemoveChest(int32_t playerId, int32_t chestId);

    // The reveal recorded under a key ("map:<id>", "scheduled:<time>", ...) as JSON text.
    std::optional<std::string> Opening(int32_t playerId, const std::string& key);
    // False (nothing written) when that key was recorded already.
    bool RecordOpening(int32_t playerId, const std::string& key, const std::string& reward,
                       int32_t now);

    // Writes the timed chests that LobbyStore::TimedChests reads (and creates).
    void SetTimedChests(int32_t playerId, const TimedChestsRecord& record);

    int32_t SpellCount(int32_t playerId, int32_t spellId);
    void SetSpellCount(int32_t playerId, int32_t spellId, int32_t count);
    // Every spell held (count above 0) as {spell id, count}, by spell id.
    std::vector<std::pair<int32_t, int32_t>> Spells(int32_t playerId);

private:
    Database& db_;
};

}  // namespace server
