// The end of a match: the clients' end reports, a surrender, a player who leaves; the result,
// the rewards and the stored replay.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/Log.h"
#include "server/match/MatchMessages.h"
#include "server/match/MatchState.h"
#include "server/match/ReplayContainer.h"
#include "server/storage/LobbyStore.h"

namespace server {

namespace {
constexpr const char* kLog = "match-server";
constexpr const char* kChallengePrefix = "challenge_";
}  // namespace

void MatchZone::ExitAtEndFault(const Match& match) const {
    if (settings_.exitAtEnd && match.stage == Stage::Playing) {
        core::Log::Info(kLog, "match-server: the server ends at the end of match " +
                                  std::to_string(match.id) + " (fault for tests)");
        std::fflush(nullptr);
        std::_Exit(3);
    }
}

// "5" {"winner", "opponentLeave"}: a side that says it has won ends the match at once; a side
// that says it has not won (a loss, or a draw at the round limit) waits for the other's word:
// both not won is a draw. A leave is the server's own to see, so "opponentLeave" adds nothing.
void MatchZone::EndRequest(Match& match, int32_t side, const Params& params) {
    ExitAtEndFault(match);
    const auto winner = matchwire::OptionalBool(params, "winner");
    if (!winner || !matchwire::OptionalBool(params, "opponentLeave")) {
        core::Log::Warning(kLog, "match-server: an end of match without its two flags");
        return;
    }
    if (match.stage != Stage::Playing) {
        return;
    }
    match.side(side).endClaim = *winner;
    if (*winner) {
        Finish(match, side, "victory");
        return;
    }
    const auto other = match.side(Match::Other(side)).endClaim;
    if (other && !*other) {
        Finish(match, 0, "draw");
    }
}

// "7": during the match the other side wins. Before it runs (the rosters out, a start still
// missing) it calls the match off: "2" to the other as for a leave, and "10" without a stored
// game (no "gameId", no result, nothing given) to the side that gave up, whose client would
// otherwise wait for a start that may never come.
void MatchZone::Surrender(Match& match, int32_t side, const Params&) {
    ExitAtEndFault(match);
    if (match.stage == Stage::Found || match.stage == Stage::Starting) {
        Send(match, Match::Other(side), "2", Params());
        Params end;
        end.PutLong("gameId", 0);
        end.PutBool("winner", false);
        end.PutBool("opponentLeave", false);
        Send(match, side, "10", end);
        core::Log::Info(kLog, "match-server: match " + std::to_string(match.id) +
                                  " called off before its start by a surrender");
        match.stage = Stage::Over;
        Forget(match);
        return;
    }
    if (match.stage != Stage::Playing) {
        return;
    }
    Send(match, Match::Other(side), "6", Params());
    Finish(match, Match::Other(side), "surrender", side);
}

// A player gone for good: before the match runs it is called off for the other ("2"); during
// it, the other wins.
void MatchZone::Leave(Match& match, int32_t side) {
    switch (match.stage) {
        case Stage::Found:
        case Stage::Starting:
            Send(match, Match::Other(side), "2", Params());
            match.stage = Stage::Over;
            Forget(match);
            break;
        case Stage::Playing:
            Send(match, Match::Other(side), "2", Params());
            Finish(match, Match::Other(side), "leave", side);
            break;
        case Stage::Waiting:
        case Stage::Over:
            break;
    }
}

MatchZone::Params MatchZone::Rewards(int32_t playerId, int32_t outcome) {
    const auto player = storage_.players().Find(playerId);
    const int32_t score = player ? player->score : 0;
    int32_t scoreDelta = 0, gold = 0, xp = settings_.drawXp;
    if (outcome > 0) {
        scoreDelta = settings_.winScore;
        gold = settings_.winGold;
        xp = settings_.winXp;
    } else if (outcome < 0) {
        scoreDelta = -std::min(settings_.lossScore, score);
        xp = settings_.lossXp;
    }
    storage_.players().SetScore(playerId, score + scoreDelta);
    storage_.players().ChangeCurrencies(playerId, gold, 0);
    storage_.players().AddXp(playerId, xp);
    matches_.CountGame(playerId, outcome > 0);
    Params rewards;
    rewards.PutInt("score", scoreDelta);
    rewards.PutInt("softCurrency", gold);
    rewards.PutInt("xp", xp);
    return rewards;
}

// The heroes' figures count towards their skills only for heroes the player owns.
void MatchZone::StoreHeroStats(const Match& match) {
    LobbyStore lobby(storage_.database());
    for (const Side& s : match.sides) {
        for (const auto& [heroId, figures] : s.heroStats) {
            if (!storage_.collection().Find(s.userId, heroId)) {
                continue;
            }
            const auto clamp = [](int64_t v) {
                return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX));
            };
            lobby.AddHeroStats(s.userId, heroId, clamp(figures.first), clamp(figures.second));
        }
    }
}

