/*
 * Keeps the life of a match in two tables, games for the match and match_results for each player
 * in it. A two-player match goes from Open to either Close or one of the interrupting methods, and
 * the condition column decides which later calls still see it. The reported flag in match_results
 * is shared by TakeReport and TakeInterrupted, so a result is handed out through one of them and
 * then no more. Training games follow their own path through OpenTraining, FindTraining and
 * EndTraining.
 */
#include "server/storage/MatchStore.h"

namespace server {

int64_t MatchStore::Open(const std::string& type, int32_t date, int32_t pid1, int32_t pid2) {
    db_.Prepare(
           "INSERT INTO games (type, date, pid1, pid2, p1_win, p2_win, condition) "
           "VALUES (?, ?, ?, ?, 0, 0, ?)")
        .Bind(type, date, pid1, pid2, kPlaying)
        .Run();
    // Must be read before the next statement, whose own inserts would replace the last insert id.
    const int64_t id = db_.LastInsertId();
    db_.Prepare("INSERT INTO match_results (game_id, player_id, side) VALUES (?, ?, 1), (?, ?, 2)")
        .Bind(id, pid1, id, pid2)
        .Run();
    return id;
}

void MatchStore::Close(int64_t gameId, int32_t winnerSide, const std::string& condition,
                       const std::optional<core::Bytes>& replay, int32_t destroyed1,
                       int32_t destroyed2) {
    db_.Prepare("UPDATE games SET p1_win = ?, p2_win = ?, condition = ?, replay = ? WHERE id = ?")
        .Bind(winnerSide == 1, winnerSide == 2, condition, replay, gameId)
        .Run();
    // The numbered parameters let one statement set both rows. With winner 2 and counts 1 and 3,
    // side 1 gets win 0 and destroyed 1, side 2 gets win 1 and destroyed 3. Winner 0 equals
    // neither side, so both get win 0.
    db_.Prepare(
           "UPDATE match_results SET win = (side = ?1), destroyed = CASE side WHEN 1 THEN ?2 "
           "ELSE ?3 END WHERE game_id = ?4")
        .Bind(winnerSide, destroyed1, destroyed2, gameId)
        .Run();
}

int MatchStore::CloseInterrupted() {
    db_.Prepare(
           "UPDATE games SET p1_win = 0, p2_win = 0, condition = ? WHERE condition = ? AND "
           "type <> ?")
        .Bind(kInterrupted, kPlaying, kTraining)
        .Run();
    return db_.Changes();
}

void MatchStore::Interrupt(int64_t gameId) {
    // The test on the condition makes this a no-op for a game already closed, so a written outcome
    // is not overwritten.
    db_.Prepare(
           "UPDATE games SET p1_win = 0, p2_win = 0, condition = ? WHERE id = ? AND "
           "condition = ?")
        .Bind(kInterrupted, gameId, kPlaying)
        .Run();
}

std::vector<int64_t> MatchStore::TakeInterrupted(int32_t playerId) {
    std::vector<int64_t> ids;
    {
        // The ids are collected first and the query goes out of scope before the updates, which
        // change the very column it filters on.
        auto q = db_.Prepare(
            "SELECT r.game_id FROM match_results r JOIN games g ON g.id = r.game_id WHERE "
            "r.player_id = ? AND r.reported = 0 AND g.condition = ? ORDER BY r.game_id");
        q.Bind(playerId, kInterrupted);
        while (q.Step()) {
            ids.push_back(q.Int64(0));
        }
    }
    for (const int64_t id : ids) {
        db_.Prepare("UPDATE match_results SET reported = 1 WHERE game_id = ? AND player_id = ?")
            .Bind(id, playerId)
            .Run();
    }
    return ids;
}

void MatchStore::CountGame(int32_t playerId, bool won) {
    // Both counters stop at 2147483647, the largest 32-bit signed value, instead of growing past
    // it.
    db_.Prepare(
           "UPDATE players SET nb_game = MIN(nb_game + 1, 2147483647), nb_victory = "
           "MIN(nb_victory + ?, 2147483647) WHERE id = ?")
        .Bind(won ? 1 : 0, playerId)
        .Run();
}

std::optional<MatchStore::Result> MatchStore::TakeReport(int64_t gameId, int32_t playerId) {
    // A game still playing gives no row and stays unreported, so a later call can succeed. An
    // interrupted one is left for TakeInterrupted.
    auto q = db_.Prepare(
        "SELECT r.side, r.win, r.destroyed FROM match_results r JOIN games g ON g.id = r.game_id "
        "WHERE r.game_id = ? AND r.player_id = ? AND r.reported = 0 AND g.condition NOT IN (?, "
        "?)");
    q.Bind(gameId, playerId, kPlaying, kInterrupted);
    if (!q.Step()) {
        return std::nullopt;
    }
    Result result{q.Int(0), q.Int(1) != 0, q.Int(2)};
    db_.Prepare("UPDATE match_results SET reported = 1 WHERE game_id = ? AND player_id = ?")
        .Bind(gameId, playerId)
        .Run();
    return result;
}

int32_t MatchStore::OpenTraining(int32_t playerId, int32_t date) {
    // Deleting the game also removes its match_results row through ON DELETE CASCADE, while
    // foreign keys are enforced.
    db_.Prepare("DELETE FROM games WHERE pid1 = ? AND type = ? AND condition = ?")
        .Bind(playerId, kTraining, kPlaying)
        .Run();
    // The games table accepts a NULL pid2 for this type only.
    db_.Prepare(
           "INSERT INTO games (type, date, pid1, pid2, p1_win, p2_win, condition) "
           "VALUES (?, ?, ?, NULL, 0, 0, ?)")
        .Bind(kTraining, date, playerId, kPlaying)
        .Run();
    const int32_t id = db_.LastInsertId32();
    db_.Prepare("INSERT INTO match_results (game_id, player_id, side) VALUES (?, ?, 2)")
        .Bind(id, playerId)
        .Run();
    return id;
}

std::optional<MatchStore::Training> MatchStore::FindTraining(int32_t gameId, int32_t playerId) {
    // The first bound value belongs to the comparison in the select list: any condition other than
    // kPlaying counts as ended.
    auto q = db_.Prepare(
        "SELECT g.condition <> ?, r.win, r.chest_reward FROM games g JOIN match_results r ON "
        "r.game_id = g.id AND r.player_id = g.pid1 WHERE g.id = ? AND g.pid1 = ? AND g.type = ?");
    q.Bind(kPlaying, gameId, playerId, kTraining);
    if (!q.Step()) {
        return std::nullopt;
    }
    return Training{q.Int(0) != 0, q.Int(1) != 0, q.Int(2)};
}

void MatchStore::EndTraining(int32_t gameId, bool win, int32_t chestReward) {
    // The account sits in pid1, so its win goes to p1_win although its result row is on side 2.
    db_.Prepare("UPDATE games SET p1_win = ?, condition = ? WHERE id = ? AND type = ?")
        .Bind(win, win ? "victory" : "defeat", gameId, kTraining)
        .Run();
    // Setting reported here keeps TakeReport from handing out a training result. The stored chest
    // remains readable through FindTraining.
    db_.Prepare(
           "UPDATE match_results SET win = ?, reported = 1, chest_reward = ? WHERE game_id = ?")
        .Bind(win, chestReward, gameId)
        .Run();
}

}  // namespace server
