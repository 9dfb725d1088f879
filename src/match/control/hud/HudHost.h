#pragma once

#include <cstdint>
#include <optional>

#include "core/InstalledSlot.h"
#include "match/api/GameConstants.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine
class CoreScript;
class GoColliderIndexed;
class HeroScript;
class HeroSpellsManager;
class Jungle;
class TowerScript;

// What the match HUD's panels and tooltips ask of the floors above the control: the arena's
// structures and camps as their tooltips show them, the camps' buff rule, the selected hero's
// spells as the information popup names them, the deck powers' critical chance and where the
// HUD's long routines run. Installed where the match assembles its components
// (RegisterMatchComponents, or a test's fixture); Required() logs an error when none is.
class HudHost : public core::Installable<HudHost> {
public:
    static constexpr const char* kInstalledName = "HUD host";
    static constexpr const char* kLogDomain = "hud";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    // A core or a tower as its tooltip shows it.
    struct Structure {
        engine::GameObject* object = nullptr;
        PLAYER_ID owner = PLAYER_ID::NEUTRAL;
        // The core's life, or the tower's hit points.
        int32_t life = 0;
        int32_t minAttack = 0;
        int32_t maxAttack = 0;
        bool portal = false;
        // The portal of the top lane (its buff is the life steal).
        bool topPortal = false;
    };
    // A jungle camp as its tooltip shows it.
    struct Camp {
        engine::GameObject* object = nullptr;
        // Its place on the map (0 to 5).
        int32_t mapPosition = 0;
    };

    virtual ~HudHost() = default;

    // --- The arena ---
    virtual Structure Core(const CoreScript& core) const = 0;
    virtual Structure Tower(const TowerScript& tower) const = 0;
    virtual Camp JungleCamp(const Jungle& camp) const = 0;
    // The rounds before the camp on that object is back (empty when the object has no camp).
    virtual std::optional<int32_t> CampRoundsToReactivate(
        const engine::GameObject& object) const = 0;
    // The camps' buff of this round between two values, and a camp define (with its built-in
    // value when the defines lack it).
    virtual float CampBuffValue(float min, float max) const = 0;
    virtual float CampDefine(const char* key) const = 0;
    // The obstacle that a terraforming spot raises (null when the object is no spot or raises
    // nothing that collides).
    virtual GoColliderIndexed* TerraformingObstacle(const engine::GameObject& spot) const = 0;

    // --- The selected hero's spells ---
    // The id of the spell in that slot (0 or 1), empty without one.
    virtual std::optional<int32_t> SpellId(const HeroSpellsManager& spells, int32_t slot) const = 0;
    // Whether the spell in that slot would go off on the contact: a hero hit, or an obstacle,
    // a camp or a bush (the others null).
    virtual bool SpellTriggers(const HeroSpellsManager& spells, int32_t slot, HeroScript* heroHit,
                               GoColliderIndexed* obstacleHit, GoColliderIndexed* jungleHit,
                               GoColliderIndexed* bushHit) const = 0;

    // --- The deck powers ---
    // The hero's chance of a critical hit from its side's powers (0 without the powers).
    virtual float CriticalHitChance(HeroScript* hero) const = 0;

    // --- The match scene ---
    // Where routines that must outlive a panel run.
    virtual engine::Behaviour* LongLivedHost() const = 0;
};
