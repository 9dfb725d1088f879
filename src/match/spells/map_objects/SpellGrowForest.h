#pragma once

#include "engine/Ref.h"
#include "match/arena/Bush.h"
#include "match/spells/framework/SpellBase.h"

// The automatic spell that grows a bush: in a move its player launched, the first bare grow spot
// its owner rolls over grows a bush of the owner's side for the rest of the match, which hides
// only that side's heroes. While the owner is selected every spot that can still grow shows its
// marker. The spell record names the spot's bush (the object the synchronised list holds).
class SpellGrowForest : public SpellBase {
public:
    using SpellBase::SpellBase;

    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* goTarget, SpellArgs spellArgs) override;
    void OnDead() override;
    void OnMove() override;
    void OnEndMove() override;
    void OnCollide_GrowForest_Trigger(engine::Collider2D* _col) override;

    void EndSpell();

    engine::Ref<SpellGrowForest_Trigger> bushToReactivate;
    bool canGrowAForest = false;

private:
    static void SetBushesCanGrow(bool canGrow);
    // The spot a target names: a spot, or the bush it grows.
    static SpellGrowForest_Trigger* SpotOf(GoColliderIndexed* target);
};
