#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// Puts a pooled object taken for play under the scene object at `path`, keeping its world
// placement; without that object, at the scene root. Either way it leaves the pool's parking
// object, under which it would stay out of play.
void PlaceUnder(engine::GameObject& object, std::string_view path);
