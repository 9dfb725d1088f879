#pragma once

#include <cstdint>

// The arena's physics layers and which of them meet. Heroes of each side have a ground and a
// flying layer; flying heroes pass over the obstacles but meet heroes, structures and the
// borders. Numbers are fixed so that both clients and every scene agree.
namespace MatchLayers {

inline constexpr int32_t ARENA_BORDER = 8;
inline constexpr int32_t OBSTACLE = 9;
inline constexpr int32_t STRUCTURE = 10;
inline constexpr int32_t PLAYER1_HERO = 11;
inline constexpr int32_t PLAYER2_HERO = 12;
inline constexpr int32_t PLAYER1_FLY = 13;
inline constexpr int32_t PLAYER2_FLY = 14;
// Heroes in the octopus form: they meet everything a ground hero meets.
inline constexpr int32_t P1_TRANSFORMED = 15;
inline constexpr int32_t P2_TRANSFORMED = 16;
// The defence colliders of each side's towers, portals and core: only the other side's heroes
// meet them, so a hero never strikes its own structures. (Layer 17 is the aiming casts' base.)
inline constexpr int32_t PLAYER1_STRUCTURE = 18;
inline constexpr int32_t PLAYER2_STRUCTURE = 19;
// Vision: each side's vision circles meet only the other side's hero visibility objects and the
// camps' vision areas; the bushes' outlines meet only heroes.
inline constexpr int32_t P1_VISION = 20;
inline constexpr int32_t P2_VISION = 21;
inline constexpr int32_t P1_HERO_VISIBILITY = 22;
inline constexpr int32_t P2_HERO_VISIBILITY = 23;
inline constexpr int32_t CAMP_VISION = 24;
inline constexpr int32_t BUSH = 25;
// Heroes (and bullets) that pass through their own side's heroes: they meet what their side's
// ground heroes meet but those heroes and each other.
inline constexpr int32_t P1_NO_ALLY_COLLISION = 26;
inline constexpr int32_t P2_NO_ALLY_COLLISION = 27;
// Shots that move by their own path and touch nothing on the way.
inline constexpr int32_t REGEN = 28;

// The vision layer of a side's circles and the layer of its heroes' visibility objects (side
// 1 or 2; anything else is side 2's).
int32_t VisionLayer(int32_t side);
int32_t HeroVisibilityLayer(int32_t side);

// Names the layers ("ARENA_BORDER", ..., "REGEN") and sets the collision matrix
// between them (the other layers keep theirs).
void Apply();

}  // namespace MatchLayers
