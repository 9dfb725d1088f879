#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

class HeroScript;
class SpellBase;

// The deck powers of both sides in the match. Here: the notifications the player control
// sends; the powers and their activation come with the powers' own rules.
class GamePlayEntity_Manager : public engine::Behaviour {
public:
    static engine::Ref<GamePlayEntity_Manager> instance;

    void Awake() override;
    void OnDestroy() override;

    // A hero of a side was launched.
    virtual void OnHeroPlay(HeroScript* hero) { (void)hero; }
    // A hero was shown to (true) or hidden from the local viewer.
    virtual void OnHeroSetVisibility(HeroScript* hero, bool visible) {
        (void)hero;
        (void)visible;
    }
    // A side succeeded a quick-time event.
    virtual void OnSuccessQTE(GameConstants::PLAYER_ID side, SpellBase* spell) {
        (void)side;
        (void)spell;
    }

    static void Register();
};
