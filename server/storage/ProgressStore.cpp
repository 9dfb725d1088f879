/*
 * Keeps a player's tutorial, deck, chests and one-time rewards, each in a table keyed by player
 * id. The player_progress row made by Start is both the mark that Started looks for and the row
 * that Tutorial reads and SetTutorial updates, so Start has to come before SetTutorial. No method
 * opens a transaction; grouping several writes is the caller's part. The first-team reward is the
 * one path that leaves these tables, crediting the wallet through PlayerStore.
 */
#include "server/storage/ProgressStore.h"

namespace server {

bool ProgressStore::Started(int32_t playerId) {
    auto q = db_.Prepare("SELECT 1 FROM player_progress WHERE player_id = ?");
    q.Bind(playerId);
    return q.Step();
}

// A second call hits the conflict clause and leaves the row alone, so tutorial progress already
// made is not reset to mode 0, step 1.
void ProgressStore::Start(int32_t playerId, int32_t now) {
    db_.Prepare(
           "INSERT INTO player_progress (player_id, tutorial_mode, tutorial_step, started_at) "
           "VALUES (?, 0, 1, ?) ON CONFLICT (player_id) DO NOTHING")
        .Bind(playerId, now)
        .Run();
}

std::optional<TutorialRecord> ProgressStore::Tutorial(int32_t playerId) {
    auto q = db_.Prepare(
        "SELECT tutorial_mode, tutorial_step, tutorial_skipped FROM player_progress "
        "WHERE player_id = ?");
    q.Bind(playerId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return TutorialRecord{q.Int(0), q.Int(1), q.Int(2) != 0};
}

// An update only: for an account without a progress row it changes nothing and reports nothing.
void ProgressStore::SetTutorial(int32_t playerId, const TutorialRecord& tutorial) {
    db_.Prepare(
           "UPDATE player_progress SET tutorial_mode = ?, tutorial_step = ?, tutorial_skipped = ? "
           "WHERE player_id = ?")
        .Bind(tutorial.mode, tutorial.step, tutorial.skipped ? 1 : 0, playerId)
        .Run();
}

// No value means no chest is recorded for that step, which differs from a recorded chest of type
// 0.
std::optional<int32_t> ProgressStore::TutorialChest(int32_t playerId, int32_t step) {
    auto q = db_.Prepare(
        "SELECT chest_type FROM tutorial_chest_rewards WHERE player_id = ? AND step = ?");
    q.Bind(playerId, step);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

void ProgressStore::RecordTutorialChest(int32_t playerId, int32_t step, int32_t chestType,
                                        int32_t now) {
    db_.Prepare(
           "INSERT INTO tutorial_chest_rewards (player_id, step, chest_type, granted_at) "
           "VALUES (?, ?, ?, ?)")
        .Bind(playerId, step, chestType, now)
        .Run();
}

std::vector<DeckSlotRecord> ProgressStore::Deck(int32_t playerId) {
    // kind = 'item' is 0 for heroes and 1 for items, which puts heroes first. Only stored slots
    // come back, so the list can be shorter than the full deck and a caller must go by each
    // record's slot, not its index.
    auto q = db_.Prepare(
        "SELECT kind = 'hero', slot, entity_id, cost_category FROM deck_slots "
        "WHERE player_id = ? ORDER BY kind = 'item', slot");
    q.Bind(playerId);
    std::vector<DeckSlotRecord> slots;
    while (q.Step()) {
        slots.push_back(DeckSlotRecord{q.Int(0) != 0, q.Int(1), q.Int(2), q.Int(3)});
    }
    return slots;
}

void ProgressStore::SetDeckSlot(int32_t playerId, const DeckSlotRecord& slot) {
    // Player, kind and slot together are the key: hero slot 1 and item slot 1 are separate rows,
    // and setting a filled slot replaces its card and cost category.
    db_.Prepare(
           "INSERT INTO deck_slots (player_id, kind, slot, entity_id, cost_category) "
           "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id, kind, slot) "
           "DO UPDATE SET entity_id = ?4, cost_category = ?5")
        .Bind(playerId, slot.hero ? "hero" : "item", slot.slot, slot.entityId, slot.costCategory)
        .Run();
}

std::vector<ChestRecord> ProgressStore::Chests(int32_t playerId) {
    // slot = 0 is 1 for chests outside a slot, so they sort last: slots 2, 0, 1 come back as 1, 2,
    // 0.
    auto q = db_.Prepare(
        "SELECT id, chest_type, slot, state, open_time, start_time, counter, tutorial_special "
        "FROM player_chests WHERE player_id = ? ORDER BY slot = 0, slot, id");
    q.Bind(playerId);
    std::vector<ChestRecord> chests;
    while (q.Step()) {
        ChestRecord c;
        c.id = q.Int(0);
        c.chestType = q.Int(1);
        c.slot = q.Int(2);
        c.state = q.Text(3);
        c.openTime = q.Int(4);
        c.startTime = q.Int(5);
        c.counter = q.Int(6);
        c.tutorialSpecial = q.Int(7) != 0;
        chests.push_back(std::move(c));
    }
    return chests;
}

// The id in the given record is ignored; the database assigns one, and that is what is returned.
int32_t ProgressStore::GrantChest(int32_t playerId, const ChestRecord& chest, int32_t now) {
    db_.Prepare(
           "INSERT INTO player_chests (player_id, chest_type, slot, state, open_time, start_time, "
           "counter, created_at, tutorial_special) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .Bind(playerId, chest.chestType, chest.slot, chest.state, chest.openTime, chest.startTime,
              chest.counter, now, chest.tutorialSpecial ? 1 : 0)
        .Run();
    return db_.LastInsertId32();
}

std::vector<std::string> ProgressStore::Rewards(int32_t playerId) {
    // Rewards with the same obtained_at fall back on rowid, which keeps their order stable.
    auto q = db_.Prepare(
        "SELECT reward FROM player_rewards WHERE player_id = ? ORDER BY obtained_at, rowid");
    q.Bind(playerId);
    std::vector<std::string> rewards;
    while (q.Step()) {
        rewards.push_back(q.Text(0));
    }
    return rewards;
}

bool ProgressStore::ObtainReward(int32_t playerId, const std::string& reward, int32_t now) {
    db_.Prepare(
           "INSERT INTO player_rewards (player_id, reward, obtained_at) VALUES (?, ?, ?) "
           "ON CONFLICT (player_id, reward) DO NOTHING")
        .Bind(playerId, reward, now)
        .Run();
    // The skipped insert counts no changed row, so this tells a first grant from a repeat without
    // a separate lookup.
    return db_.Changes() > 0;
}

void ProgressStore::ObtainFirstTeamReward(PlayerStore& players, int32_t playerId, int32_t gems,
                                          int32_t now) {
    // The reward is recorded first and its result decides the credit, so a repeated call pays
    // nothing. With gems at 0 the reward is still recorded, and a later call with gems above 0
    // then credits nothing. Gems go to the hard currency.
    if (ObtainReward(playerId, "FIRST_CLAN", now) && gems > 0) {
        players.ChangeCurrencies(playerId, 0, gems);
    }
}

}  // namespace server
