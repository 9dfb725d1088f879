#pragma once

#include <cstdint>
#include <map>

#include "engine/Ref.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/spells/framework/SpellBase.h"

// Id 22 (tap). Rolling over a level spike shows the event on the owner; the tap consumes the
// spike and gives every hero of the owner's side its levels, each for a few turns: when a
// hero's level-up effect ends, the levels it gave are taken back, less those its deaths used up.
//
// The tap ends the event at once (time scale back, the current spell released), as every other
// tap spell does, instead of leaving it up until the end of the move.
class SpellVoraciousWisdom : public SpellBase {
public:
    using LevelCounts = std::map<const HeroSpellsEffectManager::SpellEffect*, int32_t>;

    SpellVoraciousWisdom(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<LevelSpikeOnGround> spikeTarget;
    LevelCounts levelCountBySpellEffect;

    LevelCounts& get_levelCountBySpellEffect() { return levelCountBySpellEffect; }

    bool HideQTE(bool _forceHide) override;
    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnDead() override;
    void OnEndMove() override;
    void OnCollideLevelSpike(LevelSpikeOnGround* _levelSpike) override;

    void ApplyLevelUps(int32_t _nbLevelUps);
    void OnRemoveVoraciousWisdomSpellEffect(
        const HeroSpellsEffectManager::SpellEffectPtr& _spellEffect);
    // A hero of the owner's side died and lost `levels`: its effect takes back that many fewer.
    void OnHeroLostLevels(const HeroScript& hero, int32_t levels);
};
