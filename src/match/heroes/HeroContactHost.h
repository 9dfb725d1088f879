#pragma once

#include <cstdint>
#include <optional>

#include "core/InstalledSlot.h"
#include "core/Vector.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

namespace engine {
class GameObject;
}
class Bush;
class GoColliderIndexed;
class HeroScript;

// What a hero's contacts and sight ask of the arena above the heroes: the structures it strikes
// (a tower's or portal's defense collider, a core's) and the sides they stand for, the obstacles
// it bounces on, the camps a played-back contact reaches, and the sight colliders and bushes
// that decide who sees it. The match hands one over (HeroContactHost::Install) where it assembles
// its components. Each call does what the hero did there itself, with the same checks: on an object
// without the piece asked for it does nothing and answers "none".
class HeroContactHost : public core::Installable<HeroContactHost> {
public:
    static constexpr const char* kInstalledName = "hero contact host";
    static constexpr const char* kLogDomain = "heroes";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    // The two kinds of structure a hero strikes: a tower (or portal) and a core.
    enum class Structure { Tower, Core };

    virtual ~HeroContactHost() = default;

    // --- The structures ---
    // The side of the core the object is part of (its own or a parent's, active or not).
    virtual std::optional<PLAYER_ID> CoreSideOf(engine::GameObject& part) const = 0;
    // The side of the structure of that kind standing on the object itself.
    virtual std::optional<PLAYER_ID> StructureSideOn(Structure kind,
                                                     engine::GameObject& object) const = 0;
    // The structure's defense collider on the object; null without one.
    virtual GoColliderIndexed* DefenseOn(Structure kind, engine::GameObject& object) const = 0;
    // The hero's strike at `point` lands on the defense collider (nothing when `defense` is
    // not one of that kind).
    virtual void StrikeDefense(Structure kind, GoColliderIndexed* defense, core::Vector2 point,
                               engine::GameObject* hero) = 0;
    // A recorded loss of life of the structure: a tower's through its defense collider, a
    // core's through any part of it (nothing on another object).
    virtual void StructureLosesLife(Structure kind, GoColliderIndexed* part, int32_t value) = 0;

    // --- Obstacles and camps ---
    // The hero bounces on the obstacle (a collidable one, else a slider).
    virtual void StrikeObstacle(engine::GameObject& obstacle, HeroScript& hero,
                                core::Vector2 point) = 0;
    // The other client's contact of the hero with a camp, played here.
    virtual void ReplayCampContact(GoColliderIndexed* camp, HeroScript& hero) = 0;

    // --- Sight and bushes ---
    // The sight collider on `seer` starts or stops seeing the hero's visibility object.
    virtual void SightEnters(engine::GameObject& seer, engine::GameObject* seen) = 0;
    virtual void SightLeaves(engine::GameObject& seer, engine::GameObject* seen) = 0;
    // The hero's handle on the bush it stands in (empty for none).
    virtual engine::Ref<Bush> BushHandle(Bush* bush) const = 0;
    // The hero marked in a bush that its body no longer touches leaves it (played back).
    virtual void LeaveBushNoLongerTouched(HeroScript& hero) = 0;
};
