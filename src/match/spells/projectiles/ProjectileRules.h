#pragma once

#include <cstdint>
#include <string>

#include "core/Quaternion.h"
#include "core/Vector.h"
#include "engine/GameObject.h"
#include "match/api/GameConstants.h"

class HeroScript;

// Who decides and how outcomes travel, for the projectile and blast spells.
namespace ProjectileRules {

// The hero an object stands for: an object tagged "HERO" with a HeroScript, else null.
HeroScript* HeroOf(engine::GameObject* go);

// Whether this client decides what the owner's spell does now: not a replay, the side that
// decides the turn here (the computer's in its own turn) is the owner's current side, and that
// side has the turn. Elsewhere damage arrives through the records alone.
bool DecidesFor(const HeroScript& owner);

// The owner's current side has the turn.
bool OwnersTurn(const HeroScript& owner);

// A telemetry skill counter of the owner's side.
void RaiseSkill(const HeroScript& owner, const std::string& key, int32_t value = 0);

// The component of go, added when go has none. The spells' pooled templates are plain pictures;
// the spell gives an object the trigger and the behaviour it needs the first time it takes it
// (a pooled object keeps them from then on).
template <class T>
T& Ensure(engine::GameObject& go) {
    if (T* found = go.GetComponent<T>())
        return *found;
    return *go.AddComponent<T>();
}

// Parents go under the scene object at `path` (GameObject::Find) keeping its world placement;
// at the scene root when the scene has no such object. A reused pooled object comes back under
// the pool's inactive parking object: it must always be given a parent, or it stays inactive.
void ParentUnder(engine::GameObject& go, const char* path);

// The hero's physics layer of its side ("PLAYER1_HERO" / "PLAYER2_HERO") and the one that lets
// it pass through its allies ("P1_NO_ALLY_COLLISION" / "P2_NO_ALLY_COLLISION").
int32_t HeroLayer(GameConstants::PLAYER_ID side);
int32_t NoAllyLayer(GameConstants::PLAYER_ID side);

// The rotation about z whose up axis (+y) points along dir.
core::Quaternion UpAlong(core::Vector2 dir);

// One play of the named sound over what plays (nothing without the sound manager).
void PlayOneShot(const std::string& name);

// A one-shot effect of the arena's particle pool (a Particles_Manager key) at that place; null,
// with a missing-piece warning, when the match scene has no pool.
engine::GameObject* SpawnParticle(int32_t key, const core::Vector3& position);

inline constexpr const char* kProjectilesContainer =
    "GameCanvas/GameCanvasContent/Elements/Projectiles_Container";
inline constexpr const char* kSpellEffectPath =
    "Animated_Graphics_Container/Animated_Graphics/SpellEffect";
inline constexpr const char* kHeroImagePath =
    "Animated_Graphics_Container/Animated_Graphics/Hero_Image";

}  // namespace ProjectileRules