void MatchZone::Finish(Match& match, int32_t winner, const std::string& condition, int32_t leaver) {
    match.stage = Stage::Over;
    Params container;
    Params setUp = match.rosters;
    setUp.PutInt("player_id", 1);
    container.PutSocketObject("players_heroes", setUp);
    container.PutInt("start_gold", settings_.startGold);
    container.PutInt("first_player", match.firstPlayer);
    for (int32_t s = 1; s <= 2; ++s) {
        const Side& side = match.side(s);
        Params info;
        info.PutLong("player_db_id", side.userId);
        info.PutUtfString("nickname", side.nickname);
        info.PutInt("score", side.score);
        container.PutSocketObject(s == 1 ? "player1_info" : "player2_info", info);
    }
    if (leaver != 0) {
        // A surrender or a leave: the replay ends where the match did: in the stream of the side on
        // turn.
        Params end;
        end.PutUtfString("end_game", condition);
        end.PutInt("player_id", leaver);
        end.PutInt("msgID", static_cast<int32_t>(match.side(match.turn).stream.size()));
        match.side(match.turn).stream.push_back(end.ToBinary());
    }
    // The result stands whatever becomes of the replay: a match that cannot be stored with its
    // replay is stored without one.
    std::optional<core::Bytes> replay;
    try {
        replay = replay::Pack(container, {&match.side(1).stream, &match.side(2).stream});
    } catch (const std::exception& error) {
        core::Log::Error(kLog, "match-server: match " + std::to_string(match.id) +
                                   " is stored without its replay: " + error.what());
    }
    matches_.Close(match.gameDbId, winner, condition, replay, match.side(1).destroyed,
                   match.side(2).destroyed);
    StoreHeroStats(match);
    if (match.kind.rfind(kChallengePrefix, 0) == 0) {
        try {
            challengeEnds_.emplace_back(
                std::stoi(match.kind.substr(std::string(kChallengePrefix).size())), match.gameDbId);
        } catch (const std::exception&) {
            core::Log::Warning(kLog, "match-server: a challenge match of kind " + match.kind);
        }
    }
    for (int32_t s = 1; s <= 2; ++s) {
        const int32_t outcome = winner == 0 ? 0 : winner == s ? 1 : -1;
        Params rewards = Rewards(match.side(s).userId, outcome);
        if (matchFinished_ && !match.side(s).bot && match.side(s).userId != 0) {
            const Side& side = match.side(s);
            try {
                matchFinished_(
                    FinishedSide{side.userId, outcome > 0, side.heroIds, side.destroyed});
            } catch (const std::exception& error) {
                core::Log::Error(kLog, std::string("match-server: the end of match ") +
                                           std::to_string(match.id) +
                                           " for a side: " + error.what());
            }
        }
        if (s == leaver && condition == "leave") {
            continue;  // gone
        }
        Params end;
        end.PutLong("gameId", match.gameDbId);
        end.PutBool("winner", winner == s);
        end.PutBool("opponentLeave", leaver != 0 && condition == "leave");
        end.PutSocketObject("rewards", rewards);
        endsToSend_.push_back({match.side(s).userId, match.room, end});
    }
    core::Log::Info(kLog, "match-server: match " + std::to_string(match.id) + " over (" +
                              condition + "), stored as game " + std::to_string(match.gameDbId));
    Forget(match);
}

void MatchZone::SendEnds() {
    std::vector<End> ends = std::exchange(endsToSend_, {});
    if (ends.empty()) {
        return;
    }
    if (settings_.exitAfterStore) {
        core::Log::Info(kLog,
                        "match-server: the server ends once the match is stored (fault for "
                        "tests)");
        std::fflush(nullptr);
        std::_Exit(3);
    }
    for (End& end : ends) {
        if (settings_.dropAtEnd && &end == &ends.back()) {
            core::Log::Info(kLog,
                            "match-server: the end of the match is lost with the "
                            "connection of its last side (fault for tests)");
            DropPlayer(end.userId);
        } else {
            server_.Send(end.userId, "10", end.message, end.room);
        }
        endsSent_[end.userId] = std::move(end);
    }
}

void MatchZone::ResendEnd(int32_t userId) {
    const auto sent = endsSent_.find(userId);
    if (sent == endsSent_.end()) {
        return;
    }
    core::Log::Info(kLog, "match-server: user " + std::to_string(userId) +
                              " resumed after the end of his match: its end again");
    server_.NotifyReconnection(userId, true);
    server_.Send(userId, "10", sent->second.message, sent->second.room);
}

}  // namespace server
