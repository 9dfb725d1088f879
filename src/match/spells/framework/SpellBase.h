#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/record/RecordArgs.h"

class HeroScript;
class GoColliderIndexed;
class HeroSoulScript;
class LevelSpikeOnGround;

namespace engine {
class Collision2D;
}

// A hero's spell. What the player control needs of it: its identity, the quick-time event it
// shows (the glowing circle while the event is on screen) and its execution. The spells
// themselves fill the virtual operations.
class SpellBase : public engine::Behaviour {
public:
    using SpellArgs = RecordArgs;

    int32_t id = 0;
    engine::Ref<HeroScript> heroOwner;
    // The glowing circle of a shown quick-time event (taken from the pool while shown).
    engine::Ref<engine::GameObject> prefGlowingQTE;
    float timerScaleEffect = 0.0f;
    bool isActivated = false;

    virtual bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                     GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit);
    // Makes itself the current spell unless the turn is only beginning.
    virtual void ShowQTE(HeroScript* target);
    // Hides the event, clears the current spell and runs the end-of-motion check.
    virtual void HideQTE(bool forceHide);
    // Hides the event, marks the spell activated and runs its effect (OnEffect).
    virtual void OnExecution(GoColliderIndexed* target, const SpellArgs* spellArgs);
    // Returns the glowing circle and resets the event's flags and timer.
    virtual void ReleaseQTEFeeback();
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // The hero rolled over a team mate's soul (only the necromancy spell is told) or over
    // levels lying on the ground (every spell of the hero is told).
    virtual void onCollideWithSoul(HeroSoulScript* heroSoul) { (void)heroSoul; }
    virtual void OnCollideLevelSpike(LevelSpikeOnGround* levelSpike) { (void)levelSpike; }
    // The carrying hero died, began a turn, changed its collider radius, or left the octopus
    // form.
    virtual void OnDead() {}
    virtual void OnBeginTurn() {}
    virtual void OnHeroRefreshColliderRadius(float newColliderRadius) { (void)newColliderRadius; }
    virtual void OnOctopusRemove(HeroScript* srcHero) { (void)srcHero; }

    // Hooks of the carrying hero's moves and life (the spells fill them).
    virtual void OnCollide(const engine::Collision2D& collision, bool breakQTE) {
        (void)collision;
        (void)breakQTE;
    }
    virtual void OnMove() {}
    virtual void OnMovement(core::Vector2 previousPosition, core::Vector2 currentPosition) {
        (void)previousPosition;
        (void)currentPosition;
    }
    virtual void OnEndMove() {}
    virtual void OnUpdate() {}
    virtual void OnHeroReceivedDamage(HeroScript* srcHero, int32_t damageReceived) {
        (void)srcHero;
        (void)damageReceived;
    }
    // A damage-absorbing spell still holding: the hit that reached it is absorbed whole.
    virtual bool IsAbsorbingDamage() const { return false; }
    // The spell is running (its effect has not finished).
    virtual bool IsInProgress() const { return false; }
    // Back to the state before any use this turn.
    virtual void ResetSpell() { isActivated = false; }

    static void Register();

protected:
    virtual void OnEffect(GoColliderIndexed* target, const SpellArgs* spellArgs) {
        (void)target;
        (void)spellArgs;
    }
};

// Each hero's spell registry, on the hero's object: its spells are the SpellBase components of
// the hero's object and children. The ids the hero was given are kept even before the spells'
// own components exist, so that the rules asking "does this hero have spell X" can answer.
class HeroSpellsManager : public engine::Behaviour {
public:
    static constexpr int32_t SPELL_DISPERSION = 1;
    static constexpr int32_t SPELL_NECROMENCY = 7;
    static constexpr int32_t SPELL_CONCENTRATION = 10;
    static constexpr int32_t SPELL_SPORE = 12;
    static constexpr int32_t SPELL_OCTOPUS = 15;
    static constexpr int32_t SPELL_TERRAFORMING = 18;
    static constexpr int32_t SPELL_TWO_FACE = 19;
    static constexpr int32_t SPELL_VORACIOUS_WISDOM = 22;
    static constexpr int32_t SPELL_OCTOPUS_BLACK_VENOM = 25;
    static constexpr int32_t SPELL_OCTOPUS_DEADLY_GRIP = 26;
    // The largest spell id the registry accepts.
    static constexpr int32_t kMaxSpellID = 1024;

    void OnSelect();
    void OnDeselect();
    SpellBase* GetSpellByID(int32_t spellID) const;
    SpellBase* GetSpellByIndex(int32_t index) const;
    std::vector<SpellBase*> Spells() const;
    void OnCollideLevelSpike(LevelSpikeOnGround* levelSpike);

    // Notes the id for the hero (nothing when already noted or outside 0..kMaxSpellID).
    void AddSpell(int32_t spellID, HeroScript* heroOwner);
    void RemoveSpell(int32_t spellID);
    bool HasSpell(int32_t spellID) const;
    const std::vector<int32_t>& SpellIDs() const { return spellIDs_; }
    void ResetSpells();
    // The id of the first spell in progress, or -1.
    int32_t HasSpellInProgress() const;
    bool HasSpellActive() const;
    // The replay execution of a recorded spell (nothing when the hero lacks it).
    void ExecuteSpell(int32_t spellID, GoColliderIndexed* goTarget, const RecordArgs* spellArgs);

    // Fan-outs to every spell, in order.
    void OnCollide(const engine::Collision2D& collision, bool breakQTE);
    void OnMove();
    void OnMovement(core::Vector2 previousPosition, core::Vector2 currentPosition);
    void OnEndMove();
    void OnUpdate();
    void OnHeroReceivedDamage(HeroScript* srcHero, int32_t damageReceived);
    void OnDead();
    void OnBeginTurn();
    void OnHeroRefreshColliderRadius(float newColliderRadius);
    void OnOctopusRemove(HeroScript* srcHero);

    static void Register();

private:
    std::vector<int32_t> spellIDs_;
};
