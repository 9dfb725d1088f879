#pragma once

#include <cstdint>

#include "core/Event.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

// The turn manager. Here: the turn's side, round and time, the end-of-turn button with its
// conditions, and the phases of a switch of turn as plain calls that run the player control's
// hooks and broadcast the turn events. The staged opening, the timer, the delays and the
// switch-of-turn message come with the turn state machine.
class Round_Manager : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    static engine::Ref<Round_Manager> instance;

    // 0 before the first round.
    int32_t roundCounter = 0;
    PLAYER_ID player_turn = PLAYER_ID::PLAYER_1;
    // Seconds left in the turn (a scene setting until the timer runs it).
    float TimerTurn = 30.0f;
    double GameDuration = 0.0;
    bool isStarted = false;
    // The turn is being played (between its launch and its end).
    bool isPlaying = false;
    // The fog switch that hero visibility reads; off until the fog is shown for the opponent.
    bool isFogActive = false;

    // The arena backgrounds of each local side (scene settings; may be unset).
    engine::Ref<engine::GameObject> mapBackgroundRed;
    engine::Ref<engine::GameObject> mapBackgroundBlue;

    // Raised when an end of turn has been accepted (the switch of turn hangs on it).
    core::Event<> OnEndTurnAccepted;

    void Awake() override;
    void OnDestroy() override;
    // Every frame once the turn time is up and no end is asked: the end-of-motion check.
    void Update() override;

    // Ends the local turn when its side decides it, no move is recorded, every spell is done
    // and the turn is being played.
    void Btn_EndTurn();
    // The same without the side, sampler, spell and playing conditions.
    void Forced_EndTurn();

    // The phases of a switch of turn, in order: switch (round raised, events, the player
    // control's switch hooks), change of round, launch.
    void OnSwitchTurn(PLAYER_ID playerTurn, float timeBonus, int32_t nbLvlUp,
                      int32_t opponentGolds);
    void OnChangeRound();
    void OnLaunchRound();
    // Shows the local side's background: red for side 1, blue otherwise.
    void SetMapColor();

    static void Register();

private:
    void EndTurn();
};
