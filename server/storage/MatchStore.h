#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "server/storage/Database.h"

namespace server {

// The matches of the match server: a game row opened when a match starts (so that both clients
// know its stored id), closed with the result and the replay when it ends, and each side's
// result with its one end-of-match report.
class MatchStore {
public:
    explicit MatchStore(Database& db) : db_(db) {}

    // The condition of a game row while its match is still played; lists leave such rows out.
    static constexpr const char* kPlaying = "playing";

    // Opens the game row and both sides' results; returns the stored id.
    int64_t Open(const std::string& type, int32_t date, int32_t pid1, int32_t pid2);
    // Writes the outcome (winner 0: a draw), the condition and the replay (none: the result
    // alone), and each side's structures destroyed.
    void Close(int64_t gameId, int32_t winnerSide, const std::string& condition,
               const std::optional<core::Bytes>& replay, int32_t destroyed1, int32_t destroyed2);

    // The condition of a match between two accounts that was cut short by the server itself (a
    // stop in mid-match, a failure): no winner, no rewards, no replay, not counted as a game.
    static constexpr const char* kInterrupted = "interrupted";
    // Closes every match between two accounts still "playing" (games against the computer are
    // the client's to end); returns how many. Run at the start of the match server, when no
    // match can be running.
    int CloseInterrupted();
    // Closes one such match, if it is still "playing".
    void Interrupt(int64_t gameId);
    // The player's interrupted matches he was not told of yet, each taken once.
    std::vector<int64_t> TakeInterrupted(int32_t playerId);

    // One more game (and victory) on the player's account.
    void CountGame(int32_t playerId, bool won);

    struct Result {
        int32_t side = 0;
        bool win = false;
        int32_t destroyed = 0;
    };
    // The caller's result of a finished game, taken once: none when the player did not play
    // it, it is not over (or was interrupted), or the report was already taken.
    std::optional<Result> TakeReport(int64_t gameId, int32_t playerId);

    // Games against the computer (type kTraining): the account in pid1, no second account;
    // its result row is the account's, on side 2 (the local player's side in such a game).
    static constexpr const char* kTraining = "ia";
    // Opens a training game for the account; its earlier games never ended are dropped (a
    // game is only ever ended by the match the account plays now).
    int32_t OpenTraining(int32_t playerId, int32_t date);
    struct Training {
        bool ended = false;
        bool win = false;
        int32_t chestReward = 0;
    };
    // The account's own training game; none for another account's game or another kind.
    std::optional<Training> FindTraining(int32_t gameId, int32_t playerId);
    // Writes the result once: "victory" when the account won, else "defeat".
    void EndTraining(int32_t gameId, bool win, int32_t chestReward);

private:
    Database& db_;
};

}  // namespace server
