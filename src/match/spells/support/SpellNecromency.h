#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "match/heroes/HeroAlterationMgr.h"
#include "match/spells/framework/SpellBase.h"

// Id 7 (tap). Rolling over a dead team mate's soul shows the event on the soul; the tap absorbs
// it: the owner gains lasting attack and life from the dead hero and grows. The bonuses stay
// until the owner hits an enemy hero, which spends them all at once.
class SpellNecromency : public SpellBase {
public:
    using HeroList = std::vector<engine::Ref<HeroScript>>;

    SpellNecromency(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<HeroScript> heroTarget;
    // None after an absorption, until the next move start.
    std::shared_ptr<HeroList> heroBuffSrcList;
    std::vector<HeroAlterationMgr::CaractPtr> currentHeroAlteration;
    bool isOnMove = false;
    bool isQTE = false;
    engine::Ref<engine::GameObject> goSoulEffect;

    bool HideQTE(bool _forceHide) override;
    void OnUpdate() override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnMove() override;
    void OnEndMove() override;
    void onCollideWithSoul(HeroSoulScript* heroSoul) override;

    void AbsorbHeroSoul(bool replay);
    void ApplyAllBonus();
    void ApplyAllBonusReplay();
    void ApplyBonus(HeroScript* hero);
    void RemoveBonus();
    void RemoveSoulEffectParticle(bool _removeSoul);

private:
    void SpawnSoulEffect(const HeroSoulScript& soul);
    void StartFinishFinal(float delay);
    static engine::Routine FinishFinal(engine::Ref<SpellNecromency> self, float delay);
    static engine::Routine RemoveSoulEffectParticleAfterDelay(engine::Ref<SpellNecromency> self,
                                                              float _delay, bool _removeSoul);
};
