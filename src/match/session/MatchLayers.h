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

// Names the layers ("ARENA_BORDER", ..., "PLAYER2_FLY") and sets the collision matrix
// between them (the other layers keep theirs).
void Apply();

}  // namespace MatchLayers
