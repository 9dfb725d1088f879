#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/Value.h"
#include "platform/socket/wire/SocketObject.h"
#include "server/rules/GameRules.h"
#include "server/socket/SocketServer.h"
#include "server/storage/MatchStore.h"
#include "server/storage/Storage.h"

namespace server {

// The rules of the match server's target zone. A logged-in searcher waits in a "MatchMaking_n"
// room until a second searcher of the same kind (classic, ranked, or the same team challenge)
// comes; the two are then a match in that room:
//   "5" to both (the opponent), each answers "10" and, once its player has chosen, "6" (the
//   line-up); when both have chosen (or the choosing time is over) "7" to both (both rosters
//   from the accounts' decks or the line-ups chosen, the match's defines, each side's
//   "player_id"); each answers "4" once its
//   match scene runs; then "9" to both (ids and the side playing first), and the match is on.
//   Move-stream messages "2" of the side on turn go to the other client as "4"; the end ("5",
//   a surrender "7" or a leave) sends "10" to both, stores the result and the replay.
// Every request acts for its sender only and only in its own match: the match is found from
// the session's user, never from the parameters, and a request outside the match's room is
// dropped. Everything relayed is checked for shape first, and numbered by the relay so that the
// other side's stream has no hole. Each request is stored in one transaction: one that fails
// is rolled back and calls the match off ("match_error" to both). At construction the matches a
// stop of the server cut short are closed without a result.
//
// Runs on the match server's thread; takes the store's lock around each use of the store.
class MatchZone {
public:
    // The default limit of a match's move streams (Settings::maxStreamBytes): far above what
    // a match of the round limit sends, and below the socket's byte-form limit with room for
    // the rest of the stored container (the rosters and the defines).
    static constexpr size_t kMaxStreamBytes = 6 * 1024 * 1024;

    struct Settings {
        // 1 or 2: that side always plays first; 0: drawn for each match.
        int32_t firstPlayer = 0;
        uint32_t seed = std::random_device{}();
        // Gold each side starts with (the stored replays carry it).
        int32_t startGold = 0;
        // What the end of a match gives: to the winner, to the loser (score lost, never below
        // zero), and to both sides of a draw.
        int32_t winScore = 30, winGold = 50, winXp = 20;
        int32_t lossScore = 20, lossXp = 10;
        int32_t drawXp = 15;
        // A fault for tests: right after a match's N-th relayed move, the connection of the
        // side that received it is dropped, once (it may resume). 0: never.
        int32_t dropAfterMoves = 0;
        // A fault for tests: the process ends at once (status 3), nothing stored, when a
        // match's first end report ("5") or surrender ("7") comes, as a kill of the server at
        // a match's last turn would.
        bool exitAtEnd = false;
        // Faults for tests, once a match's result is stored and before its end ("10") goes out
        // to the clients: the process ends at once (status 3), as a kill right after the store
        // would; or the connection of side 2 is dropped and the "10" written to it is lost, as
        // a connection lost at that moment would lose it (the client may resume).
        bool exitAfterStore = false;
        bool dropAtEnd = false;
        // How long after both confirmations the rosters wait for a side that has not sent its
        // line-up; below 0: the define "TIMER_CHARACTER_SELECT" plus the time the clients take
        // to open and close their selection.
        double teamSelectSeconds = -1.0;
        // The byte forms of a match's two move streams together may not pass this: the side
        // whose message would carry them past it loses the match, as by a surrender, so that
        // every match ends with a result and a replay a client can read (the stored container
        // and every message the client decodes stay within the socket's byte-form limit).
        size_t maxStreamBytes = kMaxStreamBytes;
    };

    // A team challenge that two members agreed on: its two players.
    using ChallengeLookup =
        std::function<std::optional<std::pair<int32_t, int32_t>>(int32_t challengeId)>;

    MatchZone(SocketServer& server, Storage& storage, const GameRules& rules,
              std::function<int32_t()> now, core::Table defines, Settings settings,
              ChallengeLookup challenges = nullptr);
    ~MatchZone();
    MatchZone(const MatchZone&) = delete;

    // Told of every team challenge played to its end, with the stored game's id. Called on the
    // match server's thread with no lock held; set it before the server starts.
    using ChallengeEnded = std::function<void(int32_t challengeId, int64_t gameId)>;
    void OnChallengeEnded(ChallengeEnded observer) { challengeEnded_ = std::move(observer); }

    // Told, for each player side of a match played to its end (not a bot's), what it did. Called
    // on the match server's thread with the store's lock held, after the match is stored; set
    // it before the server starts.
    struct FinishedSide {
        int32_t userId = 0;
        bool won = false;
        std::vector<int32_t> heroIds;
        int32_t destroyed = 0;
    };
    using MatchFinished = std::function<void(const FinishedSide& side)>;
    void OnMatchFinished(MatchFinished observer) { matchFinished_ = std::move(observer); }
    MatchZone& operator=(const MatchZone&) = delete;

    // Gives an account whose deck holds no hero the starter deck, as its first download of the
    // game data does. Called with the store's lock held, inside a transaction; set it before
    // the server starts. Without it (or when the deck still holds fewer than four heroes) the
    // search is refused.
    using StarterDeck = std::function<void(int32_t userId)>;
    void OnDeckless(StarterDeck give) { starterDeck_ = std::move(give); }

