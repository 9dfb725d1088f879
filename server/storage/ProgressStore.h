#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/PlayerStore.h"

namespace server {

// Where a player stands in the tutorial.
struct TutorialRecord {
    static constexpr int32_t kSkippedStep = -1;
    int32_t mode = 0;  // 0 until the client agrees one: 1 beginner, 2 advanced
    int32_t step = 1;  // from 1; kSkippedStep once skipped
    bool skipped = false;
};

// One deck slot: heroes and items have four slots each, numbered from 1.
struct DeckSlotRecord {
    bool hero = true;
    int32_t slot = 0;
    int32_t entityId = 0;
    int32_t costCategory = 0;  // items only
};

struct ChestRecord {
    int32_t id = 0;
    int32_t chestType = 0;
    int32_t slot = 0;            // home-map slot from 1; 0 when not in a slot
    std::string state = "slot";  // "slot", or "daily_slot" for the daily-quest stack
    int32_t openTime = 0;        // seconds the unlock countdown lasts
    int32_t startTime = 0;       // server time the countdown started; 0 before
    int32_t counter = 0;
    bool tutorialSpecial = false;  // the chest the tutorial guides the player to
};

// The player's progress beyond the account itself: the tutorial, the deck, the chests and the
// one-time rewards obtained. An account gets its starting state once (Start), the first time
// its progress is asked for, whoever created the account.
class ProgressStore {
public:
    explicit ProgressStore(Database& db) : db_(db) {}

    // False while the account has not been given its starting state.
    bool Started(int32_t playerId);
    // Records the starting state as given, with the tutorial at its beginning. Call inside the
    // transaction that gives the rest.
    void Start(int32_t playerId, int32_t now);

    std::optional<TutorialRecord> Tutorial(int32_t playerId);
    void SetTutorial(int32_t playerId, const TutorialRecord& tutorial);
    // The chest type the tutorial handed out at that step, when it did.
    std::optional<int32_t> TutorialChest(int32_t playerId, int32_t step);
    void RecordTutorialChest(int32_t playerId, int32_t step, int32_t chestType, int32_t now);

    // Heroes first, then items, each by slot.
    std::vector<DeckSlotRecord> Deck(int32_t playerId);
    void SetDeckSlot(int32_t playerId, const DeckSlotRecord& slot);

    // Chests by slot (those outside a slot last), then by id.
    std::vector<ChestRecord> Chests(int32_t playerId);
    int32_t GrantChest(int32_t playerId, const ChestRecord& chest, int32_t now);

    // In the order obtained.
    std::vector<std::string> Rewards(int32_t playerId);
    // Nothing changes when the reward is already obtained; true when it is obtained now.
    bool ObtainReward(int32_t playerId, const std::string& reward, int32_t now);
    // The first-team reward ("FIRST_CLAN") for a player who is in a team: obtained once per
    // account, crediting `gems` the time it is obtained. Call inside the transaction that puts
    // the player in the team (or that finds him there).
    void ObtainFirstTeamReward(PlayerStore& players, int32_t playerId, int32_t gems, int32_t now);

private:
    Database& db_;
};

}  // namespace server
