#include "match/sync/ReplayMatch.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "match/session/Base_Manager.h"
#include "match/session/LocalMatch.h"
#include "match/session/MatchDigest.h"
#include "match/session/Round_Manager.h"
#include "match/sync/GameReplay.h"
#include "match/sync/ReplayUI.h"

namespace ReplayMatch {

namespace {
// Real seconds a run waits past the decision for the end panel (shown 6 real seconds after).
constexpr float kEndPanelWaitSeconds = 8.0f;

// A replay from a file comes without the history row that tells the end panel who won (an
// empty result read as a win for both sides): the played-back decision tells it instead.
void ShowDecidedResult(const Base_Manager& base) {
    EndGameReplay* panel = EndGameReplay::_instance.get();
    if (panel == nullptr || !panel->gameHistory.winPlayer1.empty() ||
        !panel->gameHistory.winPlayer2.empty()) {
        return;
    }
    GameHistory history = panel->gameHistory;
    const auto won = [&base](GameConstants::PLAYER_ID side) {
        return !base.decidedDraw && base.decidedWinner == side ? "1" : "0";
    };
    history.winPlayer1 = won(GameConstants::PLAYER_ID::PLAYER_1);
    history.winPlayer2 = won(GameConstants::PLAYER_ID::PLAYER_2);
    panel->SetReplay(history);
}
}  // namespace

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine) {
    MatchEntry::HeadlessMatchResult result;
    std::ifstream file(options.replayFrom, std::ios::binary);
    if (!file) {
        core::Log::Error("replay", "cannot read " + options.replayFrom);
        return result;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // The recorded matches are on the test arena, with its defines and the content's heroes.
    LocalMatch::SetDefaultDefines();
    LocalMatch::LoadHeroCatalogue();
    // After a lobby (a stored replay) its frames took their real length: the playback starts
    // on a clock of its own, as the recorded match did.
    engine::Runtime::Get().RestartGameClock();
    std::string error;
    std::unique_ptr<GameReplay> session = GameReplay::Create(GameHistory{}, bytes, true, error);
    if (!session) {
        core::Log::Error("replay", options.replayFrom + " is not a replay: " + error);
        return result;
    }
    session->onTurnEnd = [printLine](GameConstants::PLAYER_ID endingSide) {
        if (const Round_Manager* r = Round_Manager::instance.get()) {
            printLine(MatchDigest::TurnLine(r->roundCounter, endingSide));
        }
    };
    session->ConnectToSocketServer();

    engine::Runtime& runtime = engine::Runtime::Get();
    const double frame = runtime.stepSize();
    double gameSeconds = 0.0;
    float endAt = 0.0f;
    bool panelSeen = false;
    // The panel's leave may come from a scene that outlives this run.
    const auto left = std::make_shared<bool>(false);
    while (gameSeconds < options.maxGameSeconds && !*left) {
        runtime.Frames(1);
        gameSeconds += frame;
        const Base_Manager* base = Base_Manager::instance.get();
        // Nobody confirms a replayed end (no server), so the end screen may never open: the
        // decision is the result.
        if (base != nullptr && base->gameIsEnd && !result.ended) {
            result.ended = true;
            result.outcome = LocalMatch::Outcome(*base);
            endAt = engine::Time::realtimeSinceStartup();
            ShowDecidedResult(*base);
        }
        // Once decided, the replay's end panel comes (6 real seconds later); a run without one
        // ends at the decision. A person's run goes on with the panel until its "Leave" (its
        // "Watch again" plays the replay again, whose end brings the panel back).
        if (result.ended) {
            const EndGameReplay* panel = EndGameReplay::_instance.get();
            const bool shown = panel != nullptr && panel->visibleObject &&
                               panel->visibleObject->activeInHierarchy();
            panelSeen = panelSeen || shown;
            if (options.personAnswersEnd && shown) {
                // Leaving goes to the lobby, which a replay of its own does not have.
                if (ReplayUI* ui = ReplayUI::instance.get()) {
                    ui->loadLobby = [left] { *left = true; };
                }
            } else if (!options.personAnswersEnd || !panelSeen) {
                if (panel == nullptr || !panel->visibleObject || shown ||
                    engine::Time::realtimeSinceStartup() - endAt > kEndPanelWaitSeconds) {
                    break;
                }
            }
        }
        if (options.afterFrame && !options.afterFrame()) {
            break;
        }
    }
    if (const Round_Manager* rounds = Round_Manager::instance.get()) {
        result.rounds = rounds->roundCounter;
    }
    result.gameSeconds = gameSeconds;
    return result;
}

}  // namespace ReplayMatch
