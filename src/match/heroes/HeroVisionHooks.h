#pragma once

#include <cstdint>
#include <functional>

#include "match/api/GameConstants.h"

#include "engine/Behaviour.h"
#include "match/session/GoColliderIndexed.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class HeroScript;

// The least of the arena's vision colliders and bushes that the hero's vision calls, until
// those arena objects are built (they take these classes over), and which sides a replay's
// viewer watches.

// A vision collider (on a child "pref_VisionCollider" of the object that sees): told to see or
// to stop seeing a hero without a physics event, after a jump of position. A collider ignores
// a hero it already sees (enter) or does not see (exit).
class VisionCollider : public GoColliderIndexed {
public:
    // `heroVisibility` is the hero's child "Hero_Visibility".
    virtual void OnSimulateTriggerEnter(engine::GameObject* heroVisibility) {
        (void)heroVisibility;
    }
    virtual void OnSimulateTriggerExit(engine::GameObject* heroVisibility) { (void)heroVisibility; }
};

// A bush the hero can stand in.
class Bush : public engine::Behaviour {
public:
    // The bush's outline, against which the hero's circle is tested: its polygon collider.
    virtual engine::Collider2D* BushCollider() const;
    // The bush's playback of a hero leaving it: out of the bush, visibility re-checked.
    virtual void OnReplaySimulation_CollisionExit(HeroScript* hero);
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
