// The dispatcher of the match server's responses, and the start of a match.
#include <memory>
#include <vector>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/PlayerData.h"
#include "data/PlayerReward.h"
#include "engine/Time.h"
#include "engine/scene/SceneManager.h"
#include "match/api/MatchEntry.h"
#include "match/api/MatchSessionScreens.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameLocal.h"
#include "match/session/MatchComputerHooks.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/MoveStreamRoutes.h"
#include "match/session/Round_Manager.h"
#include "match/session/SessionHost.h"
#include "platform/socket/wire/SocketValues.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/PopupAlert.h"

namespace {

using platform::SocketDataType;
using platform::SocketObject;
using PLAYER_ID = GameConstants::PLAYER_ID;

// Checked reads of a response: a missing or mistyped value gives the fallback with a warning,
// never an exception out of the dispatcher.
bool ReadBool(const SocketObject& o, const char* key, bool fallback) {
    // The type is tested along with the key, so a flag sent as Int 1 counts as absent and gives
    // the fallback.
    if (o.ContainsKey(key) && o.GetType(key) == SocketDataType::Bool) {
        return o.GetBool(key);
    }
    core::Log::Warning("match", std::string("Game: no bool \"") + key + "\" in a response");
    return fallback;
}

// Accepts both integer widths: an id of 7 comes back as 7 whether it was sent as Int or as Long,
// while the text "7" gives nullopt. The caller picks its own default with value_or.
std::optional<int64_t> ReadLong(const SocketObject& o, const char* key) {
    if (!o.ContainsKey(key)) {
        return std::nullopt;
    }
    switch (o.GetType(key)) {
        case SocketDataType::Long:
            return o.GetLong(key);
        case SocketDataType::Int:
            return o.GetInt(key);
        default:
            return std::nullopt;
    }
}

// A Long is not narrowed here; it gives the fallback just as a missing key does. Callers that need
// a real value test the result, as the checks for sides 1 and 2 do.
int32_t ReadInt(const SocketObject& o, const char* key, int32_t fallback) {
    if (o.ContainsKey(key) && o.GetType(key) == SocketDataType::Int) {
        return o.GetInt(key);
    }
    return fallback;
}

// Returns null when no move stream exists, so each caller tests the result and drops the response
// in that case. The command's name serves the log line alone.
MoveStreamRoutes* Routes(const std::string& cmd) {
    MoveStreamRoutes* routes = MoveStreamRoutes::Get();
    if (routes == nullptr) {
        core::Log::Warning("match", "Game: \"" + cmd + "\" arrived with no move stream to take it");
    }
    return routes;
}

}  // namespace

std::function<void(const std::string&, bool)> Game::sceneLoader;

// Static, so it reads the session through instance and can be called from popup callbacks that
// capture nothing.
void Game::LoadScene(const std::string& sceneName, bool isGame) {
    // The versus screen that covers an online match's load shows its two sides.
    if (const auto app = App::Instance;
        app && isGame && instance != nullptr &&
        GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::PVP) {
        // The first argument is true when the local player is side 1. The sides are set before the
        // load starts because the versus screen is already up while the scene loads.
        app->SetVersusSides(instance->localPlayerID == PLAYER_ID::PLAYER_1, instance->oppLeague,
                            instance->oppNickname);
    }
    // One loader takes the request, in this order: the sceneLoader hook if it is set, then the
    // application, then the engine's own scene manager.
    if (sceneLoader) {
        sceneLoader(sceneName, isGame);
    } else if (auto app = App::Instance) {
        app->LoadScene(sceneName, isGame, true);
    } else {
        engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
    }
}

