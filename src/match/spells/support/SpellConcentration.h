#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/spells/framework/SpellBase.h"

// Id 10 (automatic). Touching an ally raises a shield for some turns: the hits the owner takes
// while it holds are absorbed and stocked (damage and count), the hit that exhausts it goes
// through and loses the stock. The stock outlives the shield for its own turns and feeds the
// bounce spell of the same hero.
class SpellConcentration : public SpellBase {
public:
    SpellConcentration(int32_t _id, HeroScript* _heroOwner);

    bool isConcentrationActivated = false;
    int32_t damageStocked = 0;
    // Keeps counting; get_hitStocked gives it clamped to 0..4.
    int32_t hitStocked = 0;
    int32_t shieldDurability = 0;
    engine::Ref<engine::GameObject> goFeedBackConcentration;
    engine::Ref<engine::GameObject> goFeedbackAbsorption;
    engine::Ref<engine::GameObject> goFeedbackShield;
    // The size the absorption visual reached (handed to the stock visual).
    int32_t particleAbsorptionCount = 20;

    int32_t get_damageStocked() const { return damageStocked; }
    int32_t get_hitStocked() const;

    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;
    void OnHeroReceiveDamage(HeroScript* _srcHero, int32_t _damageReceived) override;
    bool IsAbsorbingDamage() const override { return shieldDurability > 0; }

    void ReleaseConcentration(const HeroSpellsEffectManager::SpellEffectPtr& _spellEffect);
    void OnEndSpellEffect_ConcentrationStock(
        const HeroSpellsEffectManager::SpellEffectPtr& _spellEffect);
    void ReleaseConcentrationFeedback();
    void RemoveStockedDamage();

private:
    void StartShield();
    void ReleaseAbsorption();
    void ForgetShield();
    // The absorption visual grows at each hit the shield takes (spawned at the first).
    void GrowAbsorption();
    engine::Routine ApplyShieldScaleVariation(engine::Ref<engine::GameObject> _goShield);
};
