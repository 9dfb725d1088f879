/*
 * Names the arena's layers and then sets their collision matrix pair by pair. Apply works from the
 * general to the particular: later steps overwrite or copy what earlier ones set, so the order of
 * its blocks is part of the result. The two lookup functions at the end turn a side's number into
 * its layer.
 */
#include "match/session/MatchLayers.h"

#include <array>
#include <utility>

#include "engine/physics/PhysicsComponents.h"

namespace MatchLayers {

void Apply() {
    struct Named {
        int32_t layer;
        const char* name;
    };
    static constexpr std::array<Named, 20> kLayers{{
        {ARENA_BORDER, "ARENA_BORDER"},
        {OBSTACLE, "OBSTACLE"},
        {STRUCTURE, "STRUCTURE"},
        {PLAYER1_HERO, "PLAYER1_HERO"},
        {PLAYER2_HERO, "PLAYER2_HERO"},
        {PLAYER1_FLY, "PLAYER1_FLY"},
        {PLAYER2_FLY, "PLAYER2_FLY"},
        {P1_TRANSFORMED, "P1_TRANSFORMED"},
        {P2_TRANSFORMED, "P2_TRANSFORMED"},
        {PLAYER1_STRUCTURE, "PLAYER1_STRUCTURE"},
        {PLAYER2_STRUCTURE, "PLAYER2_STRUCTURE"},
        {P1_VISION, "P1_VISION"},
        {P2_VISION, "P2_VISION"},
        {P1_HERO_VISIBILITY, "P1_HERO_VISIBILITY"},
        {P2_HERO_VISIBILITY, "P2_HERO_VISIBILITY"},
        {CAMP_VISION, "CAMP_VISION"},
        {BUSH, "BUSH"},
        {P1_NO_ALLY_COLLISION, "P1_NO_ALLY_COLLISION"},
        {P2_NO_ALLY_COLLISION, "P2_NO_ALLY_COLLISION"},
        {REGEN, "REGEN"},
    }};
    for (const Named& entry : kLayers) {
        engine::LayerMask::SetLayerName(entry.layer, entry.name);
    }
    const auto meet = [](int32_t a, int32_t b, bool collide) {
        // IgnoreLayerCollision takes the opposite sense, so the flag is inverted here and the
        // calls below can say whether two layers meet.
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
    // Each layer is also paired with itself, so two heroes of the same side on the same layer
    // collide.
    for (int32_t a :
         {PLAYER1_HERO, PLAYER2_HERO, PLAYER1_FLY, PLAYER2_FLY, P1_TRANSFORMED, P2_TRANSFORMED}) {
        for (int32_t b : {PLAYER1_HERO, PLAYER2_HERO, PLAYER1_FLY, PLAYER2_FLY, P1_TRANSFORMED,
                          P2_TRANSFORMED}) {
            meet(a, b, true);
        }
    }
    // A structure layer is closed to its own side's three hero layers and open to the other
    // side's: layer 11 passes through 18 and strikes 19.
    for (int32_t hero : {PLAYER1_HERO, PLAYER1_FLY, P1_TRANSFORMED}) {
        meet(hero, PLAYER1_STRUCTURE, false);
        meet(hero, PLAYER2_STRUCTURE, true);
    }
    for (int32_t hero : {PLAYER2_HERO, PLAYER2_FLY, P2_TRANSFORMED}) {
        meet(hero, PLAYER1_STRUCTURE, true);
        meet(hero, PLAYER2_STRUCTURE, false);
    }
    // Defence colliders ignore the fixed arena and one another, which leaves the heroes to strike
    // them.
    for (int32_t side : {PLAYER1_STRUCTURE, PLAYER2_STRUCTURE}) {
        for (int32_t other :
             {ARENA_BORDER, OBSTACLE, STRUCTURE, PLAYER1_STRUCTURE, PLAYER2_STRUCTURE}) {
            meet(side, other, false);
        }
    }
    meet(ARENA_BORDER, ARENA_BORDER, false);
    meet(ARENA_BORDER, OBSTACLE, false);
    meet(ARENA_BORDER, STRUCTURE, false);
    meet(OBSTACLE, OBSTACLE, false);
    meet(OBSTACLE, STRUCTURE, false);
    meet(STRUCTURE, STRUCTURE, false);
    // Vision and bushes meet nothing but their partners: no other trigger or query on another
    // layer ever hears of them.
    for (int32_t sight :
         {P1_VISION, P2_VISION, P1_HERO_VISIBILITY, P2_HERO_VISIBILITY, CAMP_VISION, BUSH}) {
        // Clears the sight layers against all 32 layers, themselves included. The pairs opened
        // just below must come after this loop, or it would close them again.
        for (int32_t other = 0; other < 32; ++other) {
            meet(sight, other, false);
        }
    }
    meet(P1_VISION, P2_HERO_VISIBILITY, true);
    meet(P2_VISION, P1_HERO_VISIBILITY, true);
    meet(P1_VISION, CAMP_VISION, true);
    meet(P2_VISION, CAMP_VISION, true);
    for (int32_t hero :
         {PLAYER1_HERO, PLAYER2_HERO, PLAYER1_FLY, PLAYER2_FLY, P1_TRANSFORMED, P2_TRANSFORMED}) {
        meet(BUSH, hero, true);
    }
    // A side's no-ally layer copies its ground heroes' row, then leaves out its own side.
    const std::pair<int32_t, int32_t> noAlly[] = {{P1_NO_ALLY_COLLISION, PLAYER1_HERO},
                                                  {P2_NO_ALLY_COLLISION, PLAYER2_HERO}};
    // Runs once the ground heroes' rows are settled, since it copies them as they stand. Layer 26
    // takes row 11: closed to structure layer 18, open to 19, and open to the heroes of both sides
    // until the next loops close its own side. A rule added for ground heroes after this point
    // would not reach these layers.
    for (const auto& [layer, ground] : noAlly) {
        for (int32_t other = 0; other < 32; ++other) {
            meet(layer, other, !engine::Physics2D::GetIgnoreLayerCollision(ground, other));
        }
    }
    // The list includes the no-ally layer itself, so two objects of one side that are both on it
    // also pass through each other.
    for (int32_t own : {PLAYER1_HERO, PLAYER1_FLY, P1_TRANSFORMED, P1_NO_ALLY_COLLISION}) {
        meet(P1_NO_ALLY_COLLISION, own, false);
    }
    for (int32_t own : {PLAYER2_HERO, PLAYER2_FLY, P2_TRANSFORMED, P2_NO_ALLY_COLLISION}) {
        meet(P2_NO_ALLY_COLLISION, own, false);
    }
    // Set outright, so that this pair does not rest on what the copy found for it.
    meet(P1_NO_ALLY_COLLISION, P2_NO_ALLY_COLLISION, true);
    // Comes last because the copy above also writes the no-ally layers' pairs with REGEN; clearing
    // earlier could let it reopen them.
    for (int32_t other = 0; other < 32; ++other) {
        meet(REGEN, other, false);
    }
}

int32_t VisionLayer(int32_t side) {
    return side == 1 ? P1_VISION : P2_VISION;
}

// Pairs with VisionLayer across the sides: VisionLayer(1) is 20, which meets
// HeroVisibilityLayer(2), 23, and not HeroVisibilityLayer(1), 22.
int32_t HeroVisibilityLayer(int32_t side) {
    return side == 1 ? P1_HERO_VISIBILITY : P2_HERO_VISIBILITY;
}

}  // namespace MatchLayers
