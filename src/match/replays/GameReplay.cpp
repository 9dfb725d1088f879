/*
 * Turns the stored bytes of a match into a session that plays without a server. The bytes are
 * inflated if compressed and decoded, then the rosters are stored and the match scene is loaded.
 * The start request sets off a coroutine that prepares the first turn and routes the recorded
 * messages into the synchroniser; a recorded switch of turn taken by OnReceiveTurn then passes the
 * match to the other side. Feeding uses up the container, so what is needed afterwards is copied
 * out of it when the session is created.
 */
#include "match/replays/GameReplay.h"

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/scene/SceneManager.h"
#include "match/api/GameConstants.h"
#include "match/control/LevelPlayback.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/replays/ReplayUI.h"
#include "match/session/GameLocal.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

// Does not own the session: Create points it at the newest one, whoever holds that, and the
// destructor clears it.
GameReplay* GameReplay::_instance = nullptr;

namespace {
// Owner of the session made by Start; being a function-local static, it is built on first use.
std::unique_ptr<GameReplay>& Held() {
    static std::unique_ptr<GameReplay> held;
    return held;
}
}  // namespace

GameReplay* GameReplay::Start(const GameHistory& history, std::span<const uint8_t> bytes,
                              bool compressed, std::string& error) {
    // A failure returns before the holder is touched, so a replay already running stays in place.
    std::unique_ptr<GameReplay> session = Create(history, bytes, compressed, error);
    if (!session) {
        return nullptr;
    }
    // Replacing the held session destroys the old one after Create has already pointed _instance
    // at the new one.
    Held() = std::move(session);
    Held()->ConnectToSocketServer();
    return Held().get();
}

void GameReplay::Release() {
    Held().reset();
}

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

PLAYER_ID Other(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}
}  // namespace

std::unique_ptr<GameReplay> GameReplay::Create(const GameHistory& history,
                                               std::span<const uint8_t> bytes, bool compressed,
                                               std::string& error) {
    // The initialiser of a local static runs once, so the reset hook is registered a single time
    // however many sessions are created.
    static const bool registered = [] {
        core::Statics::Register("GameReplay::_instance", [] {
            Held().reset();
            GameReplay::_instance = nullptr;
        });
        return true;
    }();
    (void)registered;
    std::vector<uint8_t> inflated;
    if (compressed) {
        std::optional<std::vector<uint8_t>> out = ReplayContainer::Inflate(bytes);
        if (!out) {
            error = "the replay does not inflate";
            return nullptr;
        }
        inflated = std::move(*out);
    } else {
        inflated.assign(bytes.begin(), bytes.end());
    }
    // Decoding comes before any shared state changes: on failure the game mode and _instance are
    // still those of the session before.
    std::optional<ReplayContainer> container = ReplayContainer::DecodeInflated(inflated, error);
    if (!container) {
        return nullptr;
    }
    std::unique_ptr<GameReplay> session(new GameReplay());
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::REPLAY;
    GameConstants::isTutorial = false;
    session->debugName = "GameReplay";
    session->gameHistory = history;
    session->uncompressedReplayBytes = std::move(inflated);
    session->firstPlayer = container->firstPlayer;
    session->startGold = container->startGold;
    session->player1Info = container->player1Info;
    session->player2Info = container->player2Info;
    session->hasPlayer1Info = container->hasPlayer1Info;
    session->hasPlayer2Info = container->hasPlayer2Info;
    // Moved last, because the fields above are read from the container.
    session->replay = std::move(container);
    _instance = session.get();
    return session;
}

GameReplay::~GameReplay() {
    // When a newer session has taken over _instance, the older one's destruction must leave that
    // pointer alone.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameReplay::ConnectToSocketServer() {
    // The container is gone once FeedStreams has run, so connecting again after that does nothing.
    if (!replay) {
        return;
    }
    // Written before the rosters are passed on, so that both the stored rosters and the item decks
    // are taken from an object that names side 1 as the local player.
    replay->playersHeroes.PutInt("player_id", 1);
    localPlayerID = PLAYER_ID::PLAYER_1;
    GameLocal::StoreRosters(replay->playersHeroes);
    ItemInfo_Manager::instance().Fill(ItemInfo_Manager::DecksOf(replay->playersHeroes, "replay"));
    currentState = GameState::GameStarting;
    // As an online match loads it: through the application, which keeps the boot scene's
    // objects (its event system takes the presses on the replay's HUD and end panel).
    LoadScene("Game", true);
}

