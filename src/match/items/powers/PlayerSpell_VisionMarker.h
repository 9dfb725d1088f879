#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

class HeroScript;

// A marker that follows a hero over the arena. Its particles show for a living target; for a
// dead one they hide when the target is the marker owner's own or is seen on this client, and
// show otherwise.
class PlayerSpell_VisionMarker : public engine::Behaviour {
public:
    GameConstants::PLAYER_ID owner = GameConstants::PLAYER_ID::NEUTRAL;
    engine::Ref<HeroScript> targetHero;

    void Init_SpellVisionMarker(GameConstants::PLAYER_ID _owner, HeroScript* _targetHero);
    // Its "Particles" child, made when missing.
    void Awake() override;
    void Update() override;
    static bool ParticlesShown(GameConstants::PLAYER_ID owner, const HeroScript& target);

    static void Register();
};

// An indicator on a tentacle that hides itself when the tentacle is hit.
class PlayerSpell_ClarityIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> goTargetTentacle;

    void InitIndicator(engine::GameObject* _targetTentacle) { (void)_targetTentacle; }
    void OnTentacleHit() { gameObject()->SetActive(false); }

    static void Register();
};
