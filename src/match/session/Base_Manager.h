#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

// The match scene's single end-of-match authority. Here: whether the match is over and the one
// entry for every end, marking it; the core's fall, the end request and the end screen come
// with the end-of-match rules.
class Base_Manager : public engine::Behaviour {
public:
    static engine::Ref<Base_Manager> instance;

    bool gameIsEnd = false;
    engine::Ref<engine::GameObject> goPlayer1_Base;
    engine::Ref<engine::GameObject> goPlayer2_Base;

    void Awake() override;
    void OnDestroy() override;

    // Nothing once the match has ended; otherwise marks it ended and hides a shown quick-time
    // event.
    virtual void EndGame(GameConstants::PLAYER_ID winner, bool opponentLeave,
                         bool opponentSurrender, bool directEndGame, bool draw);

    // True while a match scene's manager says the match is over.
    static bool IsGameEnded() { return instance && instance->gameIsEnd; }

    static void Register();
};
