#pragma once

#include <cstdint>
#include <functional>

#include "match/api/GameConstants.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class HeroScript;

// What the hero's vision asks of the arena's vision colliders, bushes and of the replay
// viewer, which are built elsewhere: each implements or installs its part.

// A vision collider (on a child "pref_VisionCollider") that can be told to see or stop seeing
// a hero without a physics event, after a jump of position.
class HeroVisionSeer {
public:
    virtual ~HeroVisionSeer() = default;
    // `heroVisibility` is the hero's child "Hero_Visibility". A seer ignores a hero it already
    // sees (enter) or does not see (exit).
    virtual void OnSimulateTriggerEnter(engine::GameObject* heroVisibility) = 0;
    virtual void OnSimulateTriggerExit(engine::GameObject* heroVisibility) = 0;

    // The seer among the object's components, or null.
    static HeroVisionSeer* On(engine::GameObject* object);
};

// A bush the hero can stand in.
class HeroBush {
public:
    virtual ~HeroBush() = default;
    // The bush's outline, against which the hero's circle is tested.
    virtual engine::Collider2D* BushCollider() const = 0;
    // The bush's playback of a hero leaving it.
    virtual void OnReplaySimulation_CollisionExit(HeroScript* hero) = 0;

    static HeroBush* On(engine::GameObject* object);
};

// Every layer except the named ones with which `layer` ignores collisions: what a query on
// behalf of an object of that layer may meet.
int32_t MaskOfLayersMeeting(int32_t layer);

// Which sides a replay's viewer watches. Until a replay installs its answer, both sides are.
class HeroReplayView {
public:
    using Watching = std::function<bool(GameConstants::PLAYER_ID)>;

    static bool IsWatchingPlayer(GameConstants::PLAYER_ID side);
    // Null puts back the default (both sides); core::Statics resets it too.
    static void Install(Watching watching);
};
