#pragma once

#include <cstdint>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class HeroScript;

// The shock wave of a hero carrying the jungle attack-range buff that strikes an enemy hero:
// a pooled circle trigger centred on the striker that grows from 65 to about 1288 scene units
// in two seconds and damages (or, from the healing pool, heals) each enemy hero it reaches
// inside a narrow cone along the strike's line, forwards or backwards. Only live play deals
// and records; playback lets it grow and end, the damage arriving through the recorded
// HERO_DAMAGE entries. While it grows its owner reports an attack in progress.
class AOE_Attack_Script : public engine::Behaviour {
public:
    static constexpr float kStartRadius = 65.0f;
    static constexpr float kLifetime = 2.0f;
    // Growth: radius = t x kGrowth / 3 + (1 - t / 3) x kStartRadius, t in seconds.
    static constexpr float kGrowth = 1900.0f;

    engine::Ref<HeroScript> heroOwner;
    // The struck hero, never hit by the wave.
    engine::Ref<engine::GameObject> goToExclude;
    bool isActivated = false;
    bool isParticleInitialized = false;
    int32_t dmgValue = 0;
    // Seconds since the start.
    float lifeTimer = 0.0f;
    // The strike's line, normalised.
    core::Vector2 direction;
    // Half-angle of the cone, degrees.
    float AOE_CONE_ANGLE_DEGREE = 20.0f;
    bool isReplay = false;
    bool isHeal = false;

    // The radius the wave has after `lifeTimer` seconds.
    static float RadiusAt(float lifeTimer);

    void AOE_Attack_Init(HeroScript* heroOwner, engine::GameObject* goToExclude, int32_t dmgValue,
                         core::Vector2 direction, bool isReplay, bool isHeal);
    // Two frames later the particle joins the wave's parent and plays.
    engine::Routine Init_LastStep(engine::Ref<engine::GameObject> goParticle);

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // Whether a hero at `offset` from the owner lies inside the cone (either way along the
    // wave's line).
    bool InCone(core::Vector2 offset) const;

    static void Register();

private:
    void ReturnToPool();
    void SetRadius(float radius);
    // The wave's line as its "ShockWave" child shows it (the direction when it has none).
    core::Vector2 Axis() const;
};
