#pragma once

#include "app/bus/BusEvent.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine
class HeroScript;
class RedirectingColliderEdge;

// The match's events on the Messenger bus, each a typed descriptor carrying the one signature
// its listeners take, so that a broadcast or listener of other types does not compile.
// Every match component names its events through these constants, so that the list of what
// the match broadcasts stands in one place.
namespace MatchEvents {

// (int round): the round number has been raised; the first event of a switch of turn.
inline constexpr BusEvent<int> ON_START_SWITCH_TURN{"ON_START_SWITCH_TURN"};
// (int round): the turn has changed sides; round-counted objects count down here.
inline constexpr BusEvent<int> ON_SWITCH_TURN{"ON_SWITCH_TURN"};
// (int round): the new turn is launched.
inline constexpr BusEvent<int> ON_END_SWITCH_TURN{"ON_END_SWITCH_TURN"};
// (int state): a hero was selected or the selection ended; the state is a spawn-point state
// (SpwanScriptState below), which the spawn points take as their look.
inline constexpr BusEvent<int> EVENT_HERO_SELECTED{"EVENT_HERO_SELECTED"};

// Heroes' companions.
// (engine::Collider2D*): a move checker ran into that collider.
inline constexpr BusEvent<engine::Collider2D*> ON_MOVE_CHECKER_COLLIDE{"ON_MOVE_CHECKER_COLLIDE"};

// --- Arena structures ---
// (struck structure, struck defence, hero or null, damage percent): a tower's or portal's
// defence collider was struck; every tower and portal compares the structure with its own.
inline constexpr BusEvent<engine::Transform*, engine::Transform*, engine::GameObject*, float>
    ON_HIT_DEFENSE{"ON_HIT_DEFENSE"};
// (struck core, struck defence, hero or null, damage percent): the same for a core.
inline constexpr BusEvent<engine::Transform*, engine::Transform*, engine::GameObject*, float>
    ON_HIT_CORE_DEFENSE{"ON_HIT_CORE_DEFENSE"};
// (struck defence): a strike reached a core's life; that defence shows its spark.
inline constexpr BusEvent<engine::Transform*> ON_HIT_CORE_DEFENSE_CB{"ON_HIT_CORE_DEFENSE_CB"};

// --- Map events ---
// (entered edge, entering object): a hero or the aiming arrow entered an edge of a
// four-edged redirector; every redirector checks whether the edge is its own.
inline constexpr BusEvent<RedirectingColliderEdge*, engine::GameObject*> ON_ENTER_EDGE{
    "ON_ENTER_EDGE"};
// (tentacle index, hero): a hero struck a raised tentacle of the octopus.
inline constexpr BusEvent<int, HeroScript*> ON_TENTACLE_HIT{"ON_TENTACLE_HIT"};

}  // namespace MatchEvents

// The spawn points' states carried by EVENT_HERO_SELECTED.
enum class SpwanScriptState : int {
    IDLE = 0,
    SELECTED = 1,
    ACTIVATED = 2,
    DESACTIVATED = 3,
    ANIM_BEGIN_GAME = 4,
};
