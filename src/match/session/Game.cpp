/*
 * Opens a match's connection, carries it through network trouble and reports the result at the
 * end. An online match has its mode chosen with SetGame() or SetGameRanked() before
 * ConnectToSocketServer(), because the login is built from challengeID and from flags in
 * GameConstants, which outlast the session. currentState records how far the match has come and
 * decides what a lost connection leads to: the main menu, matchmaking cancelled, or neither. The
 * wait after a loss runs on the GameManager, not on the session, so it checks Game::instance
 * before it touches the session.
 */
#include "match/session/Game.h"
#include "match/session/MatchComputerHooks.h"

#include <limits>

#include "app/bus/BusEvent.h"
#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/ChestDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerDestructionChest.h"
#include "engine/Time.h"
#include "engine/scene/SceneManager.h"
#include "match/api/MatchEntry.h"
#include "match/api/MatchSessionScreens.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameBehaviour.h"
#include "match/session/MoveStreamRoutes.h"
#include "match/session/SessionHost.h"
#include "net/GatewayAccessor.h"
#include "net/QGateway.h"
#include "ui/gamepopups/PopupConnectionProblem.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupBlockAlert.h"

Game* Game::instance = nullptr;

namespace {
constexpr BusEvent<> ON_GAME_CREATED_EVENT{Game::ON_GAME_CREATED};
constexpr float kLostAlertSeconds = 5.0f;

}  // namespace

void Game::ClosePopupRef(engine::Ref<Popup>& popup) {
    if (Popup* open = popup.get()) {
        open->Close();
    }
    popup.reset();
}

// Only PopupTemplateError is absorbed; another exception still reaches the caller. The result can
// be null, so callers keep it in a Ref or test it before use.
Popup* Game::ShowPopupSafely(const std::function<Popup*()>& show) {
    try {
        return show();
    } catch (const PopupTemplateError& error) {
        core::Log::Warning("match", std::string("Game: a pop-up is not shown: ") + error.what());
        return nullptr;
    }
}

Game::Game() {
    static const bool registered = [] {
        // The sessions belong to their holders; the reset only forgets the pointer.
        core::Statics::Register("Game::instance", [] {
            Game::instance = nullptr;
            Game::sceneLoader = nullptr;
        });
        return true;
    }();
    (void)registered;
    debugName = "Game";
    instance = this;
}

Game::Game(std::string serverHostname, int32_t serverPortTCP, int32_t serverPortWS,
           std::string userToken)
    : Game() {
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    debugMode = true;
    zoneNameBase = ZONE_NAME;
    this->serverHostname = std::move(serverHostname);
    this->serverPortTCP = serverPortTCP;
    this->serverPortWS = serverPortWS;
    this->userToken = std::move(userToken);
    if (auto player = PlayerData::instance()) {
        player->isPlayerInGame = false;
    }
}

Game::~Game() {
    // GameBehaviour builds a new session before the assignment destroys the old one, so instance
    // may already point to the newer session and must then be left alone.
    if (instance == this) {
        instance = nullptr;
    }
}

// An id of 0 means no challenge: SetGame(0) gives a plain match, SetGame(42) a challenge. The
// ranked flag is cleared because it would otherwise win over the challenge in
// SpecificLoginParams().
void Game::SetGame(int32_t id) {
    challengeID = id;
    GameConstants::IS_CHALLENGE = id != 0;
    GameConstants::IS_RANKED = false;
}

void Game::SetGameRanked() {
    challengeID = 0;
    GameConstants::IS_CHALLENGE = false;
    GameConstants::IS_RANKED = true;
}

void Game::ConnectToSocketServer() {
    // Worked out from challengeID before the login sets that field to 0. The flag outlasts the id,
    // and GameBehaviour::ShowPopupOpponent() later picks its title from it.
    GameConstants::IS_CHALLENGE = challengeID != 0;
    Connect(serverHostname, serverPortTCP, serverPortWS);
    currentState = GameState::Matchmaking;
}

void Game::DisconnectSocketServer() {
    Disconnect();
    currentState = GameState::Idle;
}

