#pragma once

#include <cstdint>
#include <vector>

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
    // A side succeeded a quick-time event.
    virtual void OnSuccessQTE(GameConstants::PLAYER_ID side, SpellBase* spell) {
        (void)side;
        (void)spell;
    }

    // The powers the hero's death and return ask about.
    static constexpr int32_t ENTITY_BOUNTY_KILL = 10;
    static constexpr int32_t ENTITY_RESURRECTION = 36;
    // Whether the side has an active power of that id (none yet: the powers come later).
    virtual bool HasEntityActive_WithOwner(int32_t entityClientID,
                                           GameConstants::PLAYER_ID owner) const {
        (void)entityClientID;
        (void)owner;
        return false;
    }
    // The extra gold of the side's active bounty power per kill; 0 without one.
    virtual int32_t ExtraGoldPerKill(GameConstants::PLAYER_ID owner) const {
        (void)owner;
        return 0;
    }
    // A hero died (killer or null, the assisting ids); the dead hero's side, then the other.
    virtual void OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                        const std::vector<int32_t>& assistHeroesUniqueIDs) {
        (void)heroSrc;
        (void)heroTarget;
        (void)assistHeroesUniqueIDs;
    }
    virtual void OnDead(HeroScript* hero) { (void)hero; }
    virtual void OnHeroResurrection(HeroScript* heroRez) { (void)heroRez; }
    virtual void OnOpponnentHeroResurrection(HeroScript* hero) { (void)hero; }
    virtual void OnHeroColliderDisabled(HeroScript* hero) { (void)hero; }

    static void Register();
};
