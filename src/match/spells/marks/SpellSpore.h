#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/heroes/HeroAlterationMgr.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/spells/framework/SpellBase.h"

// Id 12, tap: an enemy its hero touches offers the quick-time event; a tap spores it for
// "SPELL_SPORE_DURATION" switches of turn: it counts as the caster's side, sees less, and the
// caster's side sees it through the marker it carries.
class SpellSpore : public SpellBase {
public:
    SpellSpore(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<HeroScript> goOppTarget;
    engine::Ref<HeroScript> goSaveTarget;
    std::vector<std::pair<engine::Ref<HeroScript>, HeroAlterationMgr::CaractPtr>>
        dictVisionAlteration_ByHero;

    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnEndMove() override;

    void ApplySporeEffect(HeroScript* target);
    void OnRemoveEffect(const HeroSpellsEffectManager::SpellEffectPtr& spellEffect);
    void OnRemoveEffect_NotifySpellClimber(HeroScript* _heroRemoveEffect);
    // The marker's "spore_image" shrinks, then blinks until 2 s; a cross then marks a live
    // target.
    engine::Routine SporeEffect_Blink(engine::Ref<engine::GameObject> _objectToBlink,
                                      engine::Ref<HeroScript> _target);

    // The vision the spore takes: floor(reduction x base vision range).
    static int32_t VisionReduction(float reduction, int32_t baseVisionRange);
    // Radius of the marker's own vision circle (scene units).
    static constexpr float kMarkerVisionRadius = 20.0f;
};
