#pragma once

#include <cstdint>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

namespace engine {
class Collision2D;
}

class HeroScript;
class SpellBase;

// The deck powers of both sides in the match. Here: the notifications the player control and
// the heroes send, and the questions the heroes ask of the active powers; the powers and their
// activation come with the powers' own rules (until then no power is active).
class GamePlayEntity_Manager : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // Client ids of the powers the heroes ask about.
    static constexpr int32_t ENTITY_CAMOUFLAGE = 5;
    static constexpr int32_t ENTITY_CRITICAL_SUPERIORITY = 6;
    static constexpr int32_t ENTITY_ENERGY_RECOVERY = 7;
    static constexpr int32_t ENTITY_ATTACK = 9;
    static constexpr int32_t ENTITY_RESURRECTION = 36;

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

    // --- Active powers ---
    virtual bool HasEntityActive_WithOwner(int32_t entityClientID, PLAYER_ID owner) const {
        (void)entityClientID;
        (void)owner;
        return false;
    }
    // The attack power's bonus for the side's heroes.
    virtual int32_t AttackValue(PLAYER_ID owner) const {
        (void)owner;
        return 0;
    }
    // The critical-superiority power's chance in [0, 1] for the hero.
    virtual float RequestCriticalHitChanceOnHero(HeroScript* hero) const {
        (void)hero;
        return 0.0f;
    }
    // The energy-recovery power's rules.
    virtual void OnCheckNextMove(HeroScript* hero) { (void)hero; }
    virtual int32_t CheckIfHeroHasAnExtraMove(HeroScript* hero) const {
        (void)hero;
        return 1;
    }

    // --- Hooks of the heroes' moves ---
    virtual void OnMove(HeroScript* hero) { (void)hero; }
    virtual void OnMovement(HeroScript* hero, core::Vector2 previousPosition,
                            core::Vector2 currentPosition) {
        (void)hero;
        (void)previousPosition;
        (void)currentPosition;
    }
    virtual void OnEndMove(HeroScript* hero) { (void)hero; }
    virtual void OnCollide(HeroScript* hero, const engine::Collision2D& collision) {
        (void)hero;
        (void)collision;
    }
    virtual void OnHeroesCollideReplay(HeroScript* heroSrc, HeroScript* heroTarget) {
        (void)heroSrc;
        (void)heroTarget;
    }

    // --- Life events, to the active powers ---
    virtual void OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages) {
        (void)hero;
        (void)hpBeforeDamages;
    }
    virtual void OnHeroHPChanged(HeroScript* hero) { (void)hero; }
    virtual void OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget) {
        (void)heroSrc;
        (void)heroTarget;
    }

    // --- Death and return, to the active powers ---
    static constexpr int32_t ENTITY_BOUNTY_KILL = 10;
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
