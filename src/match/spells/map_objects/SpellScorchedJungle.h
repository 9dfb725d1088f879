#pragma once

#include "match/spells/framework/SpellBase.h"

// The automatic spell that traps every camp its caster enters for the caster's side: the camp
// is flagged on every client; the trapping side's screens show its infected picture and a
// looping scorch. What a trapped camp does to the heroes that enter it is the camp's.
class SpellScorchedJungle : public SpellBase {
public:
    using SpellBase::SpellBase;

    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnJungleCollide(Jungle* jungle) override;

    void TrapJungle(Jungle& _jungle);

    // The name of the looping effect put under a trapped camp.
    static constexpr const char* kLoopName = "ScorchedJungleLoop";
};
