#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "net/GameHistory.h"
#include "platform/socket/wire/SocketObject.h"

class Game;
class Popup;

// The holder of the current match session, in the boot scene for the whole run: it starts
// every kind of match, fetches the match server's token (asking again every 30 s until an
// answer comes), shows the opponent-found pop-up, opens team selection, pumps the session's
// socket events at each fixed step and tells the server when the application is paused.
class GameBehaviour : public engine::Behaviour {
public:
    GameBehaviour();
    ~GameBehaviour() override;

    static engine::Ref<GameBehaviour> instance;
    static engine::Ref<GameBehaviour> Instance() { return instance; }
    // The holder, made on first use where the boot scene has none (it then survives scene
    // changes as the scene's would): every start of a match goes through it, so that a run
    // whose first match is not the first kind started (a tutorial resumed at a later match)
    // still has one.
    static GameBehaviour& Holder();

    // The sessions the computer player and the replays bring (they install these); without
    // one, such a start is refused with a warning.
    using AISessionFactory = std::function<std::unique_ptr<Game>(bool tutorial)>;
    using ReplaySessionFactory = std::function<std::unique_ptr<Game>(
        const GameHistory& history, const core::Bytes& replay, bool compressed)>;
    static AISessionFactory aiSessionFactory;
    static ReplaySessionFactory replaySessionFactory;

    static constexpr float TOKEN_RETRY_SECONDS = 30.0f;
    static constexpr float TEAM_SELECT_DELAY_SECONDS = 3.0f;
    static constexpr int32_t SCREEN_SLEEP_SECONDS = 300;

    std::unique_ptr<Game> game;
    int32_t challengeID = 0;
    // Whether a person chooses the line-up before an online match (the lobby's team
    // selection); a scripted run plays its saved deck.
    bool playerChoosesLineUp = true;
    // Why the last session could not connect (a refused connection's text); empty otherwise.
    std::string connectionFailure;
    bool hasDestroyGame = false;
    engine::Ref<Popup> joinGamePopup;
    engine::Coroutine showTeamSelect;
    bool ranked = false;
    engine::Coroutine waitAndRetry_getToken;
    platform::SocketObject initParams;
    // The screen's sleep time-out: -1 never sleeps (while a session lasts).
    int32_t screenSleepTimeout = SCREEN_SLEEP_SECONDS;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The tutorial's matches are played on this device: the match's defines that the start-up
    // download did not bring take the local match's values, but for the structures' lives,
    // which stay the arena's (the local match's are cut down to end two scripted sides' match
    // quickly, and would leave the player's core to fall at the computer's first few strikes).
    // Run by each tutorial launch below; a define the table holds keeps its value.
    static void FillTutorialMatchDefines();
    void SetGame(bool pvp_local, bool isTutorial, bool ranked);
    void SetGameChallenge(int32_t challengeID);
    void SetGameAI(bool tutorial);
    void SetReplay(const GameHistory& gameHistory, const core::Bytes& compressedReplay,
                   bool compressed);
    void OnTokenResult(const core::Value& data);
    void DestroyGame();
    void Cancel();
    Game* GetGame() const { return game.get(); }
    void CloseGamePopup();
    void ShowPopupOpponent(const platform::SocketObject& param);
    // The "Game found" pop-up's body: the opponent named, or, for an opponent not yet asked for
    // a nickname, a new player (an empty body reads as a broken pop-up).
    static std::string OpponentFoundMessage(const std::string& oppNickname);
    void ShowTeamSelect();
    void CancelTeamSelect();
    void SendHeroStat(bool isOwner, int32_t heroID, int32_t distance, int32_t towerHit);

    static void Register();

private:
    void RequestToken();
    void Adopt(std::unique_ptr<Game> session);
    engine::Routine WaitAndRetryGetToken();
    engine::Routine TeamSelectRoutine();
    // Stands for the current token request: a reply to an older one (or to a session since
    // destroyed) finds it gone.
    std::shared_ptr<int> tokenRequest_;
};
