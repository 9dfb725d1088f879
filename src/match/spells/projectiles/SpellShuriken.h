#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "match/spells/projectiles/SpellDispersion.h"

// Id 2, automatic, a dispersion of its own: the first opponent its launched owner strikes in a
// move forms a ring of two shurikens around the owner itself, which throws them at the opponents
// the owner sees (nearest first) until the start of the owner's next turn. A shuriken deals
// SPELL_SHURIKEN_BASE_DAMAGE + trunc(ratio x attack) and vanishes; on a hero carrying
// dispersion crystals the crystals jump to that hero's nearest ally and hurt it once each.
class SpellShuriken : public SpellDispersion {
public:
    SpellShuriken(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<engine::GameObject> goTarget;

    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;
    void OnMove() override;
    void LaunchEffect() override;
    void OnBallDamage(HeroScript* currentTarget, int32_t _hit) override;
    void RemoveBalls(int32_t _hit) override;

    // SPELL_SHURIKEN_BASE_DAMAGE + trunc(SPELL_SHURIKEN_RATIO_DAMAGE x the owner's attack).
    int32_t ShurikenDamage() const;
};