void GameReplay::SendRequestToServer(const std::string& rqName,
                                     const platform::SocketObject& args) {
    (void)args;
    if (rqName != GameConstants::RQ_START_GAME) {
        return;  // acknowledgements, retrievals, the stream itself, the end: nobody to tell
    }
    OnSceneReady();
    // The coroutine runs on the turn manager; without one in the scene the turn flow does not
    // start.
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->StartCoroutine(LaunchGame(this));
    }
}

void GameReplay::OnSceneReady() {
    if (ReplayUI* ui = ReplayUI::instance.get()) {
        ui->SetReplay(*this);
        ui->UpdatePlayerGolds(1, startGold);
        ui->UpdatePlayerGolds(2, startGold);
    }
    if (EndGameReplay* end = EndGameReplay::_instance.get()) {
        end->SetReplay(gameHistory);
    }
}

engine::Routine GameReplay::LaunchGame(GameReplay* session) {
    co_await engine::WaitForSeconds(1.0f);
    // The match may have been replaced during the wait, so the session is compared with the
    // current game before it is used, here and after the second wait.
    if (Game::instance != session) {
        co_return;
    }
    Round_Manager* rounds = Round_Manager::instance.get();
    PlayerControl* control = PlayerControl::Instance();
    if (rounds == nullptr || control == nullptr) {
        co_return;
    }
    const PLAYER_ID first = session->firstPlayer == 1 ? PLAYER_ID::PLAYER_1 : PLAYER_ID::PLAYER_2;
    // The local side is the one not on turn: with firstPlayer 1 the owner becomes PLAYER_2, and
    // side 1's moves play as the opponent's.
    control->SetPlayerOwner(Other(first));
    if (Player_UI* ui = rounds->Players_UI.get()) {
        ui->Init_PlayerUI();
    }
    rounds->Init(first);
    // The versus banner stands for a second before the moves come.
    co_await engine::WaitForSeconds(1.0f);
    if (Game::instance == session) {
        session->FeedStreams();
    }
}

size_t GameReplay::FeedStreams() {
    if (!replay) {
        return 0;
    }
    Network_Synchronizator* hub = Network_Synchronizator::Instance();
    const std::vector<platform::SocketObject> feed = replay->FeedOrder();
    // Dropped before the synchroniser is looked up: even a call that finds none uses the container
    // up, and a later call returns 0.
    replay.reset();
    if (hub == nullptr) {
        core::Log::Warning("replay", "no synchroniser in the scene: nothing to play");
        return 0;
    }
    for (const platform::SocketObject& message : feed) {
        hub->RouteJSONToReceiver(message);
    }
    return feed.size();
}