platform::SocketObject Game::SpecificLoginParams(platform::SocketObject loginParams) {
    loginParams = SocketConnectionBase::SpecificLoginParams(std::move(loginParams));
    loginParams.PutUtfString("device", QGateway::GetDeviceID());
    const auto manager = GameManager::instance();
    loginParams.PutInt("version", manager ? manager->GetAppVersion() : 0);
    if (GameConstants::isTutorial) {
        loginParams.PutInt("tutorial", MatchSessionScreens::Get().TutorialStep());
    }
    if (MatchEntry::IsBotActive()) {
        loginParams.PutBool("BOT", true);
    }
    // Ranked is tested first and excludes a challenge. With challengeID 42 and no ranked flag, the
    // first login carries challenge_id 42 and the next one carries neither field.
    if (GameConstants::IS_RANKED) {
        loginParams.PutInt("mode", 1);
    } else if (challengeID != 0) {
        // A challenge is joined once: a later login of this session (a reconnection) is not
        // a second attempt to join it.
        loginParams.PutInt("challenge_id", challengeID);
        challengeID = 0;
    }
    return loginParams;
}

void Game::SendRequestToServer(const std::string& rqName, const platform::SocketObject& args) {
    executeServerCommand(rqName, args);
}

void Game::OnJoinRoom(const platform::SocketEvent& event) {
    SocketConnectionBase::OnJoinRoom(event);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // room name with the prefix further on sends no event.
    if (event.room && event.room->name.rfind(GameConstants::ROOM_NAME_MATCH_MAKING, 0) == 0) {
        Messenger::Broadcast(ON_GAME_CREATED_EVENT);
    }
}

void Game::OnLoginSuccess(const std::string& zone, const platform::SocketEvent& event) {
    SocketConnectionBase::OnLoginSuccess(zone, event);
}

void Game::OnLoginFail(const std::optional<std::string>& zone, const std::string& reason,
                       const platform::SocketEvent& event) {
    SocketConnectionBase::OnLoginFail(zone, reason, event);
    if (GameBehaviour* holder = GameBehaviour::instance.get()) {
        // The reason is kept only when no zone is given; with a zone, an earlier text is cleared.
        // It is stored before Cancel(), which destroys the held session.
        holder->connectionFailure = zone ? std::string() : reason;
        holder->Cancel();
    }
}

void Game::OnConnectionRetry(const platform::SocketEvent& event) {
    SocketConnectionBase::OnConnectionRetry(event);
    // During matchmaking a retry counts as a loss at once. DisconnectSocketServer() has already
    // set the state to Idle when OnConnectionLost() passes it on, so the routine shows its alert
    // but, if the state stays Idle, neither loads a scene nor cancels matchmaking a second time.
    if (currentState == GameState::Matchmaking) {
        MatchSessionScreens::Get().CancelMatchMaking();
        DisconnectSocketServer();
        OnConnectionLost(nullptr);
        return;
    }
    if (!popupConnectionRetry) {
        popupConnectionRetry = engine::Ref<Popup>(
            ShowPopupSafely([]() -> Popup* { return PopupConnectionProblem::Show(true); }));
    }
}

void Game::OnConnectionResume(const platform::SocketEvent* event) {
    SocketConnectionBase::OnConnectionResume(event);
    ClosePopupRef(popupConnectionRetry);
    if (Base_Manager* base = Base_Manager::instance.get()) {
        if (MoveStreamRoutes* routes = MoveStreamRoutes::Get()) {
            routes->LaunchRetrieve();
        }
        SendRequestToServer(GameConstants::RQ_REPLAY_LAST_MSG_ID, platform::SocketObject());
        base->CheckPendingEndGame();
    }
    // At most one request is repeated here: if both flags are set, the opponent-found confirmation
    // goes out and the start request does not.
    if (opponentFoundConfirmPending) {
        SendRequestToServer(GameConstants::RQ_OPPONENT_FOUND_CONFIRM, platform::SocketObject());
    } else if (gameStartingPending) {
        SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
    }
}

void Game::OnConnectionLost(const platform::SocketEvent* event) {
    SocketConnectionBase::OnConnectionLost(event);
    ClosePopupRef(popupConnectionRetry);
    if (auto manager = GameManager::instance()) {
        manager->StartCoroutine(LostConnectionRoutine(this, currentState));
    } else {
        core::Log::Warning("match", "Game: the connection is lost and no GameManager runs");
        currentState = GameState::Idle;
    }
}

