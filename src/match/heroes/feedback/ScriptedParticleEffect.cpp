/*
 * Registers the effect component by name with lifetime as its one listed member; colorOverLifetime
 * is not listed.
 */
#include "match/heroes/feedback/ScriptedParticleEffect.h"

#include "engine/scene/ComponentRegistry.h"

void ScriptedParticleEffect::Register() {
    engine::ComponentRegistry::Register<ScriptedParticleEffect>("ScriptedParticleEffect")
        .Member("lifetime", &ScriptedParticleEffect::lifetime);
}
