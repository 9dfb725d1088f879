#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "match/tutorial/TutorialComputerMatchStep.h"

// The fourth match of the advanced sequence, against the computer with the normal timed turns:
// no bushes, jungle camps or river, boosters on, both cores at 300 life, every tower and portal
// at 600 and the computer's heroes wounded. The narrator recalls the lanes, the camps and the
// goal, leaves the player alone for 40 s, then adds three remarks; bumper passes of the
// player's heroes are cheered and the fifth end of a movement points at the end-turn button.
//
// The step launches its match itself as soon as the lobby is there, and again on every return
// to the lobby after a lost match. The computer's core completes it.
class TutorialProGameStep4 : public TutorialComputerMatchStep {
public:
    static constexpr int32_t CORE_LIFE = 300;
    static constexpr int32_t STRUCTURE_LIFE = 600;
    // The player is left alone this long before the closing remarks.
    static constexpr float ALONE_SECONDS = 40.0f;
    static constexpr float BUMPER_LINE_SECONDS = 2.0f;

    // Bumper passes of the player's heroes; never reset.
    int32_t nbBump = 0;

    void OnRoundManagerInit() override;
    void OnHeroUseBumper(HeroScript* hero, BoostBumper* bumper) override;
    void OnHeroEndMove() override;
    void OnEndTurnButtonClick() override;

    // Sides, then the match against the computer; once until the step stops or the lobby
    // loads again.
    void StartTutorial() override;

    static void Register();

protected:
    void OnLobbyLoaded() override;
    void SetUpMatch() override;

private:
    engine::Routine RoutineTutorial();
};
