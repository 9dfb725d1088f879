#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/record/RecordArgs.h"

class HeroScript;
class GoColliderIndexed;
class HeroSoulScript;
class LevelSpikeOnGround;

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

    static void Register();

protected:
    virtual void OnEffect(GoColliderIndexed* target, const SpellArgs* spellArgs) {
        (void)target;
        (void)spellArgs;
    }
};

// Each hero's spell registry, on the hero's object: its spells are the SpellBase components of
// the hero's object and children.
class HeroSpellsManager : public engine::Behaviour {
public:
    static constexpr int32_t SPELL_DISPERSION = 1;
    static constexpr int32_t SPELL_NECROMENCY = 7;
    static constexpr int32_t SPELL_OCTOPUS = 15;
    static constexpr int32_t SPELL_OCTOPUS_BLACK_VENOM = 25;
    static constexpr int32_t SPELL_OCTOPUS_DEADLY_GRIP = 26;

    void OnSelect();
    void OnDeselect();
    SpellBase* GetSpellByID(int32_t spellID) const;
    std::vector<SpellBase*> Spells() const;
    void OnCollideLevelSpike(LevelSpikeOnGround* levelSpike);

    static void Register();
};
