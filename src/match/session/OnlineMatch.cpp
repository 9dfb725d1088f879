/*
 * Plays one online match without a screen, advancing the engine a fixed step at a time until the
 * match ends, the session is lost, the caller stops it or the time limit is reached. Managers are
 * looked up afresh each frame because they come and go with the scene.
 */
#include "match/session/OnlineMatch.h"

#include <memory>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/LocalMatch.h"
#include "match/session/MatchDigest.h"
#include "match/session/Round_Manager.h"

namespace OnlineMatch {

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine) {
    LocalMatch::SetDefaultDefines();
    core::Log::Info("match", "online match, seed " + std::to_string(options.seed));
    // Seeded before the game is created, so that draws made during set-up already follow the seed.
    core::Random::Shared().Seed(options.seed);
    if (!GameBehaviour::instance) {
        engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
    }
    engine::Ref<GameBehaviour> holder = GameBehaviour::instance;
    holder->SetGame(false, false, false);

    engine::Runtime& runtime = engine::Runtime::Get();
    LocalMatch::Driver driver(options.seed);
    core::Callback<> onEnd;
    // The manager already subscribed to. Comparing against it adds the callback once per
    // Round_Manager, even though the loop sees the same one every frame.
    Round_Manager* listened = nullptr;
    const double frame = runtime.stepSize();
    double gameSeconds = 0.0;
    bool started = false;
    MatchEntry::HeadlessMatchResult result;
    while (gameSeconds < options.maxGameSeconds) {
        runtime.Frames(1);
        gameSeconds += frame;
        GameBehaviour* behaviour = holder.get();
        const Game* game = behaviour != nullptr ? behaviour->GetGame() : nullptr;
        // Idle is also the state before the match begins. Without this flag the first frames would
        // look like a lost session and end the loop.
        if (game != nullptr && game->currentState != GameState::Idle) {
            started = true;
        }
        Round_Manager* rounds = Round_Manager::instance.get();
        if (rounds != nullptr && rounds != listened) {
            onEnd = core::Callback<>([printLine] {
                const Round_Manager* r = Round_Manager::instance.get();
                printLine(MatchDigest::TurnLine(r->roundCounter, r->player_turn));
            });
            rounds->OnEndTurnAccepted += onEnd;
            listened = rounds;
        }
        const Base_Manager* base = Base_Manager::instance.get();
        // Waits for the end screen as well as the end flag before the outcome is read.
        if (base != nullptr && base->gameIsEnd && base->endScreenShown) {
            result.ended = true;
            result.outcome = LocalMatch::Outcome(*base);
            break;
        }
        // The session went before the match ended: a refused login, a lost connection, an
        // opponent who left before the start.
        if (started && (game == nullptr || game->currentState == GameState::Idle) &&
            (base == nullptr || !base->gameIsEnd)) {
            core::Log::Warning("match", "online match: the session ended before the match");
            break;
        }
        driver.Step();
        if (options.afterFrame && !options.afterFrame()) {
            break;
        }
    }
    if (Round_Manager* rounds = Round_Manager::instance.get();
        rounds != nullptr && rounds == listened) {
        // The stored callback is what identifies the subscription here. If the manager has gone or
        // been replaced, the round count keeps its default.
        rounds->OnEndTurnAccepted -= onEnd;
        result.rounds = rounds->roundCounter;
    }
    result.gameSeconds = gameSeconds;
    // Reached from every way out of the loop, so the game is torn down after a timeout or a lost
    // session too.
    if (GameBehaviour* behaviour = holder.get()) {
        behaviour->DestroyGame();
    }
    return result;
}

}  // namespace OnlineMatch
