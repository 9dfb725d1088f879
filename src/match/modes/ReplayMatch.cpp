#include "match/modes/ReplayMatch.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "match/modes/LocalMatch.h"
#include "match/modes/MatchDigest.h"
#include "match/replays/GameReplay.h"
#include "match/replays/ReplayUI.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"
#include "platform/socket/wire/SocketValues.h"

namespace ReplayMatch {

namespace {
// The rosters' member that carries the defines the match was played with (a match of the
// server's: its whole table), and the octopus's spawn order among them, which is no define.
constexpr const char* kCarriedDefines = "gd_defines";
constexpr const char* kOctopusOrder = "randomOctupusIndex";

// Real seconds a run waits past the decision for the end panel (shown 6 real seconds after).
constexpr float kEndPanelWaitSeconds = 8.0f;

// The define type a carried value is read back as: the rosters carry the value, not the type,
// and integral numbers without a fraction (a float define of 2 reads back as the number 2,
// which the float reads take as well).
const char* CarriedType(const core::Value& value) {
    if (value.IsBool()) {
        return GDDefines::DEFINE_TYPE_BOOL;
    }
    if (value.IsText()) {
        return GDDefines::DEFINE_TYPE_STRING;
    }
    if (value.IsList()) {
        return GDDefines::DEFINE_TYPE_JSON_ARRAY;
    }
    if (value.IsTable()) {
        return GDDefines::DEFINE_TYPE_JSON_OBJECT;
    }
    const double number = value.ToDouble();
    return number == static_cast<double>(static_cast<int32_t>(number))
               ? GDDefines::DEFINE_TYPE_INTEGER
               : GDDefines::DEFINE_TYPE_FLOAT;
}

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

int32_t TakeCarriedDefines(const platform::SocketObject& rosters) {
    if (!rosters.ContainsKey(kCarriedDefines) ||
        rosters.GetType(kCarriedDefines) != platform::SocketDataType::Object) {
        return 0;
    }
    const core::Value carried = platform::ToValue(rosters.GetSocketObject(kCarriedDefines));
    if (!carried.IsTable()) {
        return 0;
    }
    int32_t taken = 0;
    for (const auto& [key, value] : *carried.AsTable()) {
        if (!key.IsText() || key.AsText() == kOctopusOrder || value.IsNull() ||
            MatchDefines::Has(key.AsText().c_str())) {
            continue;
        }
        GDDefines::instance().AddValue(
            key.AsText(), core::Value::Table({{"type", CarriedType(value)}, {"value", value}}));
        ++taken;
    }
    return taken;
}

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
    std::string error;
    std::unique_ptr<GameReplay> session = GameReplay::Create(GameHistory{}, bytes, true, error);
    if (!session) {
        core::Log::Error("replay", options.replayFrom + " is not a replay: " + error);
        return result;
    }
    // A match of the server's carries the defines it was played with: without them (no server
    // read this run) a file would play on the test arena's, its towers of other lives. Then
    // the test arena's defines, which local matches are played with, and the content's heroes.
    if (const int32_t carried = TakeCarriedDefines(session->replay->playersHeroes); carried > 0) {
        core::Log::Info("replay", "the match's " + std::to_string(carried) +
                                      " defines the define table lacked are taken from the replay");
    }
    LocalMatch::SetDefaultDefines();
    LocalMatch::LoadHeroCatalogue();
    // After a lobby (a stored replay) its frames took their real length: the playback starts
    // on a clock of its own, as the recorded match did.
    engine::Runtime::Get().RestartGameClock();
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
