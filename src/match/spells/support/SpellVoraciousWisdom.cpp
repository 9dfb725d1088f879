/*
 * Offers a tap event when the owner rolls over a level spike and, on the tap, turns the spike's
 * levels into timed level-ups for the owner's side. The spike is remembered between the collision
 * and the tap; levelCountBySpellEffect then ties a running effect to the levels it gave. That
 * count goes up while levels are handed out, goes down when a hero loses levels, and is read when
 * the effect ends to take the rest back.
 */
#include "match/spells/support/SpellVoraciousWisdom.h"

#include <algorithm>
#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/LevelSpikeOnGround.h"
#include "match/spells/support/SpellTurn.h"

namespace {
using Effects = HeroSpellsEffectManager;
}  // namespace

SpellVoraciousWisdom::SpellVoraciousWisdom(int32_t _id, HeroScript* _heroOwner)
    : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_TERRITORY;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_TERRITORY_QTE;
}

// A forced hide also forgets the spike, an unforced one keeps it. OnExecution therefore reads the
// spike first and hides last.
bool SpellVoraciousWisdom::HideQTE(bool _forceHide) {
    if (_forceHide) {
        spikeTarget.reset();
    }
    return SpellBase::HideQTE(_forceHide);
}

bool SpellVoraciousWisdom::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                               GoColliderIndexed* jungleHit,
                                               GoColliderIndexed* bushHit) {
    return SpellBase::CanSpellBeTriggered(heroHit, obstacleHit, jungleHit, bushHit);
}

void SpellVoraciousWisdom::OnCollideLevelSpike(LevelSpikeOnGround* _levelSpike) {
    SpellBase::OnCollideLevelSpike(_levelSpike);
    HeroScript* owner = heroOwner.get();
    if (_levelSpike == nullptr || owner == nullptr) {
        return;
    }
    spikeTarget = engine::Ref<LevelSpikeOnGround>(_levelSpike);
    ShowQTE(owner->gameObject());
}

void SpellVoraciousWisdom::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    LevelSpikeOnGround* spike = spikeTarget.get();
    if (spike != nullptr) {
        ApplyLevelUps(spike->get_nbLevels());
        spike->Desactivate();
    }
    // No spell record: the levels travel as their own records. The event ends with the tap.
    HideQTE(true);
}

// One pass of the inner loop gives one level, and the cap is tested again in each pass. With 3
// levels for a hero at level 2 and tier 4, and one level gained per call, two passes go through
// and the third is skipped, so the effect's count ends at 2, not 3.
void SpellVoraciousWisdom::ApplyLevelUps(int32_t _nbLevelUps) {
    HeroScript* owner = heroOwner.get();
    PlayerControl* control = PlayerControl::Instance();
    if (_nbLevelUps <= 0 || owner == nullptr || control == nullptr) {
        return;
    }
    const int32_t duration = GDDefines::GetInt("SPELL_VORACIOUS_WISDOM_DURATION");
    // A copy: levelling up may touch the side's list.
    const std::vector<engine::Ref<HeroScript>> side = control->heroesScriptList(owner->owner);
    engine::Ref<SpellVoraciousWisdom> self(this);
    for (const engine::Ref<HeroScript>& ref : side) {
        for (int32_t i = 0; i < _nbLevelUps; ++i) {
            HeroScript* hero = ref.get();
            if (hero == nullptr || hero->level >= hero->heroEntityTier) {
                continue;
            }
            const auto running = hero->spellEffectMgr.GetSpellEffects(
                Effects::SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS);
            if (!running.empty()) {
                // A hero that already has the effect keeps that one: a further level restarts its
                // duration and adds to its count instead of stacking a second effect.
                running.front()->roundCounter = duration;
                ++levelCountBySpellEffect[running.front().get()];
            } else if (const auto effect = hero->spellEffectMgr.AddSpellEffect(
                           this, Effects::SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS, duration, -1,
                           nullptr, [self](const Effects::SpellEffectPtr& ended) {
                               // The reference is tested when the effect ends, not when it is
                               // added; without the spell there is no count to work from.
                               if (SpellVoraciousWisdom* spell = self.get()) {
                                   spell->OnRemoveVoraciousWisdomSpellEffect(ended);
                               }
                           })) {
                levelCountBySpellEffect[effect.get()] = 1;
            }
            control->LevelUpSingleHero(hero);
        }
    }
}

void SpellVoraciousWisdom::OnRemoveVoraciousWisdomSpellEffect(
    const Effects::SpellEffectPtr& _spellEffect) {
    HeroScript* owner = heroOwner.get();
    if (_spellEffect == nullptr) {
        return;
    }
    const auto found = levelCountBySpellEffect.find(_spellEffect.get());
    if (found == levelCountBySpellEffect.end()) {
        return;
    }
    PlayerControl* control = PlayerControl::Instance();
    HeroScript* hero = _spellEffect->hero;
    // Levels are taken back only on the client that decides for the owner's side, but the entry is
    // erased below either way. Level 1 is the floor: a count of 3 on a hero at level 3 leads to
    // two level-downs.
    if (owner != nullptr && control != nullptr && hero != nullptr &&
        spellturn::DecidesFor(owner->GetOwner())) {
        for (int32_t i = 0; i < found->second; ++i) {
            if (hero->level > 1) {
                control->LevelDownSingleHero(hero);
            }
        }
    }
    levelCountBySpellEffect.erase(found);
}

void SpellVoraciousWisdom::OnHeroLostLevels(const HeroScript& hero, int32_t levels) {
    for (const auto& effect :
         hero.spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS)) {
        const auto found = levelCountBySpellEffect.find(effect.get());
        if (found != levelCountBySpellEffect.end()) {
            // With 3 levels given and 2 lost, 1 is left to take back. A larger loss stops at 0,
            // and the entry stays until the effect ends.
            found->second = std::max(found->second - levels, 0);
        }
    }
}

void SpellVoraciousWisdom::OnEndMove() {
    SpellBase::OnEndMove();
    HideQTE(false);
}

void SpellVoraciousWisdom::OnDead() {
    SpellBase::OnDead();
    HideQTE(false);
}
