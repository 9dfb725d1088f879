#pragma once

#include <cstdint>

#include "app/pools/PooledRef.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "match/spells/framework/SpellBase.h"

class SpellHarpoon;

// The harpoon's area (on the pool's harpoon-area template: a circle trigger and, as its first
// child, the particle effect whose duration is the area's life). Every living opponent of the
// side it opened for that enters it is pulled towards the spell's owner.
class SpellHarpoonArea : public engine::Behaviour {
public:
    // Seconds an area lives whose template has no particle effect.
    static constexpr float kDefaultLife = 1.0f;

    engine::Ref<SpellHarpoon> spellOwner;
    GameConstants::PLAYER_ID owner = GameConstants::PLAYER_ID::PLAYER_1;
    // Opened and not yet through its first frame.
    bool isActivated = false;

    void InitHarpoonArea(SpellHarpoon* _spellOwner, GameConstants::PLAYER_ID _owner);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();

private:
    engine::Routine ReleaseHarpoonAreaAfterDelay(float _delay);
};

// Id 9, a tap spell: the first opponent hit of a launched move forces its quick-time event on
// screen; the tap opens an area around the owner that follows it for the life of its particle
// effect, and every living opponent entering it is pulled towards the owner at
// SPELL_HARPOON_ATTRACTION units / s and takes SPELL_HARPOON_BASE_DAMAGE +
// ceil(SPELL_HARPOON_RATIO_DAMAGE x attack). Damage is decided on the turn owner's client only.
class SpellHarpoon : public SpellBase {
public:
    SpellHarpoon(int32_t _id, HeroScript* _heroOwner);

    PooledRef goHarpoonArea;
    bool isHarpoonAlreadyDoneThisMove = false;

    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnEndMove() override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnDead() override;
    void OnUpdate() override;

    void SpawnHarpoonArea();
    void ReleaseHarpoonArea();
    void OnHarpoonAreaCollide(engine::GameObject* _goHeroColliding);

    // SPELL_HARPOON_BASE_DAMAGE + the owner's attack x SPELL_HARPOON_RATIO_DAMAGE rounded up.
    int32_t Damage() const;
};
