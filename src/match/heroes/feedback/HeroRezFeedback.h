#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

class ScriptedParticleEffect;

// The effect of a hero coming back: its particles take the colour of the hero's side.
class HeroRezFeedback : public engine::Behaviour {
public:
    // The effects to colour; every scripted effect in the object and below when left empty.
    std::vector<engine::Ref<ScriptedParticleEffect>> listParticlesToColor;

    // gradColor_Red_4 of the pools for PLAYER_1, gradColor_Blue_4 otherwise.
    void InitFeedback(GameConstants::PLAYER_ID heroOwnerID);

    static void Register();
};
