#include "match/modes/TrainingMatch.h"

#include <chrono>

#include "core/Callback.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "match/computer/GameAI.h"
#include "match/computer/PlayerAI.h"
#include "match/modes/LocalMatch.h"
#include "match/modes/MatchDigest.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameBehaviour.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"

namespace TrainingMatch {

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

// The power of the computer player without a define, as on one device.
constexpr int32_t kComputerPower = 250;
// Game seconds the end report is given to come back once the end screen is open, and at least
// as many seconds of wall time: frames run back to back with --fast, where a minute of game time
// passes in a moment and a loaded server's answer came after it.
constexpr double kReportSeconds = 60.0;
constexpr std::chrono::seconds kReportWallTime{30};
}  // namespace

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine) {
    LocalMatch::SetDefaultDefines();
    LocalMatch::LoadHeroCatalogue();
    core::Log::Info("match", "training match, seed " + std::to_string(options.seed));
    core::Random::Shared().Seed(options.seed);
    // The lobby's frames took their real length: the match starts on a clock of its own.
    engine::Runtime::Get().RestartGameClock();
    PlayerAI::PlayerPowerTest = MatchDefines::Int("AI_TUTO_POWER", kComputerPower);
    GameBehaviour::Holder();
    engine::Ref<GameBehaviour> holder = GameBehaviour::instance;
    holder->SetGameAI(false);
    GameAI* session = GameAI::Instance();
    MatchEntry::HeadlessMatchResult result;
    if (session == nullptr) {
        core::Log::Warning("match", "training match: no session against the computer");
        return result;
    }
    // As on one device, the computer's random source follows the match seed.
    session->computerSeed = options.seed * 2u + static_cast<uint32_t>(PLAYER_ID::PLAYER_1);

    engine::Runtime& runtime = engine::Runtime::Get();
    LocalMatch::Driver driver(options.seed);
    driver.LeaveSide(PLAYER_ID::PLAYER_1);
    core::Callback<> onEnd;
    Round_Manager* listened = nullptr;
    const double frame = runtime.stepSize();
    double gameSeconds = 0.0;
    double endShownAt = -1.0;
    std::chrono::steady_clock::time_point endShownWall;
    while (gameSeconds < options.maxGameSeconds) {
        runtime.Frames(1);
        gameSeconds += frame;
        if (GameAI::Instance() != session) {
            core::Log::Warning("match", "training match: the session ended before the match");
            session = nullptr;
            break;
        }
        // Both sides' turns end on this device: a line as each is handed over.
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
        if (base != nullptr && base->gameIsEnd && base->endScreenShown) {
            if (endShownAt < 0.0) {
                endShownAt = gameSeconds;
                endShownWall = std::chrono::steady_clock::now();
            }
            // Over once its end is reported (or there was nothing to report), or given up on.
            if (session->endDone ||
                (gameSeconds - endShownAt > kReportSeconds &&
                 std::chrono::steady_clock::now() - endShownWall > kReportWallTime)) {
                result.ended = true;
                result.outcome = LocalMatch::Outcome(*base);
                break;
            }
        }
        if (!options.personLocalSide) {
            driver.Step();
        }
        if (options.afterFrame && !options.afterFrame()) {
            break;
        }
    }
    if (Round_Manager* rounds = Round_Manager::instance.get();
        rounds != nullptr && rounds == listened) {
        rounds->OnTurnHandedOver -= onEnd;
        result.rounds = rounds->roundCounter;
    }
    // The match's length is its game time up to the end screen: the wait for the end report's
    // answer that follows is the server's, and a late answer would make one match longer.
    result.gameSeconds = endShownAt >= 0.0 ? endShownAt : gameSeconds;
    if (session != nullptr) {
        if (session->gameID == -1) {
            printLine("training game not registered");
        } else {
            printLine("training game " + std::to_string(session->gameID) +
                      (session->endDone ? " ended, chest " + std::to_string(session->chestReward)
                                        : std::string(" not ended")));
        }
    }
    if (GameBehaviour* behaviour = holder.get()) {
        behaviour->DestroyGame();
    }
    return result;
}

}  // namespace TrainingMatch
