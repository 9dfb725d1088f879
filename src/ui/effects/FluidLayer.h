#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Gradient.h"

// Stand-ins for the 2D fluid effect package: they keep the fields the game sets and that a
// presenter with a fluid simulation would read; nothing is simulated here.

// The arena's fluid simulation, coloured by a gradient. Raising updateGradient asks the
// simulation to take a new gradient in its next step.
class FluidSimulation2D : public engine::Behaviour {
public:
    engine::Gradient colorGradient;
    bool updateGradient = false;
};

// Pours fluid particles into a simulation.
class FluidParticleEmitter : public engine::Behaviour {
public:
    engine::Ref<FluidSimulation2D> simulation;
};

// Pushes the fluid of a simulation with its movement.
class FluidVelocityEmitter : public engine::Behaviour {
public:
    engine::Ref<FluidSimulation2D> fluid;
    // How hard it pushes; a hero's launch scales it by the launch speed.
    float speed = 1.0f;
};

// Binds the fluid emitters of spawned objects (launches, collisions, bullets, portals) to the
// arena's simulation and recolours it for the player whose turn it is.
class FluidLayer : public engine::Behaviour {
public:
    static constexpr float kLayerHeight = 5.0f;

    engine::Ref<FluidSimulation2D> fluidSimulator;

    FluidSimulation2D* FluidPlane() const { return fluidSimulator.get(); }

    // With parentObject the object moves under the layer, keeping its world position but set
    // at the layer's height and turned to face the layer; then every emitter in it and below
    // it (active ones) gets the layer's simulation.
    void AddFluid(engine::GameObject* fluidObject, bool parentObject);

    // The rotation whose forward is `forward` and whose up leans towards `up`; along `up`
    // itself the forward alone decides.
    static core::Quaternion LookRotation(const core::Vector3& forward, const core::Vector3& up);

    void ChangePlaneColorGradiant(const engine::Gradient& colorGradiant);
    // Raises the simulation's update flag for one frame.
    void RefreshFluidPlaneGradiant();

    const engine::MethodTable& Methods() const override;

private:
    engine::Routine RefreshGradient();
};
