#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/spells/framework/SpellBase.h"

namespace engine {
class Image;
}

// The automatic spell that plants a spike bomb at every bush its launched owner enters: the
// bomb swells, explodes, and for half a second hurts every hero of the other side that is
// inside its circle or comes into it. The bomb lives on by itself once planted.
class SpellBushSpikeBomb : public SpellBase {
public:
    static constexpr const char* kBombName = "BushSpikeBomb";

    using SpellBase::SpellBase;

    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnBushEnter(Bush* _bush) override;

    void CreateBushSpikeBomb(Bush& _goBush);
    void OnBombHitOpponentHero(HeroScript& _heroHit);
    // floor(ratio x the owner's attack (war horn applied) + base).
    int32_t BlastDamage() const;
};

// The planted bomb: its circle is off while it swells and on for the 0.5 s after the blast.
class SpellBushSpikeBomb_Bomb : public engine::Behaviour {
public:
    // The swelling when no animation drives it, and the blast's length (scaled seconds).
    static constexpr float kSwellTime = 1.0f;
    static constexpr float kBlastTime = 0.5f;
    // Reach of a bomb made without a template (scene units).
    static constexpr float kDefaultRadius = 120.0f;

    engine::Ref<engine::Image> imgPLACE_HOLDER_TO_REPLACE_WITH_FX;
    engine::Ref<SpellBushSpikeBomb> spellOwner;
    bool isInit = false;

    void Init(SpellBushSpikeBomb* _spellOwner);
    // The blast (the swelling animation's last frame).
    void AnimationCall_Explode();
    void RemoveBomb();
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();

private:
    void SetBlast(bool on);
    static engine::Routine Swell(engine::Ref<SpellBushSpikeBomb_Bomb> bomb);
    static engine::Routine Blast(engine::Ref<SpellBushSpikeBomb_Bomb> bomb);
    engine::Coroutine life_;
};
