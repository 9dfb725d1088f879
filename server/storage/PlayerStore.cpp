/*
 * Runs the SQL behind player accounts, one statement to a call, on the players table. Lookups
 * build their query with Select and turn the row into a PlayerRecord with Read, so the three
 * finders share one column list. Changes are computed inside the UPDATE itself rather than read,
 * altered and written back. An id that matches no row changes nothing, and only ChangeCurrencies
 * reports it.
 */
#include "server/storage/PlayerStore.h"

#include <limits>

#include "server/storage/Secrets.h"

namespace server {

namespace {

// Read takes these by position, so a column added or moved here needs the same change there. The
// password hash itself is not fetched, just whether one is set.
constexpr const char* kColumns =
    "id, nickname, password_hash IS NOT NULL, soft_currency, hard_currency, xp, score, nb_game, "
    "nb_victory, admin, event_flags, last_entity_request_time, created_at, nickname_asked";

PlayerRecord Read(const Statement& row) {
    PlayerRecord p;
    p.id = row.Int(0);
    p.nickname = row.Text(1);
    p.hasPassword = row.Int(2) != 0;
    p.softCurrency = row.Int(3);
    p.hardCurrency = row.Int(4);
    p.xp = row.Int(5);
    p.score = row.Int(6);
    p.nbGame = row.Int(7);
    p.nbVictory = row.Int(8);
    p.admin = row.Int(9);
    p.eventFlags = row.Int(10);
    p.lastEntityRequestTime = row.Int(11);
    p.createdAt = row.Int(12);
    p.nicknameAsked = row.Int(13);
    return p;
}

std::string Select(const char* where) {
    return std::string("SELECT ") + kColumns + " FROM players " + where;
}

}  // namespace

PlayerStore::NewAccount PlayerStore::Create(std::string_view nickname, int32_t now,
                                            int32_t softCurrency, int32_t hardCurrency) {
    NewAccount account;
    account.token = secrets::RandomHex(32);
    db_.Prepare(
           "INSERT INTO players (token_hash, nickname, soft_currency, hard_currency, created_at, "
           "nickname_asked) VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(secrets::TokenDigest(account.token), nickname, softCurrency, hardCurrency, now,
              nickname.empty() ? 0 : 1)  // a name given at creation is the first choice
        .Run();
    // Must be read before any other insert on this connection, which would replace the last id.
    account.id = db_.LastInsertId32();
    return account;
}

std::optional<PlayerRecord> PlayerStore::FindByToken(std::string_view token) {
    // The account's own token, or one of its further devices (AccountStore).
    auto q = db_.Prepare(Select(
        "WHERE token_hash = ?1 OR id = (SELECT player_id FROM device_tokens WHERE token_hash = "
        "?1)"));
    // ?1 stands in both places, so one bind serves both. With no matching device the subquery is
    // NULL, and id = NULL matches no row.
    q.Bind(secrets::TokenDigest(token));
    if (!q.Step()) {
        return std::nullopt;
    }
    return Read(q);
}

std::optional<PlayerRecord> PlayerStore::Find(int32_t id) {
    auto q = db_.Prepare(Select("WHERE id = ?"));
    q.Bind(id);
    if (!q.Step()) {
        return std::nullopt;
    }
    return Read(q);
}

std::vector<PlayerRecord> PlayerStore::Top(int limit) {
    auto q = db_.Prepare(Select("ORDER BY score DESC, id ASC LIMIT ?"));
    q.Bind(static_cast<int64_t>(limit));
    std::vector<PlayerRecord> out;
    while (q.Step()) {
        out.push_back(Read(q));
    }
    return out;
}

// Counts the accounts at or ahead of this one, itself included, in the order Top uses. With scores
// 50, 80, 50 for ids 1, 2, 3, id 3 counts 2 (higher), 1 (tied, older) and itself: rank 3. An
// unknown id leaves "me" empty and the count 0.
int32_t PlayerStore::RankOf(int32_t id) {
    auto q = db_.Prepare(
        "SELECT COUNT(*) FROM players p, players me WHERE me.id = ?1 AND "
        "(p.score > me.score OR (p.score = me.score AND p.id <= me.id))");
    q.Bind(id);
    return q.Step() ? q.Int(0) : 0;
}

bool PlayerStore::ChangeCurrencies(int32_t id, int32_t softDelta, int32_t hardDelta) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // The limits stand in the WHERE clause, so both wallets move or neither does: 50 soft with a
    // delta of -60 would give -10, no row matches, Changes() is 0 and the result is false.
    db_.Prepare(
           "UPDATE players SET soft_currency = soft_currency + ?1, hard_currency = hard_currency "
           "+ ?2 WHERE id = ?3 AND soft_currency + ?1 BETWEEN 0 AND ?4 AND hard_currency + ?2 "
           "BETWEEN 0 AND ?4")
        .Bind(softDelta, hardDelta, id, kMax)
        .Run();
    return db_.Changes() == 1;
}

void PlayerStore::AddXp(int32_t id, int32_t xp) {
    // The sum is capped at the largest int32_t, which is what PlayerRecord reads back: 2147483640
    // + 10 is stored as 2147483647.
    db_.Prepare("UPDATE players SET xp = MIN(xp + ?, 2147483647) WHERE id = ?").Bind(xp, id).Run();
}

void PlayerStore::SetPasswordHash(int32_t id, const std::string& hash) {
    db_.Prepare("UPDATE players SET password_hash = ? WHERE id = ?").Bind(hash, id).Run();
}

void PlayerStore::RaiseFlags(int32_t id, int32_t mask) {
    db_.Prepare("UPDATE players SET event_flags = event_flags | ? WHERE id = ?")
        .Bind(mask, id)
        .Run();
}

void PlayerStore::ClearFlags(int32_t id, int32_t mask) {
    // Clears just the bits in the mask: flags 3 with mask 1 leave 2.
    db_.Prepare("UPDATE players SET event_flags = event_flags & ~? WHERE id = ?")
        .Bind(mask, id)
        .Run();
}

void PlayerStore::SetScore(int32_t id, int32_t score) {
    db_.Prepare("UPDATE players SET score = ? WHERE id = ?").Bind(score, id).Run();
}

}  // namespace server