// The base class sees each command first, then the chain picks one handler by name. A command that
// matches no branch is passed over silently. Responses can come while the match scene is not up,
// which is why the branches look up their manager anew and skip the work when it is null.
void Game::HandleCmd(const std::string& cmd, const SocketObject& params) {
    SocketConnectionBase::HandleCmd(cmd, params);
    if (cmd == GameConstants::RP_CHALLENGE_NOT_FOUND) {
        ShowChallengeNotFound();
        // Set at once, without waiting for the popup's button: a leave or an error that arrives in
        // the meantime then finds an idle session and changes nothing.
        currentState = GameState::Idle;
    } else if (cmd == GameConstants::RP_TUTORIAL_CONFIG) {
        if (GameConstants::isTutorial) {
            if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
                // The data object as it came (steps read its "win").
                tutorial->OnTutorialConfig(platform::ToValue(params));
            }
        }
    } else if (cmd == GameConstants::RP_END_GAME) {
        OnServerEndGame(params);
    } else if (cmd == GameConstants::RP_REPLAY_RETRIEVE) {
        if (MoveStreamRoutes* routes = Routes(cmd)) {
            routes->RouteJSONToRetrieve(params);
        }
    } else if (cmd == GameConstants::RP_REPLAY_RESEND) {
        if (MoveStreamRoutes* routes = Routes(cmd)) {
            routes->Resend(params);
        }
    } else if (cmd == GameConstants::RP_OPPONENT_FOUND) {
        OnOpponentFound(params);
    } else if (cmd == GameConstants::RP_JSON_REPLAY) {
        if (MoveStreamRoutes* routes = Routes(cmd)) {
            routes->RouteJSONToReceiver(params);
        }
    } else if (cmd == GameConstants::RP_PLAYERS_HEROES) {
        OnPlayersHeroes(params);
    } else if (cmd == GameConstants::RP_SURRENDER) {
        Base_Manager* base = Base_Manager::instance.get();
        // A surrender counts only in a running match with a Base_Manager; in any other state the
        // response has no effect.
        if (currentState == GameState::GamePlaying && base != nullptr) {
            base->EndGame(localPlayerID, false, true, false, false);
        }
    } else if (cmd == GameConstants::RP_SWITCH_TURN) {
        if (MoveStreamRoutes* routes = Routes(cmd)) {
            routes->Replay_WaitForEndReplayToSwitchTurn(params);
        }
    } else if (cmd == GameConstants::RP_LEAVE) {
        OnOpponentLeft();
    } else if (cmd == GameConstants::RP_START_GAME) {
        OnStartGame(params);
    } else if (cmd == GameConstants::RP_START_OPPONENT_TIMER) {
        if (Round_Manager* rounds = Round_Manager::instance.get()) {
            rounds->OnLaunchRound();
        }
    } else if (cmd == GameConstants::RP_PLAYERS_SWAPPED) {
        OnPlayersSwapped(params);
    } else if (cmd == GameConstants::RP_MATCH_ERROR) {
        OnMatchError(params);
    } else if (cmd == GameConstants::RP_MATCH_INTERRUPTED) {
        core::Log::Warning("match",
                           "Game: the server stopped during an earlier match of ours, "
                           "which it closed without a result");
        ShowMatchInterrupted();
    }
}

// Calls off the session in whatever stage it is. Before the rosters have come the search is
// cancelled in the lobby; later the main menu is loaded. An idle session just logs the error and
// shows nothing.
void Game::OnMatchError(const SocketObject& params) {
    constexpr size_t kMaxShown = 200;
    // Only a text is accepted, cut to its first 200 chars: an error of 500 chars shows 200. A
    // missing, mistyped or empty one leaves the string empty, and the fixed sentence below takes
    // its place.
    std::string error =
        params.ContainsKey("error") && params.GetType("error") == SocketDataType::Text
            ? params.GetUtfString("error").substr(0, kMaxShown)
            : std::string();
    if (error.empty()) {
        error = "The server cannot go on with this match";
    }
    core::Log::Warning("match", "Game: the server calls the match off: " + error);
    // Copied before any popup is closed or opened, so the branch below judges the stage in which
    // the error arrived.
    const GameState state = currentState;
    if (state == GameState::Idle) {
        return;
    }
    CloseJoiningPopup();
    ClosePopupRef(popup);
    popup = engine::Ref<Popup>(ShowPopupSafely([error] {
        return PopupAlert::Show(
            TextManager::Tr("MATCH_ERROR_TITLE", "Match canceled"), error, nullptr,
            BasicPopupTemplateBehaviour::Templates().defaultPopupAlertLittle, false);
    }));
    if (state == GameState::Matchmaking || state == GameState::OpponentFound) {
        MatchSessionScreens& screens = MatchSessionScreens::Get();
        screens.ReactiveSearchTimer();
        screens.CancelMatchSearch();
    } else {
        // OnPlayersHeroes raised this flag when the match began to start, so the way out of a
        // starting or running match has to lower it. The search branch above has not got that far.
        if (auto player = PlayerData::instance()) {
            player->isPlayerInGame = false;
        }
        LoadScene("MainMenu", false);
    }
    // Comes last because it sets the state to Idle and closes the connection for both branches.
    EndSession();
}

