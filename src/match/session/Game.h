#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "net/SocketConnectionBase.h"
#include "platform/socket/wire/SocketObject.h"

class Popup;

// The match session: one match's connection to the match server. It logs in with the match's
// parameters, keeps the session's state, sends every match request, dispatches every response
// (HandleCmd), rides out connection trouble (the requests that matter are sent again after a
// resume) and reports the finished match to the web gateway. The session variants (one device,
// the computer, a replay) override SendRequestToServer to answer on the device.
class Game : public SocketConnectionBase {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    static constexpr const char* ON_GAME_CREATED = "ON_GAME_CREATED";
    static constexpr const char* ZONE_NAME = "KarvendoLobby";

    // The newest session; cleared when it goes.
    static Game* instance;
    static Game* Instance() { return instance; }

    // A session with no server (the variants).
    Game();
    // An online session: sets the mode to PVP and clears the player's in-match flag.
    Game(std::string serverHostname, int32_t serverPortTCP, int32_t serverPortWS,
         std::string userToken);
    ~Game() override;

    GameState currentState = GameState::Idle;
    int64_t gameID = 0;
    // The match's stored id ("game_db_id" of the start); 0 until then.
    int64_t gameDbId = 0;
    std::string serverHostname;
    int32_t serverPortTCP = 0;
    int32_t serverPortWS = 0;
    // A team challenge to join; put into the next login once, then 0.
    int32_t challengeID = 0;
    // Sent again after a reconnection while they are set.
    bool opponentFoundConfirmPending = false;
    bool gameStartingPending = false;
    // The local side (from "player_id" of the rosters message).
    PLAYER_ID localPlayerID = PLAYER_ID::PLAYER_1;
    int32_t oppLeague = 1;
    // The opponent's name and team (from the opponent-found message).
    std::string oppNickname;
    std::string oppTeamName;
    std::string oppTeamLocalization;

    engine::Ref<Popup> popup;                 // challenge not found
    engine::Ref<Popup> popupDisconnected;     // connection lost
    engine::Ref<Popup> popupConnectionRetry;  // connection problem
    engine::Ref<Popup> popupOppLeave;         // the opponent left

    void SetGame(int32_t challengeID);
    void SetGameRanked();
    void SetStartGamePending() { gameStartingPending = true; }
    int32_t GetGameChallenge() const { return challengeID; }
    GameState GetState() const { return currentState; }

    virtual void ConnectToSocketServer();
    void DisconnectSocketServer();

    platform::SocketObject SpecificLoginParams(platform::SocketObject loginParams) override;
    void HandleCmd(const std::string& cmd, const platform::SocketObject& params) override;
    void OnJoinRoom(const platform::SocketEvent& event) override;
    void OnLoginSuccess(const std::string& zone, const platform::SocketEvent& event) override;
    void OnLoginFail(const std::optional<std::string>& zone, const std::string& reason,
                     const platform::SocketEvent& event) override;
    void OnConnectionRetry(const platform::SocketEvent& event) override;
    void OnConnectionResume(const platform::SocketEvent* event) override;
    void OnConnectionLost(const platform::SocketEvent* event) override;

    // The session's report of the end of the match (web report, end screen's OK button).
    virtual void OnEndGame(bool doYouWinTheGame, bool opponentLeave);

    // Sends an extension request with that code and payload to the match's room.
    virtual void SendRequestToServer(const std::string& rqName, const platform::SocketObject& args);

    // The start message's rosters and the match scene ("7"); ignored when already starting.
    void OnPlayersHeroes(const platform::SocketObject& params);

    // How the session changes scenes: through App when it runs (behind the loading screen),
    // otherwise straight through the scene manager. Tests put their own here.
    static std::function<void(const std::string& sceneName, bool isGame)> sceneLoader;
    static void LoadScene(const std::string& sceneName, bool isGame);

    // Closes an open pop-up and clears the reference.
    static void ClosePopupRef(engine::Ref<Popup>& popup);
    // A pop-up of a scene without the pop-up templates (a headless client) is left out, with a
    // warning, rather than ending the session's handling.
    static Popup* ShowPopupSafely(const std::function<Popup*()>& show);

private:
    void OnOpponentFound(const platform::SocketObject& params);
    void OnOpponentLeft();
    void OnStartGame(const platform::SocketObject& params);
    void OnServerEndGame(const platform::SocketObject& params);
    void OnPlayersSwapped(const platform::SocketObject& params);
    void ShowChallengeNotFound();
    void ShowOpponentLeft();
    // The server cannot go on with the match: the player is told why and taken out of it.
    void OnMatchError(const platform::SocketObject& params);
    void ShowMatchInterrupted();
    // Disconnects, goes Idle and tells the computer players that the match is over.
    void EndSession();
    void CloseJoiningPopup();
    static engine::Routine LostConnectionRoutine(Game* session, GameState stateAtLoss);
    static engine::Routine AutoPingAfterSceneRoutine(Game* session);
};
