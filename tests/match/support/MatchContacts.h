#pragma once

#include "engine/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"

namespace matchtest {

// A collision with `other` and no contact points, as a hero's touch reaches a spell.
inline engine::Collision2D Touch(HeroScript& other) {
    engine::Collision2D c;
    c.Set(nullptr, nullptr, nullptr, nullptr, other.gameObject(), {}, {});
    return c;
}

}  // namespace matchtest