// Concerns an earlier match, so the state and the connection of the present session are left
// alone. It shares popupOppLeave with ShowOpponentLeft: whichever of the two comes later replaces
// the other, while the popup held in popup stays open.
void Game::ShowMatchInterrupted() {
    ClosePopupRef(popupOppLeave);
    popupOppLeave = engine::Ref<Popup>(ShowPopupSafely([this]() -> Popup* {
        return PopupAlert::Show(
            TextManager::Tr("MATCH_INTERRUPTED_TITLE", "Match interrupted"),
            TextManager::Tr("MATCH_INTERRUPTED_CONTENT",
                            "Your last match was cut short by the server and ended without a "
                            "result"),
            [this] {
                // The callback runs later, when another session may have become the current one.
                // Comparing the captured pointer reads no member, so the field is touched only
                // while this session is still the instance.
                if (Game::instance == this) {
                    popupOppLeave.reset();
                }
            },
            BasicPopupTemplateBehaviour::Templates().defaultPopupAlertLittle, false);
    }));
}

void Game::CloseJoiningPopup() {
    if (GameBehaviour* holder = GameBehaviour::instance.get()) {
        holder->CloseGamePopup();
    }
}

// The common end for a called-off match, an opponent who left before play and the server's final
// result. Once the state is Idle, a late leave is ignored and a late error is only logged. The
// computer player's hooks are called for every session, with no test of whether one took part.
void Game::EndSession() {
    DisconnectSocketServer();
    currentState = GameState::Idle;
    MatchSessionScreens& screens = MatchSessionScreens::Get();
    MatchComputerHooks::BotSwitchEndGame();
    screens.OnMatchAIEndGame();
}

void Game::ShowChallengeNotFound() {
    ClosePopupRef(popup);
    popup = engine::Ref<Popup>(ShowPopupSafely([] {
        PopupAlert* alert = PopupAlert::Show(
            "Challenge not found", "The server didn't find your team challenge",
            [] { LoadScene("MainMenu", false); }, true);
        // The popup may not have been made, and a null is passed on as it is. Closing by the
        // client is turned off so that the way out is the button, which loads the main menu.
        if (alert != nullptr) {
            alert->SetClosableByClient(false);
        }
        return alert;
    }));
}

void Game::ShowOpponentLeft() {
    ClosePopupRef(popupOppLeave);
    popupOppLeave = engine::Ref<Popup>(ShowPopupSafely([this]() -> Popup* {
        return PopupAlert::Show(
            TextManager::Tr("MATCH_CANCEL_OPP_LEAVE_TITLE", "Match canceled"),
            TextManager::Tr("MATCH_CANCEL_OPP_LEAVE_CONTENT", "Your opponent left the game"),
            [this] {
                if (Game::instance == this) {
                    popupOppLeave.reset();
                }
            },
            BasicPopupTemplateBehaviour::Templates().defaultPopupAlertLittle, false);
    }));
}

// What a leave means depends on the stage: a running match is won, a search or a starting match is
// cancelled with a popup, and an idle session has nothing to cancel.
void Game::OnOpponentLeft() {
    Base_Manager* base = Base_Manager::instance.get();
    switch (currentState) {
        case GameState::GamePlaying:
            if (base != nullptr) {
                // A win by leave; the connection stays for the server's confirmation.
                base->EndGame(localPlayerID, true, false, false, false);
            }
            // Returns without EndSession, which would disconnect at once. The session is closed by
            // OnServerEndGame when the server's end message arrives.
            return;
        case GameState::Matchmaking:
        case GameState::OpponentFound: {
            CloseJoiningPopup();
            MatchSessionScreens& screens = MatchSessionScreens::Get();
            screens.ReactiveSearchTimer();
            ShowOpponentLeft();
            screens.CancelMatchSearch();
            EndSession();
            return;
        }
        case GameState::GameStarting:
            // The match scene is already loading at this stage, so the player is sent back to the
            // menu; the search screens of the case above play no part here.
            LoadScene("MainMenu", false);
            ShowOpponentLeft();
            EndSession();
            return;
        case GameState::Idle:
            return;
    }
}

