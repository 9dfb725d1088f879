#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

// Id 25, automatic, while its hero is octopus-transformed: every enemy it collides with carries
// black venom (effect 24) until the caster dies or the transformation ends.
class SpellBlackVenom : public SpellBase {
public:
    using SpellBase::SpellBase;

    std::vector<engine::Ref<HeroScript>> listHeroesWhoAreVenomed;

    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnDead() override;
    void OnOctopusRemove(HeroScript* _heroWhoWasAffectedByOctopus) override;
    bool CanSpellBeTriggered(HeroScript*, GoColliderIndexed*, GoColliderIndexed*,
                             GoColliderIndexed*) override {
        return true;
    }

    void ApplyBlackVenom(HeroScript* _heroTarget);
    void RemoveAllVenomEffects();
};
