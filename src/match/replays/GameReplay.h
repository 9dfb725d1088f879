#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Routine.h"
#include "match/session/Game.h"
#include "match/sync/record/ReplayContainer.h"
#include "net/GameHistory.h"

// The session of a stored match being watched: no connection; the match is built from the
// replay container, both move streams are fed to the receiver in turn order, and the requests
// the match code sends answer themselves ("4", the scene is ready, starts the turn flow; every
// other request is dropped). The side whose turn it is is always played back as the opponent.
class GameReplay : public Game {
public:
    enum class ReplayMode { Both = 0, OnePlayer = 1 };

    // The newest replay session; cleared when it goes.
    static GameReplay* _instance;
    static GameReplay* instance() { return _instance; }

    // A session over container bytes (gzip when compressed); none, with the reason in error,
    // when the bytes do not inflate or do not form a container. The game mode becomes REPLAY
    // only once a session exists.
    static std::unique_ptr<GameReplay> Create(const GameHistory& history,
                                              std::span<const uint8_t> bytes, bool compressed,
                                              std::string& error);
    ~GameReplay() override;
    // Builds the session, keeps it as the current replay (replacing the one before) and starts
    // it; none, with the reason, when the bytes are not a replay (the caller stays where it is).
    static GameReplay* Start(const GameHistory& history, std::span<const uint8_t> bytes,
                             bool compressed, std::string& error);
    // Drops the kept session.
    static void Release();

    // -1 until a reply with "gameID" is stored by OnPlay.
    int64_t gameID = -1;
    ReplayMode replayMode = ReplayMode::Both;
    PLAYER_ID targetPlayerID = PLAYER_ID::PLAYER_1;
    // The container; none once both streams have been fed.
    std::optional<ReplayContainer> replay;
    GameHistory gameHistory;
    std::vector<uint8_t> uncompressedReplayBytes;
    bool endgame = false;
    // The first side and the start gold, kept after the container is fed.
    int32_t firstPlayer = 1;
    int32_t startGold = 0;
    // Called as each replayed switch of turn is taken, before it is applied, with the side
    // whose turn ends (the headless replay writes its digest line there).
    std::function<void(PLAYER_ID endingSide)> onTurnEnd;
    // The player panels of the container.
    ReplayContainer::PlayerInfo player1Info;
    ReplayContainer::PlayerInfo player2Info;
    bool hasPlayer1Info = false;
    bool hasPlayer2Info = false;

    const std::vector<uint8_t>& getReplayBytes() const { return uncompressedReplayBytes; }
    bool IsEndGame() const { return endgame; }

    // The rosters of "players_heroes" with "player_id" 1, then the match scene.
    void ConnectToSocketServer();
    void SendRequestToServer(const std::string& rqName,
                             const platform::SocketObject& args) override;
    // The match scene is ready: the replay HUD gets the players and both sides the start gold.
    void OnSceneReady();
    // Hands the whole stream to the receiver at once, renumbered from 0 in turn order; the
    // container is then dropped. Returns the number of messages fed.
    size_t FeedStreams();
    void OnLaunchRound() {}
    // A switch of turn ("turn_param" "0") ends the turn; every other message does nothing.
    void OnReceiveTurn(const platform::SocketObject& args);
    // The turn timer back to the full turn, the lists swapped, the local side the one not on
    // turn, then the switch with no gold to take over.
    void EndTurn(PLAYER_ID nextSide, float timerBonus, int32_t levelUps);
    void OnEndGame(bool doYouWinTheGame, bool opponentLeave) override;

    void SetReplayAll() { replayMode = ReplayMode::Both; }
    void SetReplayPlayer(PLAYER_ID playerID);
    ReplayMode GetMode() const { return replayMode; }
    PLAYER_ID getTargetPlayerID() const { return targetPlayerID; }
    // Whether things of that side are shown: always in mode Both, else only the watched side's.
    bool IsWatchingPlayer(PLAYER_ID playerID) const;
    // Whether the side on turn (the turn manager's, or the one given) is watched.
    bool IsPlayerTurn() const;
    bool IsPlayerTurn(PLAYER_ID turnSide) const;
    // A "play" reply: its "gameID" when "success" is true.
    void OnPlay(const core::Value& data);

private:
    GameReplay() = default;
    static engine::Routine LaunchGame(GameReplay* session);
};
