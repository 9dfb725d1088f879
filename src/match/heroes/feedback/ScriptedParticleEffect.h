#pragma once

#include "engine/Behaviour.h"
#include "engine/anim/Gradient.h"

// The scripted settings of a particle effect beside its particle system: the play time a spawner
// waits for, and the colour its particles take over their life (the side colours of souls and
// return effects are given here).
class ScriptedParticleEffect : public engine::Behaviour {
public:
    // Seconds of game time the effect plays; 0 or less: none set (its particle system's
    // duration counts instead).
    float lifetime = 0.0f;
    engine::Gradient colorOverLifetime;

    static void Register();
};
