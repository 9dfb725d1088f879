#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Callback.h"
#include "core/Value.h"
#include "net/GameHistory.h"
#include "net/GatewayAccessor.h"

// Replays and featured games.
class GameGateway : public GatewayAccessor {
public:
    static constexpr const char* GATEWAY_NAME = "GameGateway";

    using OnReplayDataResult = core::Callback<bool, const std::optional<core::Bytes>&>;
    using OnGetLastGamesTVResult =
        core::Callback<bool, const std::optional<std::vector<GameHistory>>&>;

    // "getReplay" {"game_id"}; (true, the Base64-decoded "replayBase64") or (false, null). An id
    // beyond 32 bits fails at once and sends nothing.
    static void GetReplay(int64_t gameID, OnReplayDataResult callback);
    // "getLastGamesTV" {"version"}; (true, the games of "games_history" or null) or (false, null).
    static void GetLastGamesTV(OnGetLastGamesTVResult callback);

    // The two readers, shared with PlayerGateway.
    static void ReadReplay(const std::string& command, const GatewayMessage& message,
                           const OnReplayDataResult& callback);
    static void ReadGames(const std::string& command, const GatewayMessage& message,
                          const OnGetLastGamesTVResult& callback);
};
