#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;

// A piece that the shipped scenes and templates place and the code looks up (a child by name,
// a component, a field the scene sets, a picture, a text) and did not find: warned once per
// object and piece, as "missing piece: <object path> has no <piece>". The shipped-game tests,
// the census matches and the lobby walk fail on it, so a piece taken out of a scene shows at
// once rather than as a feature that silently does nothing. Pieces that may be absent by
// design are not reported.
void WarnMissingPiece(const GameObject* owner, std::string_view piece);
// The same for an owner that is not an object (a table, a pool): its name stands for the path.
void WarnMissingPiece(std::string_view owner, std::string_view piece);

class Transform;

// The child at `path` under `from` (Transform::Find); when there is none, warns of the missing
// child, naming `from`'s object, and gives null. For a child the shipped template always has.
Transform* FindPiece(const Transform* from, std::string_view path);

// The words every such warning starts with, for the checks that look for them.
inline constexpr std::string_view kMissingPieceMarker = "missing piece: ";

// The object's place in its hierarchy ("GameCanvas/GameCanvasContent/Map/BoostBumper_0").
std::string HierarchyPath(const GameObject* object);

}  // namespace engine
