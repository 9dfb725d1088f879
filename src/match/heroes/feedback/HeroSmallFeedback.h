#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/CachedComponent.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/effects/FluidLayer.h"

namespace engine {
class CircleCollider2D;
class Transform;
}  // namespace engine
class HeroScript;

// The hero's shadow never turns relative to the hero: it copies its parent's rotation.
class HeroShadow : public engine::Behaviour {
public:
    void LateUpdate() override;
    static void Register();

private:
    // The placement generation just after it last turned (0: never).
    uint64_t turnedAt_ = 0;
};

// On the hero's vision collider (tagged "HERO_VISION"): keeps its circle the size of the hero's
// own circle, at the hero's centre, unscaled, on its side's visibility layer. Vision colliders
// find the hero through heroOwner.
class HeroVisibility : public engine::Behaviour {
public:
    engine::Ref<HeroScript> heroOwner;  // the hero of the parent, taken before the first frame

    void Start() override;
    void Update() override;
    static void Register();

private:
    engine::CachedComponent<engine::CircleCollider2D> circle_;
};

// Kept for the scenes that carry it; it does nothing.
class HeroXpManager : public engine::Behaviour {
public:
    static void Register();
};

// The launch impulse in the arena's fluid: the input side places one at each launch.
class HeroMoveFluidInpulse : public engine::Behaviour {
public:
    engine::Ref<FluidParticleEmitter> particleEmitter;
    engine::Ref<FluidVelocityEmitter> velocityEffector;

    FluidParticleEmitter* Emitter() const { return particleEmitter.get(); }
    FluidVelocityEmitter* VelocityEffector() const { return velocityEffector.get(); }
    // Binds both to the simulation.
    void Initialize(FluidSimulation2D* simulation);

    static void Register();
};

// The life-steal particles fly to the healed attacker: the effect's child "Manipulator" (the
// particles' attractor) follows the target hero each frame.
class LifeStealBuffParticle : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> transformTargetHero;

    void InitLifeStealParticle(engine::Transform* targetHero);
    void Update() override;

    static void Register();
};
