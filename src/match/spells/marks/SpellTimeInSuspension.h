#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

namespace engine {
class Image;
}

class SpellTimeInSuspension;

// The visual on a hero held in suspension.
class SpellTimeInSuspensionTrigger : public engine::Behaviour {
public:
    engine::Ref<SpellTimeInSuspension> spellOwner;
    engine::Ref<HeroScript> heroHolder;
    engine::Ref<engine::Image> imgEffect;

    void Init(SpellTimeInSuspension* _spellOwner, HeroScript* _heroHolder);
    static void Register();
};

// Id 23, automatic: every enemy its hero collides with is marked (effect 27, with its visual)
// for "TIME_IN_SUSPENSION_DURATION" switches of turn; a new contact restarts the count.
class SpellTimeInSuspension : public SpellBase {
public:
    using SpellBase::SpellBase;

    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void ApplyTimeInSuspension(HeroScript* _heroTarget);
};
