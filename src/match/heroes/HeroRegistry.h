#pragma once

#include <vector>

class HeroScript;

namespace heroregistry {

// The heroes FindObjectsOfType<HeroScript>() finds, in the same order (loaded scenes in load
// order, the persistent scene last, each in hierarchy order), taken from the heroes alive
// instead of a walk with a cast over every component of every scene.
std::vector<HeroScript*> HeroesInSceneOrder();

}  // namespace heroregistry
