#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"

class EndGame;
class PlayerReward;

// The match scene's single end-of-match authority: it decides the result once, stages the
// losing base's explosion, tells the match server ("5", or "7" for a surrender), and opens the
// end screen once both its staging and the server's confirmation are done (a direct end at
// once).
class Base_Manager : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // The four values of a staged end.
    struct EndValues {
        bool won = false;
        bool opponentLeave = false;
        PLAYER_ID winner = PLAYER_ID::NEUTRAL;
        bool draw = false;
    };

    static constexpr float END_GAME_ANIM_TIME = 3.0f;
    // Real seconds between a replayed match's end and its end panel.
    static constexpr float kReplayEndSeconds = 6.0f;
    static engine::Ref<Base_Manager> instance;

    engine::Ref<engine::GameObject> goPlayer1_Base;
    engine::Ref<engine::GameObject> goPlayer2_Base;
    engine::Ref<::EndGame> endGame;
    bool gameIsEnd = false;
    bool endGamePending = false;
    bool hasReceivedEndFromServer = false;
    bool hasFinishEndAnim = false;
    std::shared_ptr<PlayerReward> endGameRewards;
    float timerBeforeEndGameExplosion = END_GAME_ANIM_TIME;
    bool isAnimBeforeExplosionLaunched = false;
    std::optional<EndValues> endGameArrayList;
    // Who won, as decided (for the headless result line).
    PLAYER_ID decidedWinner = PLAYER_ID::NEUTRAL;
    bool decidedDraw = false;
    bool decidedByLeave = false;
    bool decidedBySurrender = false;
    bool endScreenShown = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void EndGame(PLAYER_ID winner, bool opponentLeave, bool opponentSurrender,
                         bool directEndGame, bool draw);
    void Surrender(bool tutorial);
    void ServerConfirmEndGame(int64_t gameDBId, bool doYouWinTheGame, bool opponentLeave,
                              std::shared_ptr<PlayerReward> rwd);
    void CheckPendingEndGame();
    void ShowEndGame(bool doYouWinTheGame, bool opponentLeave, bool forced, bool draw);
    void LaunchEndGameAnim();
    engine::GameObject* Base(PLAYER_ID side) const;
    // The back key with nothing stacked: in a replay the leave confirmation, in a started
    // match the local side's surrender pop-up.
    void OnBackKey();
    // Stops the replay's end routine when it runs (a replay left before its end panel).
    void StopReplayEndRoutine();
    bool GameIsEnd() const { return gameIsEnd; }

    // True while a match scene's manager says the match is over.
    static bool IsGameEnded() { return instance && instance->gameIsEnd; }
    static void Register();

private:
    engine::Routine EndRoutine(EndValues values);
    void HideLosingBase(PLAYER_ID winner);
    void SendEnd(bool winner, bool opponentLeave);
    // The base hidden, its side's end effect in its place.
    void ExplodeBase(PLAYER_ID side);
    void HideMenus();
    // The local side's heroes stop their animations when the match ends during its turn.
    void StopLocalHeroAnimations();
    // A replay's end: its controls off, then after 6 real seconds its end panel.
    engine::Routine ReplayEndRoutine();

    engine::Coroutine replayEndRoutine;
};
