#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/Database.h"

namespace server {

struct PlayerRecord {
    int32_t id = 0;
    std::string nickname;
    bool hasPassword = false;
    int32_t softCurrency = 0;
    int32_t hardCurrency = 0;
    int32_t xp = 0;
    int32_t score = 0;
    int32_t nbGame = 0;
    int32_t nbVictory = 0;
    int32_t admin = 0;
    int32_t eventFlags = 0;
    int32_t lastEntityRequestTime = 0;
    int32_t createdAt = 0;
    int32_t nicknameAsked = 0;  // nicknames chosen so far (the first choice counts one)
};

// The event-flag bits of the status poll.
enum PlayerEventFlag : int32_t { EventTeam = 1, EventMessage = 2 };

// Accounts. An account is found by its device token, of which only the digest is stored.
class PlayerStore {
public:
    explicit PlayerStore(Database& db) : db_(db) {}

    struct NewAccount {
        int32_t id = 0;
        std::string token;  // the device token: handed to the device once, never stored
    };
    NewAccount Create(std::string_view nickname, int32_t now, int32_t softCurrency = 0,
                      int32_t hardCurrency = 0);

    std::optional<PlayerRecord> FindByToken(std::string_view token);
    std::optional<PlayerRecord> Find(int32_t id);
    // Highest score first, then the oldest account.
    std::vector<PlayerRecord> Top(int limit);
    // The account's place in that order, from 1 (0 for no such account).
    int32_t RankOf(int32_t id);

    // Adds to the wallets; false (and nothing changes) when a wallet would fall below zero or
    // past the 32-bit range.
    bool ChangeCurrencies(int32_t id, int32_t softDelta, int32_t hardDelta);
    void AddXp(int32_t id, int32_t xp);
    void SetPasswordHash(int32_t id, const std::string& hash);

    void RaiseFlags(int32_t id, int32_t mask);
    void ClearFlags(int32_t id, int32_t mask);
    // Test and tooling hooks for the figures that matches change.
    void SetScore(int32_t id, int32_t score);

private:
    Database& db_;
};

}  // namespace server