// Moves the session from searching to a found opponent: tells the computer player, shows the
// opponent, confirms to the server, then settles the line-up. A repeated message is dropped while
// the state is still OpponentFound, so the confirmation is not sent twice.
void Game::OnOpponentFound(const SocketObject& params) {
    if (currentState == GameState::OpponentFound) {
        return;
    }
    currentState = GameState::OpponentFound;
    MatchSessionScreens& screens = MatchSessionScreens::Get();
    // Only a session played by the computer needs the opponent's power and extra data. Where these
    // are absent or mistyped the hook gets 0 and an empty object.
    if (MatchComputerHooks::BotSwitchActive()) {
        const SocketObject extra =
            params.ContainsKey("client_extra_data") &&
                    params.GetType("client_extra_data") == SocketDataType::Object
                ? params.GetSocketObject("client_extra_data")
                : SocketObject();
        MatchComputerHooks::BotSwitchOpponentFound(ReadInt(params, "player_power", 0), extra);
        // The key's presence decides, not its value: without it no step is forced, whereas a step
        // of 0 is passed on like any other.
        if (params.ContainsKey("tutorial_step")) {
            screens.ForceTutorialStep(ReadInt(params, "tutorial_step", 0));
        }
    }
    GameBehaviour* holder = GameBehaviour::instance.get();
    if (holder != nullptr) {
        holder->ShowPopupOpponent(params);
    }
    screens.StopSearchTimer();
    // Raised before the confirmation is sent; OnPlayersHeroes lowers it when the rosters arrive.
    opponentFoundConfirmPending = true;
    SendRequestToServer(GameConstants::RQ_OPPONENT_FOUND_CONFIRM, SocketObject());
    // The player chooses his line-up in the lobby's team selection, which sends it; a session
    // with nobody to choose (a bot client, no lobby, a tutorial) plays the saved deck, and says
    // so at once so that the rosters need not wait for it.
    const bool bot = MatchComputerHooks::BotSwitchActive();
    if (holder != nullptr && holder->playerChoosesLineUp && !bot && screens.CanSelectTeam()) {
        holder->ShowTeamSelect();
    } else {
        SendRequestToServer(GameConstants::RQ_TEAM_SELECTED, SocketObject());
    }
    // The vibration of the settings has no device to run on here.
}

// Turns the found opponent into a starting match. The side, the rosters, the decks and the octopus
// order are settled before LoadScene at the end, which itself reads localPlayerID for the versus
// screen, so the load has to stay last.
void Game::OnPlayersHeroes(const SocketObject& params) {
    // Done before the repeat check, so even a second roster message closes a popup that is still
    // open.
    CloseJoiningPopup();
    if (currentState == GameState::GameStarting) {
        return;
    }
    opponentFoundConfirmPending = false;
    currentState = GameState::GameStarting;
    if (auto player = PlayerData::instance()) {
        player->isPlayerInGame = true;
    }
    // A missing side reads as 0, which is neither 1 nor 2: the warning is logged and PLAYER_1 is
    // taken. A side of 2 gives PLAYER_2 with no warning.
    const int32_t side = ReadInt(params, "player_id", 0);
    if (side != 1 && side != 2) {
        core::Log::Warning("match", "Game: a start message without a side; side 1 is taken");
    }
    localPlayerID = side == 2 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    GameLocal::StoreRosters(params);
    // The decks as the server announced them: only cards the catalogue knows.
    if (SessionHost* host = SessionHost::Required("Game::OnPlayersHeroes")) {
        host->FillDecks(params, "match");
    }
    // Starts empty and is assigned below in any case, so a start message without the list clears
    // what an earlier match left in the global.
    std::vector<std::string> octopus;
    if (params.ContainsKey("gd_defines") &&
        params.GetType("gd_defines") == SocketDataType::Object) {
        const SocketObject defines = params.GetSocketObject("gd_defines");
        if (defines.ContainsKey("randomOctupusIndex") &&
            defines.GetType("randomOctupusIndex") == SocketDataType::TextArray) {
            octopus = defines.GetUtfStringArray("randomOctupusIndex");
        }
    }
    GameConstants::RANDOM_OCTOPUS_INDEX = octopus;
    // Automatic pings stop for the length of the scene load. The routine turns them on again
    // later, and is started only for a logged session with a GameManager to run it.
    DisableAutoPing();
    if (logged) {
        if (auto manager = GameManager::instance()) {
            manager->StartCoroutine(AutoPingAfterSceneRoutine(this));
        }
    }
    LoadScene("Game", true);
}

