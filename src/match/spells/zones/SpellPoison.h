#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

class SpellPoison;

// The cloud a poison spell attaches to its hero (pooled). It counts the starts of switches of
// turn while in play and hands heroes entering it to its spell.
class SpellPoisonCloud : public engine::Behaviour {
public:
    engine::Ref<SpellPoison> spellOwner;
    int32_t roundCounter = 0;
    bool isReducingSize = true;

    void InitPoisonCloud(SpellPoison* _spellOwner, bool _isReducingSize);
    void OnSwitchTurn(int32_t _roundCounter);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Register();

private:
    bool listening_ = false;
};

// Id 5, tap: a hero its hero hits in its side's turn offers the quick-time event; a tap
// attaches a cloud that shrinks allies (the last hero touched was an ally) or enlarges enemies.
class SpellPoison : public SpellBase {
public:
    SpellPoison(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<engine::GameObject> goPoisonCloud;
    engine::Ref<engine::GameObject> goDetectionCloud;
    engine::Ref<HeroScript> goTmpTarget;

    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnEndMove() override;
    void OnDead() override;

    void SpawnPoisonCloud(HeroScript* _target);
    void ReleasePoisonCloud();
    void OnPoisonCloudCollide(HeroScript* _targetHeroColliding);
    void OnPoisonCloudCollideReplay(HeroScript* _targetHeroColliding);

    // The cloud's component (none without a cloud).
    SpellPoisonCloud* Cloud() const;

private:
    // Adds the size effect of the cloud's kind and shows it; false when the hero has it.
    bool ApplySizeEffect(HeroScript& hero, bool reducing);
    int32_t detectionKey_ = -1;
};
