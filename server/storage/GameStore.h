#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

namespace server {

struct GameRecord {
    int64_t id = 0;
    std::string type;
    int32_t date = 0;  // server seconds since the Unix epoch
    int32_t pid1 = 0;
    int32_t pid2 = 0;  // 0 in a game against the computer (no second account)
    std::string p1Nickname;
    std::string p2Nickname;  // "" without a second account
    bool p1Win = false;
    bool p2Win = false;
    std::string condition;
    bool hasReplay = false;
    bool featured = false;
};

// Finished games and their replays (the match server records them; tests and seeding too).
class GameStore {
public:
    explicit GameStore(Database& db) : db_(db) {}

    struct NewGame {
        std::string type;
        int32_t date = 0;
        int32_t pid1 = 0;
        int32_t pid2 = 0;
        bool p1Win = false;
        bool p2Win = false;
        std::string condition;
        std::optional<core::Bytes> replay;
        bool featured = false;
    };
    int64_t Record(const NewGame& game);

    std::optional<GameRecord> Find(int64_t id);
    std::optional<core::Bytes> Replay(int64_t id);
    // Newest first.
    std::vector<GameRecord> Featured(int limit);
    std::vector<GameRecord> History(int32_t playerId, int limit);

private:
    Database& db_;
};

}  // namespace server
