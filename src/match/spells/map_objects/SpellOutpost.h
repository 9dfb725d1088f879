#pragma once

#include "match/spells/framework/SpellBase.h"

// The automatic spell that makes the spawn point tied to a camp its caster touches an outpost
// of the caster's side, until the camp comes back. The camps of our arena are triggers, so the
// camp's contact notice triggers it as well as a solid contact would.
class SpellOutpost : public SpellBase {
public:
    using SpellBase::SpellBase;

    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnJungleCollide(Jungle* jungle) override;

    void Activate_JunglerSpawner(Jungle& _jungle);

private:
    void Trigger(GoColliderIndexed* target);
};