// Shows the alert for five seconds, then leaves the match. The session is held as a bare pointer
// and used only after it is found equal to Game::instance, since it may be destroyed during the
// wait.
engine::Routine Game::LostConnectionRoutine(Game* session, GameState stateAtLoss) {
    if (GameBehaviour* holder = GameBehaviour::instance.get()) {
        holder->CloseGamePopup();
    }
    engine::Ref<Popup> alert;
    if (Game::instance == session) {
        ClosePopupRef(session->popupDisconnected);
    }
    // The routine keeps its own reference, so the alert can be closed even after the session that
    // shared it is gone.
    alert = engine::Ref<Popup>(ShowPopupSafely([]() -> Popup* {
        return PopupBlockAlert::Show(
            TextManager::Tr("POPUP_CONNECTION_LOST_TITLE", "Connection lost"),
            TextManager::Tr("POPUP_CONNECTION_LOST_DESCRIPTION",
                            "You have been disconnected from the server"),
            true);
    }));
    if (Game::instance == session) {
        session->popupDisconnected = alert;
    }
    co_await engine::WaitForSeconds(kLostAlertSeconds);
    ClosePopupRef(alert);
    // The session may have gone during the wait: the state it had then decides.
    const bool alive = Game::instance == session;
    const GameState state = alive ? session->currentState : stateAtLoss;
    const Base_Manager* base = Base_Manager::instance.get();
    // The in-match flag is cleared when there is no base or the match is still undecided; once
    // gameIsEnd is set, it is left as it is.
    if (!(base != nullptr && base->gameIsEnd)) {
        if (auto player = PlayerData::instance()) {
            player->isPlayerInGame = false;
        }
    }
    // For example, GamePlaying loads the main menu, OpponentFound cancels matchmaking, and Idle
    // does neither.
    if (state == GameState::GameStarting || state == GameState::GamePlaying) {
        LoadScene("MainMenu", false);
    } else if (state == GameState::Matchmaking || state == GameState::OpponentFound) {
        MatchSessionScreens::Get().CancelMatchMaking();
    }
    if (alive) {
        session->currentState = GameState::Idle;
    }
    MatchSessionScreens& screens = MatchSessionScreens::Get();
    MatchComputerHooks::BotSwitchConnectionLost();
    screens.OnMatchAIConnectionLost();
}

void Game::OnEndGame(bool doYouWinTheGame, bool opponentLeave) {
    (void)opponentLeave;
    if (gameDbId <= 0) {
        return;
    }
    // Captures nothing and looks the end screen up when called, so the web reply can use it after
    // this session is gone.
    const auto showButton = [] {
        if (const Base_Manager* base = Base_Manager::instance.get()) {
            if (EndGame* screen = base->endGame.get()) {
                screen->ShowButton();
            }
        }
    };
    // The web gateway carries 32-bit integers: an id past that range cannot be reported, and a
    // wrong one would name another match.
    if (gameDbId > std::numeric_limits<int32_t>::max()) {
        core::Log::Warning("match", "Game: the match id " + std::to_string(gameDbId) +
                                        " does not fit the end-of-match report; none is sent");
        showButton();
        return;
    }
    auto heroes = core::Value::List();
    // With no host the list stays empty and the report is still sent.
    if (const SessionHost* host = SessionHost::Required("Game::OnEndGame")) {
        for (const SessionHost::HeroTally& hero : host->Heroes(SessionHost::Roster::ControlSide)) {
            heroes.AsList()->Add(core::Value::Table({{"id", hero.heroID},
                                                     {"tower_hit", hero.towerHit},
                                                     {"damage_given", hero.damageGiven},
                                                     {"roaming", hero.distance}}));
        }
    }
    auto args = core::Value::Table({{"gameId", static_cast<int32_t>(gameDbId)},
                                    {"win", doYouWinTheGame ? 1 : 0},
                                    {"heroesList", heroes}});
    // On this path the button appears only when the reply is handled, after the rewards it carries
    // are stored. A reward field that is not an Int32 leaves the stored value unchanged.
    GatewayAccessor::ExecuteCommand(
        "GameGateway", "endGameReward", args.AsTable(),
        [showButton](const GatewayMessage& message) {
            const core::Value chest = message.GetData("chest_reward");
            if (chest.kind() == core::ValueKind::Int32) {
                ChestDatas::instance().SetWinChest(chest.AsInt32());
            }
            const core::Value destruction = message.GetData("destruction_count");
            if (destruction.kind() == core::ValueKind::Int32) {
                PlayerDestructionChest::instance().SetGameDestructionCount(destruction.AsInt32());
            }
            showButton();
        });
}
