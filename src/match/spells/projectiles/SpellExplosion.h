#pragma once

#include <cstdint>

#include "app/pools/PooledRef.h"
#include "engine/Routine.h"
#include "match/spells/framework/SpellBase.h"

namespace engine {
class Collider2D;
}

// Id 0, a tap spell: the blast grows with every collision of its owner in a move; on the tap
// the owner explodes and, for 0.2 s, every living hero of the side not playing the turn that
// enters the blast circle (radius 200 units) is thrown away from the owner at 700 units / s and
// takes the accumulated damage. Only the tap's client makes the blast; playback shows the flash
// and the particle, and the damage and throws arrive through the damage records and positions.
class SpellExplosion : public SpellBase {
public:
    static constexpr float kBlastRadius = 200.0f;  // scene units
    static constexpr float kPushSpeed = 700.0f;    // units / s
    static constexpr float kBlastLife = 0.2f;      // seconds
    static constexpr float kParticleLife = 0.75f;  // seconds
    static constexpr float kFlashLife = 0.05f;     // seconds

    SpellExplosion(int32_t _id, HeroScript* _heroOwner);

    // The damage the blast deals now.
    int32_t dmg = 0;

    void OnBeginTurn() override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnEndMove() override;
    void OnDeselect() override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;

    // A collider entered the blast.
    void OnAOECollide(engine::Collider2D* _col, HeroScript* _srcHero);
    void AddFlashScreen();

private:
    PooledRef SpawnParticle();
    engine::Routine RemoveExplosion(float delay, PooledRef goExplosion);
    engine::Routine RemoveAOE(float delay, PooledRef goAOE);
    engine::Routine RemoveFlashScreen(float delay, PooledRef go);
};
