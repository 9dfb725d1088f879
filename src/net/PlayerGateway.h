#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Value.h"
#include "net/GameGateway.h"
#include "net/GameHistory.h"
#include "net/GatewayAccessor.h"

// Player rankings, game history, replays and the account password.
class PlayerGateway : public GatewayAccessor {
public:
    static constexpr const char* GATEWAY_NAME = "PlayerGateway";

    struct PlayerWithMinimalInfo {
        int64_t ID = 0;
        std::string nickname;
        int32_t level = 0;
        int32_t score = 0;
        int64_t teamID = 0;
        std::string teamName;

        PlayerWithMinimalInfo() = default;
        PlayerWithMinimalInfo(int64_t id, std::string nick, int32_t lvl, int32_t sc)
            : ID(id), nickname(std::move(nick)), level(lvl), score(sc) {}
        PlayerWithMinimalInfo(int64_t id, std::string nick, int32_t lvl, int32_t sc, int64_t team,
                              std::string teamN)
            : ID(id),
              nickname(std::move(nick)),
              level(lvl),
              score(sc),
              teamID(team),
              teamName(std::move(teamN)) {}
    };

    using OnReplayDataResult = GameGateway::OnReplayDataResult;
    using OnLastGamesResult = GameGateway::OnGetLastGamesTVResult;
    using OnTopTeamsResult =
        core::Callback<bool, const ErrorText&,
                       const std::optional<std::vector<PlayerWithMinimalInfo>>&>;
    using OnGetPasswordExistResult = core::Callback<bool, bool>;
    using OnUnlockPassiveHeroSkills = core::Callback<bool>;
    using OnEditPasswordResult = core::Callback<bool>;

    static void FindsTopPlayers(OnTopTeamsResult callback);
    static void GetGamesHistory(OnLastGamesResult callback);
    // "getReplayFromHistory" {"game_id"}; an id beyond 32 bits fails at once and sends nothing.
    static void GetReplay(int64_t gameID, OnReplayDataResult callback);
    static void GetPasswordExist(OnGetPasswordExistResult callback);
    static void UnlockHeroSkills(const core::Value& heroIds, OnUnlockPassiveHeroSkills callback);
    // On success the player data learns that the account has a password, then the callback runs.
    static void EditPassword(const std::string& newPassword, OnEditPasswordResult callback);

    // What EditPassword tells the player data on success; the player data installs it.
    static std::function<void()> onPasswordSet;

    // One entry of "players"; throws ReplyError for a missing key or a bad number.
    static PlayerWithMinimalInfo ReadPlayer(const core::Value& entry);
};