void GameReplay::OnReceiveTurn(const platform::SocketObject& args) {
    if (!ReplayContainer::IsSwitchOfTurn(args)) {
        return;
    }
    // A key that is missing or holds another type than Int gives the fallback.
    const auto intOr = [&](const char* key, int32_t fallback) {
        return args.ContainsKey(key) && args.GetType(key) == platform::SocketDataType::Int
                   ? args.GetInt(key)
                   : fallback;
    };
    // "player_turn" names the side that plays next. The fallback 0 is no side, so a message
    // without the key is dropped below.
    const int32_t side = intOr("player_turn", 0);
    if (side != 1 && side != 2) {
        core::Log::Warning("replay", "a switch of turn without a side is dropped");
        return;
    }
    // The bonus is accepted as Float or Double; with any other type, or no key, it stays 0.
    float bonus = 0.0f;
    if (args.ContainsKey("timer_bonus")) {
        if (args.GetType("timer_bonus") == platform::SocketDataType::Float) {
            bonus = args.GetFloat("timer_bonus");
        } else if (args.GetType("timer_bonus") == platform::SocketDataType::Double) {
            bonus = static_cast<float>(args.GetDouble("timer_bonus"));
        }
    }
    const int32_t levelUps = intOr("nblevelUp", 0);
    LevelPlayback::OnTurnHandedOver(levelUps);
    // The sender is the side whose turn ends: "player_turn" 2 gives PLAYER_1, whose purse is read
    // from "p1_gold".
    const PLAYER_ID sender = Other(static_cast<PLAYER_ID>(side));
    // The sender's purse as its switch reports it (its time gold included), as the other
    // client takes it: the turn's line tells it.
    const char* goldKey = sender == PLAYER_ID::PLAYER_1 ? "p1_gold" : "p2_gold";
    Round_Manager* rounds = Round_Manager::instance.get();
    // Without this check a message that carries no purse would report 0 gold for the sender.
    if (rounds != nullptr && args.ContainsKey(goldKey)) {
        rounds->TakeReportedGold(sender, intOr(goldKey, 0), bonus);
    }
    // Called after the purse is taken and before EndTurn, so the listener still sees the round and
    // side of the ending turn.
    if (onTurnEnd) {
        onTurnEnd(sender);
    }
    EndTurn(static_cast<PLAYER_ID>(side), bonus, levelUps);
}

void GameReplay::EndTurn(PLAYER_ID nextSide, float timerBonus, int32_t levelUps) {
    Round_Manager* rounds = Round_Manager::instance.get();
    PlayerControl* control = PlayerControl::Instance();
    if (rounds == nullptr || control == nullptr) {
        return;
    }
    // Without the define the timer keeps its present value.
    rounds->TimerTurn = MatchDefines::Float("TIMER_PER_TURN", rounds->TimerTurn);
    control->SwitchList();
    // For nextSide PLAYER_2 the owner becomes PLAYER_1, the same rule as at launch.
    control->SetPlayerOwner(Other(nextSide));
    rounds->OnSwitchTurn(nextSide, timerBonus, levelUps, -1);
}

void GameReplay::OnEndGame(bool doYouWinTheGame, bool opponentLeave) {
    (void)doYouWinTheGame;
    (void)opponentLeave;
    // The result arguments play no part: the end is marked and the receiver's playback is stopped,
    // then emptied.
    endgame = true;
    if (Network_Synchronizator* hub = Network_Synchronizator::Instance()) {
        if (NetSync_ReceiveAndPlay* receiver = hub->netSync_ReceivePlay.get()) {
            receiver->StopReplay();
            receiver->ClearReplay();
        }
    }
}

void GameReplay::SetReplayPlayer(PLAYER_ID playerID) {
    replayMode = ReplayMode::OnePlayer;
    targetPlayerID = playerID;
}

bool GameReplay::IsWatchingPlayer(PLAYER_ID playerID) const {
    return replayMode == ReplayMode::Both || playerID == targetPlayerID;
}

bool GameReplay::IsPlayerTurn(PLAYER_ID turnSide) const {
    return replayMode == ReplayMode::Both || turnSide == targetPlayerID;
}

bool GameReplay::IsPlayerTurn() const {
    const Round_Manager* rounds = Round_Manager::instance.get();
    // With no turn manager PLAYER_1 counts as on turn, so in mode OnePlayer the answer is true
    // just when side 1 is watched.
    return IsPlayerTurn(rounds != nullptr ? rounds->player_turn : PLAYER_ID::PLAYER_1);
}

void GameReplay::OnPlay(const core::Value& data) {
    if (!data.IsTable()) {
        return;
    }
    const core::Value success = data.AsTable()->Get("success");
    const core::Value id = data.AsTable()->Get("gameID");
    // A reply whose "success" is missing, not a boolean or false leaves gameID as it was, as does
    // an id that is not an integer.
    if (!success.IsBool() || !success.AsBool()) {
        return;
    }
    if (id.IsInteger()) {
        gameID = id.ToInt64();  // all 64 bits: large ids are kept whole
    }
}