// Static with the session as an argument, because the session may be replaced while the routine
// sleeps. The pointer is compared with instance and followed only after it matches.
engine::Routine Game::AutoPingAfterSceneRoutine(Game* session) {
    // A Base_Manager appearing is the sign that the match scene is up. The loop also ends when the
    // session is replaced; the waits below still run then, and the last test makes them harmless.
    while (Game::instance == session && Base_Manager::instance.get() == nullptr) {
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    // Two more frames and a second of real time let the new scene settle before the pings resume.
    co_await engine::WaitForSecondsRealtime(1.0f);
    // Tested again because the session may have changed during the waits above.
    if (Game::instance == session) {
        session->EnableAutoPing();
    }
}

// Starts play once per match: a second start message would reset the ids and the rounds, so it is
// dropped while the state is GamePlaying.
void Game::OnStartGame(const SocketObject& params) {
    if (currentState == GameState::GamePlaying) {
        return;
    }
    gameStartingPending = false;
    currentState = GameState::GamePlaying;
    // Both ids are read as Int or Long, and become 0 when the message lacks them.
    gameID = ReadLong(params, "game_id").value_or(0);
    gameDbId = ReadLong(params, "game_db_id").value_or(0);
    // Follows the same rule as the player's own side: 2 gives PLAYER_2, anything else gives
    // PLAYER_1, with a warning unless it was 1.
    const int32_t first = ReadInt(params, "first_player", 0);
    if (first != 1 && first != 2) {
        core::Log::Warning("match", "Game: a match start without its first side; side 1 plays");
    }
    const PLAYER_ID firstPlayer = first == 2 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->Init(gameID, static_cast<int32_t>(firstPlayer));
    }
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->Init(firstPlayer);
    }
}

// Hands the server's result to the Base_Manager, then closes the session whether or not there was
// one to take it. The state is not tested, so the result is accepted at any stage.
void Game::OnServerEndGame(const SocketObject& params) {
    const int64_t id = ReadLong(params, "gameId").value_or(0);
    // Without its flags the message counts as a lost match that the opponent did not leave.
    const bool winner = ReadBool(params, "winner", false);
    const bool leave = ReadBool(params, "opponentLeave", false);
    // Stays null when the block is absent or cannot be read. The exception is caught here so that
    // a bad reward block costs the rewards and not the confirmation below.
    std::shared_ptr<PlayerReward> rewards;
    if (params.ContainsKey("rewards") && params.GetType("rewards") == SocketDataType::Object) {
        try {
            rewards = std::make_shared<PlayerReward>(
                platform::ToValue(params.GetSocketObject("rewards")), false);
        } catch (const std::exception& error) {
            core::Log::Warning(
                "match", std::string("Game: the match's rewards are dropped: ") + error.what());
        }
    }
    if (Base_Manager* base = Base_Manager::instance.get()) {
        base->ServerConfirmEndGame(id, winner, leave, rewards);
    }
    EndSession();
}

// The opponent's heroes in the order of his swap, on his spawn points.
void Game::OnPlayersSwapped(const SocketObject& params) {
    // Heroes can be placed only through a host that already has a side in control; a swap that
    // comes earlier is dropped.
    SessionHost* host = SessionHost::Required("Game::OnPlayersSwapped");
    if (host == nullptr || !host->ControlSide()) {
        return;
    }
    if (!params.ContainsKey("ids") || params.GetType("ids") != SocketDataType::IntArray) {
        core::Log::Warning("match", "Game: a swap without its ids is dropped");
        return;
    }
    // The swap is the opponent's, so the side is the reverse of the local one: a local PLAYER_1
    // moves the heroes of PLAYER_2.
    host->StandOpponentsOnSpawnPoints(
        localPlayerID == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1,
        params.GetIntArray("ids"));
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->ShowBars();
    }
}