    // The stage of a match as the server sees it.
    enum class Stage { Waiting, Found, Starting, Playing, Over };

    // For tests and tooling (from any thread): the stage of the player's match, none when he
    // is in none.
    std::optional<Stage> StageOf(int32_t userId) const;
    // Fault hook: closes the player's connection as a network failure would; his session then
    // waits for a resume.
    bool DropPlayer(int32_t userId);

    static constexpr const char* kRoomPrefix = "MatchMaking_";
    // Zone-level {"error": text}: the match cannot be played (a refused search, or a failure of
    // the server's own): the client leaves it and shows the text.
    static constexpr const char* kMatchError = "match_error";
    static constexpr const char* kServerFailure =
        "The server could not go on with this match: it is called off without a result";
    static constexpr const char* kNoTeam =
        "Your deck has no team of four heroes: load your game data again before you play";
    // Zone-level {"game_id": long}, once per match: a match of the player's that the server
    // closed without a result (it stopped in mid-match); told at his next login.
    static constexpr const char* kMatchInterrupted = "match_interrupted";

private:
    struct Side;
    struct Match;
    using Params = platform::SocketObject;
    using MatchPtr = std::shared_ptr<Match>;

    void Handle(const char* cmd, std::function<void(Match&, int32_t side, const Params&)> handler);
    void OnLogin(const SocketUserInfo& user, const Params& params);
    void OnRemoved(const SocketUserInfo& user);
    void OnResumed(const SocketUserInfo& user);
    MatchPtr MatchOf(int32_t userId) const;

    // Matchmaking and the start.
    void Pair(Match& match);
    Side LoadSide(int32_t userId, const Params& login);
    void Confirm(Match& match, int32_t side, const Params& params);
    void SelectTeam(Match& match, int32_t side, const Params& params);
    void SendRosters(Match& match);
    // Both sides confirmed and both chose: the rosters go out.
    void RostersWhenChosen(Match& match);
    // Sends the rosters of the matches whose choosing time is over.
    void OnTick();
    double TeamSelectSeconds() const;
    void Start(Match& match, int32_t side, const Params& params);

    // The relay (MatchRelay.cpp).
    void Move(Match& match, int32_t side, const Params& params);
    bool TakeMove(Match& match, int32_t side, const Params& message);
    void Acknowledge(Match& match, int32_t side, const Params& params);
    void Retrieve(Match& match, int32_t side, const Params& params);
    void LastMessageId(Match& match, int32_t side, const Params& params);
    void Resend(Match& match, int32_t side, const Params& params);
    void Pause(Match& match, int32_t side, const Params& params);
    void TowerDestroyed(Match& match, int32_t side, const Params& params);
    void HeroStat(Match& match, int32_t side, const Params& params);
    void Swap(Match& match, int32_t side, const Params& params);

    // The end (MatchEnd.cpp).
    void EndRequest(Match& match, int32_t side, const Params& params);
    void Surrender(Match& match, int32_t side, const Params& params);
    void Leave(Match& match, int32_t side);
    // winner 0: a draw. leaver: the side that surrendered or left (0: none); one that left is
    // sent nothing more.
    void Finish(Match& match, int32_t winner, const std::string& condition, int32_t leaver = 0);
    void ExitAtEndFault(const Match& match) const;
    // Sends the ends that Finish left, once what they tell is stored: an end told before its
    // store commits could be one a kill then leaves unstored (the client's result, none on the
    // server). Each stays kept for its player until his next search, and is told again when his
    // session resumes after the match is gone (an end lost with the connection that carried it).
    void SendEnds();
    void ResendEnd(int32_t userId);
    Params Rewards(int32_t playerId, int32_t outcome);
    void StoreHeroStats(const Match& match);

    void Send(const Match& match, int32_t side, const std::string& cmd, const Params& params);
    // Ends the match at once after a failure of the server's own: "match_error" to both sides,
    // nothing more stored.
    void Abort(Match& match);
    void Forget(Match& match);
    // Hands the challenges ended meanwhile to the observer; run once the store's lock is let go.
    void ReportChallengeEnds();

    SocketServer& server_;
    Storage& storage_;
    MatchStore matches_;
    const GameRules& rules_;
    std::function<int32_t()> now_;
    core::Table defines_;
    Settings settings_;
    ChallengeLookup challenges_;
    ChallengeEnded challengeEnded_;
    MatchFinished matchFinished_;
    StarterDeck starterDeck_;
    // Ended challenges not reported yet: (challenge id, game id).
    std::vector<std::pair<int32_t, int64_t>> challengeEnds_;
    std::mt19937 random_;
    int64_t nextMatchId_ = 1;
    std::map<int32_t, MatchPtr> byUser_;
    // The "10" of a match just stored, to go out once its store commits (Finish fills it).
    struct End {
        int32_t userId = 0;
        int32_t room = 0;
        Params message;
    };
    std::vector<End> endsToSend_;
    // The last end sent to each player, until his next search.
    std::map<int32_t, End> endsSent_;
    // Searchers waiting for an opponent, by the kind of match they want.
    std::map<std::string, MatchPtr> waiting_;
    mutable std::mutex stagesMutex_;
    std::map<int32_t, Stage> stages_;
};

}  // namespace server
