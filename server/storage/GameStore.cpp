/*
 * Records games and reads them back with both players' nicknames. Find, Featured and History
 * append their own WHERE clause to one shared SELECT and build records through Read, while replay
 * bytes are fetched separately by Replay. Games whose condition is 'playing' are left out of the
 * two lists, but Find still returns them.
 */
#include "server/storage/GameStore.h"

namespace server {

namespace {

// The column order must match the indexes in Read. The LEFT JOIN keeps games whose pid2 matches no
// player, with COALESCE filling in 0 and "". The replay is only tested for presence, so lists do
// not load its bytes. The trailing space lets a clause be appended directly.
constexpr const char* kSelect =
    "SELECT g.id, g.type, g.date, g.pid1, COALESCE(g.pid2, 0), a.nickname, "
    "COALESCE(b.nickname, ''), g.p1_win, g.p2_win, g.condition, g.replay IS NOT NULL, "
    "g.featured FROM games g "
    "JOIN players a ON a.id = g.pid1 LEFT JOIN players b ON b.id = g.pid2 ";

GameRecord Read(const Statement& row) {
    GameRecord g;
    g.id = row.Int64(0);
    g.type = row.Text(1);
    g.date = row.Int(2);
    g.pid1 = row.Int(3);
    g.pid2 = row.Int(4);
    g.p1Nickname = row.Text(5);
    g.p2Nickname = row.Text(6);
    g.p1Win = row.Int(7) != 0;
    g.p2Win = row.Int(8) != 0;
    g.condition = row.Text(9);
    g.hasReplay = row.Int(10) != 0;
    g.featured = row.Int(11) != 0;
    return g;
}

// Expects a statement that is bound but not yet stepped; a row already stepped onto would be
// missed.
std::vector<GameRecord> ReadAll(Statement& q) {
    std::vector<GameRecord> out;
    while (q.Step()) {
        out.push_back(Read(q));
    }
    return out;
}

}  // namespace

int64_t GameStore::Record(const NewGame& game) {
    db_.Prepare(
           "INSERT INTO games (type, date, pid1, pid2, p1_win, p2_win, condition, replay, "
           "featured) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .Bind(game.type, game.date, game.pid1, game.pid2, game.p1Win, game.p2Win, game.condition,
              game.replay, game.featured)
        .Run();
    return db_.LastInsertId();
}

std::optional<GameRecord> GameStore::Find(int64_t id) {
    auto q = db_.Prepare(std::string(kSelect) + "WHERE g.id = ?");
    q.Bind(id);
    if (!q.Step()) {
        return std::nullopt;
    }
    return Read(q);
}

// An unknown game and a game without a replay both give nullopt.
std::optional<core::Bytes> GameStore::Replay(int64_t id) {
    auto q = db_.Prepare("SELECT replay FROM games WHERE id = ? AND replay IS NOT NULL");
    q.Bind(id);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Blob(0);
}

// The id breaks ties between equal dates: of games 4 and 5 finished in the same second, 5 comes
// first.
std::vector<GameRecord> GameStore::Featured(int limit) {
    auto q = db_.Prepare(std::string(kSelect) +
                         "WHERE g.featured = 1 AND g.condition <> 'playing' ORDER BY g.date DESC, "
                         "g.id DESC LIMIT ?");
    q.Bind(static_cast<int64_t>(limit));
    return ReadAll(q);
}

// The numbered ?1 is bound once and tested against both sides, so a game is found whichever player
// the account was.
std::vector<GameRecord> GameStore::History(int32_t playerId, int limit) {
    auto q = db_.Prepare(std::string(kSelect) +
                         "WHERE (g.pid1 = ?1 OR g.pid2 = ?1) AND g.condition <> 'playing' "
                         "ORDER BY g.date DESC, g.id DESC LIMIT ?2");
    q.Bind(playerId, static_cast<int64_t>(limit));
    return ReadAll(q);
}

}  // namespace server
