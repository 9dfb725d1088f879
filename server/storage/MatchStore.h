#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
    int32_t Open(const std::string& type, int32_t date, int32_t pid1, int32_t pid2);
    // Writes the outcome (winner 0: a draw), the condition and the replay, and each side's
    // structures destroyed.
    void Close(int32_t gameId, int32_t winnerSide, const std::string& condition,
               const core::Bytes& replay, int32_t destroyed1, int32_t destroyed2);

    // One more game (and victory) on the player's account.
    void CountGame(int32_t playerId, bool won);

    struct Result {
        int32_t side = 0;
        bool win = false;
        int32_t destroyed = 0;
    };
    // The caller's result of a finished game, taken once: none when the player did not play
    // it, it is not over, or the report was already taken.
    std::optional<Result> TakeReport(int32_t gameId, int32_t playerId);

private:
    Database& db_;
};

}  // namespace server
