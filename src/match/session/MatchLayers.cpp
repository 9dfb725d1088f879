#include "match/session/MatchLayers.h"

#include <array>

#include "engine/physics/PhysicsComponents.h"

namespace MatchLayers {

void Apply() {
    struct Named {
        int32_t layer;
        const char* name;
    };
    static constexpr std::array<Named, 9> kLayers{{
        {ARENA_BORDER, "ARENA_BORDER"},
        {OBSTACLE, "OBSTACLE"},
        {STRUCTURE, "STRUCTURE"},
        {PLAYER1_HERO, "PLAYER1_HERO"},
        {PLAYER2_HERO, "PLAYER2_HERO"},
        {PLAYER1_FLY, "PLAYER1_FLY"},
        {PLAYER2_FLY, "PLAYER2_FLY"},
        {P1_TRANSFORMED, "P1_TRANSFORMED"},
        {P2_TRANSFORMED, "P2_TRANSFORMED"},
    }};
    for (const Named& entry : kLayers) {
        engine::LayerMask::SetLayerName(entry.layer, entry.name);
    }
    const auto meet = [](int32_t a, int32_t b, bool collide) {
        engine::Physics2D::IgnoreLayerCollision(a, b, !collide);
    };
    for (int32_t hero : {PLAYER1_HERO, PLAYER2_HERO, P1_TRANSFORMED, P2_TRANSFORMED}) {
        meet(hero, ARENA_BORDER, true);
        meet(hero, OBSTACLE, true);
        meet(hero, STRUCTURE, true);
    }
    for (int32_t fly : {PLAYER1_FLY, PLAYER2_FLY}) {
        meet(fly, ARENA_BORDER, true);
        meet(fly, OBSTACLE, false);
        meet(fly, STRUCTURE, true);
    }
    for (int32_t a :
         {PLAYER1_HERO, PLAYER2_HERO, PLAYER1_FLY, PLAYER2_FLY, P1_TRANSFORMED, P2_TRANSFORMED}) {
        for (int32_t b : {PLAYER1_HERO, PLAYER2_HERO, PLAYER1_FLY, PLAYER2_FLY, P1_TRANSFORMED,
                          P2_TRANSFORMED}) {
            meet(a, b, true);
        }
    }
    meet(ARENA_BORDER, ARENA_BORDER, false);
    meet(ARENA_BORDER, OBSTACLE, false);
    meet(ARENA_BORDER, STRUCTURE, false);
    meet(OBSTACLE, OBSTACLE, false);
    meet(OBSTACLE, STRUCTURE, false);
    meet(STRUCTURE, STRUCTURE, false);
}

}  // namespace MatchLayers
