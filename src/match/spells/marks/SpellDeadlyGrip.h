#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

// The animated visual on a gripped hero.
class SpellDeadlyGripFeedback : public engine::Behaviour {
public:
    void InitFeedback();
    static void Register();
};

// Id 26, tap, while its hero is octopus-transformed (the one event that opens under the
// octopus form): a tap grips the enemy hit for two switches of turn (effect 23).
class SpellDeadlyGrip : public SpellBase {
public:
    SpellDeadlyGrip(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<HeroScript> goTargetOpponent;

    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnMove() override;
    void OnEndMove() override;
    void OnBeginTurn() override;
    void OnDead() override;
    bool CanSpellBeTriggered(HeroScript*, GoColliderIndexed*, GoColliderIndexed*,
                             GoColliderIndexed*) override {
        return true;
    }

    void ApplyDeadlyGripEffect(HeroScript* _heroTarget);

    // Switches of turn a grip lasts.
    static constexpr int32_t kGripRounds = 2;
};
