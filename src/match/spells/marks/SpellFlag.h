#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/heroes/HeroAlterationMgr.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/spells/framework/SpellBase.h"

// Id 4, automatic: when its hero and an enemy collide, a hook line binds the enemy (the
// holder): the holder loses attack until the next switch of turn and some spell effects, and
// the two see each other. At the start of the caster's next turn the caster is pulled just
// past the holder. The hook also ends when the two are more than MAX_LINE_SIZE apart (decided
// by the client that owns the turn), when the holder dies or when the caster dies. Touching a
// spored ally cleanses it instead.
class SpellFlag : public SpellBase {
public:
    SpellFlag(int32_t _id, HeroScript* _heroOwner);
    ~SpellFlag() override;

    static constexpr float TIME_ATTACK_EFFECT = 0.5f;
    static constexpr int32_t MAX_LINE_SIZE = 400;
    static constexpr float TIME_LAUNCH_HOOK = 1.0f;
    // Past the holder where the pull ends (scene units).
    static constexpr float kPullOvershoot = 25.0f;

    engine::Ref<engine::GameObject> prefFlag;
    engine::Ref<engine::GameObject> prefLine;
    engine::Ref<engine::GameObject> prefFlagHeroOwner;
    engine::Ref<HeroScript> heroFlagHolder;
    core::Vector3 currentOffset;
    core::Vector3 fromTo;
    HeroAlterationMgr::CaractPtr currentAlteration;
    HeroSpellsEffectManager::SpellEffectPtr spellEffect;
    float timeTargetting = -1.0f;
    float timerLaunchHook = -1.0f;

    void OnUpdate() override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnBeginTurn() override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;

    void CreateFlag(HeroScript* _heroFlagHolder);
    void ShowLine();
    void HideLine();
    void Flag_RemoveSpellEffectsOnTarget();

    // round(reduction x holder attack), halves to even, + caster attack x trunc(ratio).
    static int32_t AttackChange(float reduction, int32_t holderAttack, float ratio,
                                int32_t casterAttack);

private:
    void EnsureObjects();
    void EndHook(float finishDelay);
    void Park(engine::GameObject* object);
};
