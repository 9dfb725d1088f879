#include "match/modes/OnlineMatch.h"

#include <chrono>
#include <memory>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "match/computer/AI.h"
#include "match/modes/LocalMatch.h"
#include "match/modes/MatchDigest.h"
#include "match/replays/MatchPlaybackHost.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/Round_Manager.h"

namespace OnlineMatch {

namespace {
// The one line both clients print for a match the server never closed.
constexpr const char* kNoEndFromServer = "the server did not close the match";
}  // namespace

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine) {
    LocalMatch::SetDefaultDefines();
    core::Log::Info("match", "online match, seed " + std::to_string(options.seed));
    core::Random::Shared().Seed(options.seed);
    // The bot client's computer player, made with the match scene, draws from the run's seed.
    if (options.botClient && AI::instance) {
        AI::instance->drawsSeed = options.seed;
    }
    // The lobby's frames took their real length: the match starts on a clock of its own.
    engine::Runtime::Get().RestartGameClock();
    GameBehaviour::Holder();
    engine::Ref<GameBehaviour> holder = GameBehaviour::instance;
    holder->connectionFailure.clear();
    // The script plays the saved deck: nobody chooses a line-up.
    holder->playerChoosesLineUp = false;
    // The bot client searches by itself once the lobby is loaded.
    const Game* searching = holder->GetGame();
    if (!options.botClient || searching == nullptr || searching->currentState == GameState::Idle) {
        holder->SetGame(false, false, false);
    }

    engine::Runtime& runtime = engine::Runtime::Get();
    LocalMatch::Driver driver(options.seed);
    // Online the script also picks the per-turn items, every one in turn.
    driver.PickItems();
    core::Callback<> onEnd;
    Round_Manager* listened = nullptr;
    const double frame = runtime.stepSize();
    double gameSeconds = 0.0;
    bool started = false;
    double sessionGoneAt = -1.0;
    double endShownAt = -1.0;
    bool matchSeen = false;  // a match scene ran in this session
    constexpr double kPlaybackAfterEndSeconds = 60.0;
    // The same bound in real time: with --fast, 60 s of game time pass in about a second,
    // less than the other client, on a loaded machine, may take to play the last turn back
    // and report its end; leaving before the server closes the match makes this client the
    // one who left.
    constexpr auto kPlaybackAfterEndRealTime = std::chrono::seconds(30);
    std::chrono::steady_clock::time_point endShownAtReal{};
    MatchEntry::HeadlessMatchResult result;
    // The opponent's turns: a line once each has played back here, so that both clients print
    // one line for every turn.
    MatchPlaybackHost::Shared().onOpponentTurnPlayed = [printLine](int32_t endingSide) {
        if (const Round_Manager* r = Round_Manager::instance.get()) {
            printLine(MatchDigest::TurnLine(r->roundCounter,
                                            static_cast<GameConstants::PLAYER_ID>(endingSide)));
        }
    };
    while (gameSeconds < options.maxGameSeconds) {
        runtime.Frames(1);
        gameSeconds += frame;
        GameBehaviour* behaviour = holder.get();
        const Game* game = behaviour != nullptr ? behaviour->GetGame() : nullptr;
        if (game != nullptr && game->currentState != GameState::Idle) {
            started = true;
        }
        Round_Manager* rounds = Round_Manager::instance.get();
        if (rounds != nullptr && rounds != listened) {
            onEnd = core::Callback<>([printLine] {
                const Round_Manager* r = Round_Manager::instance.get();
                printLine(MatchDigest::TurnLine(r->roundCounter, r->player_turn));
            });
            rounds->OnTurnHandedOver += onEnd;
            listened = rounds;
        }
        const Base_Manager* base = Base_Manager::instance.get();
        matchSeen = matchSeen || base != nullptr;
        // The match is over here once its end was decided and shown; the client stays until
        // the server has closed the match too (a client gone before that is taken as leaving,
        // and the other side may still be playing the last turn back), for a bounded while.
        if (base != nullptr && base->gameIsEnd && base->endScreenShown) {
            if (endShownAt < 0.0) {
                endShownAt = gameSeconds;
                endShownAtReal = std::chrono::steady_clock::now();
            }
            if (base->hasReceivedEndFromServer) {
                result.ended = true;
                result.outcome = LocalMatch::Outcome(*base);
                break;
            }
            if (gameSeconds - endShownAt > kPlaybackAfterEndSeconds &&
                std::chrono::steady_clock::now() - endShownAtReal > kPlaybackAfterEndRealTime) {
                result.stopReason = kNoEndFromServer;
                core::Log::Warning("match", std::string("online match: ") + kNoEndFromServer);
                break;
            }
        }
        // The session went before the match ended: a refused login, a lost connection, an
        // opponent who left before the start. The server's end can also come while the
        // opponent's last move (the one that ended the match) still plays back here: the
        // match scene is given a bounded while to reach that end.
        const bool sessionGone =
            started && (game == nullptr || game->currentState == GameState::Idle);
        if (sessionGone && sessionGoneAt < 0.0) {
            sessionGoneAt = gameSeconds;
        }
        if (sessionGone && base != nullptr && base->gameIsEnd && base->hasReceivedEndFromServer) {
            result.ended = true;
            result.outcome = LocalMatch::Outcome(*base);
            break;
        }
        // The match's end is the server's to store: a session gone before the server closed
        // the match (a server killed at the last turn) is no result here either, whatever this
        // board shows, as it is none on the server and on the other client.
        if (sessionGone && base != nullptr && base->gameIsEnd) {
            result.stopReason = kNoEndFromServer;
            core::Log::Warning("match", std::string("online match: ") + kNoEndFromServer);
            break;
        }
        if (sessionGone &&
            (base == nullptr || gameSeconds - sessionGoneAt > kPlaybackAfterEndSeconds)) {
            // A match scene that was there and is gone (the lost connection took the client
            // back to the lobby) had no end from the server either.
            result.stopReason =
                holder.get() && !holder->connectionFailure.empty() ? holder->connectionFailure
                : base == nullptr                ? (matchSeen ? kNoEndFromServer : std::string())
                : base->hasReceivedEndFromServer ? "the match's end never played back here"
                                                 : kNoEndFromServer;
            core::Log::Warning("match",
                               std::string("online match: the session ended before the match") +
                                   (base == nullptr ? " (no match scene)" : "") +
                                   (result.stopReason.empty() ? "" : ": " + result.stopReason));
            break;
        }
        if (!options.botClient) {
            driver.Step();
        }
        if (options.afterFrame && !options.afterFrame()) {
            break;
        }
    }
    // Out of time while the server's end had not come (its connection still being restored):
    // no result either.
    if (!result.ended && result.stopReason.empty() && matchSeen &&
        (Base_Manager::instance.get() == nullptr ||
         !Base_Manager::instance->hasReceivedEndFromServer)) {
        result.stopReason = kNoEndFromServer;
    }
    if (Round_Manager* rounds = Round_Manager::instance.get();
        rounds != nullptr && rounds == listened) {
        rounds->OnTurnHandedOver -= onEnd;
        result.rounds = rounds->roundCounter;
    }
    MatchPlaybackHost::Shared().onOpponentTurnPlayed = nullptr;
    result.gameSeconds = gameSeconds;
    if (GameBehaviour* behaviour = holder.get()) {
        behaviour->DestroyGame();
    }
    return result;
}

}  // namespace OnlineMatch
