// A launched hero meets only the other side's towers, portals and core: its own side's
// defence colliders sit on a layer its hero layers do not meet, so it passes them by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureArena.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchLayers.h"

namespace {

class OwnStructuresTest : public matchtest::StructureFixture {};

TEST_F(OwnStructuresTest, AHeroStrikesOnlyTheOtherSidesStructures) {
    struct Case {
        const char* structure;  // a tower or portal by name, or "core"
        bool damaged;
    };
    // Hero 0 of side 1 is launched each time.
    const std::vector<Case> cases = {
        {"Tower_P1_Bottom", false},
        {"Portal_P1", false},
        {"core", false},
        {"Tower_P2_Bottom", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        TearDown();
        SetUp();
        StartArena();
        const bool isCore = std::string(c.structure) == "core";
        if (isCore) {
            // The core takes strikes only once its portals are down.
            tower("Portal_P1").Deactivate(false);
            tower("Portal_P1_Top").Deactivate(false);
        }
        const auto life = [&] {
            return isCore ? core(PLAYER_ID::PLAYER_1).GetLife() : tower(c.structure).GetHp();
        };
        const int32_t before = life();
        const core::Vector3 target = isCore ? core(PLAYER_ID::PLAYER_1).transform()->position()
                                            : tower(c.structure).transform()->position();
        // From 220 units on the middle's side of the structure, straight at it.
        const float toward = target.y < 0.0f ? -1.0f : 1.0f;
        hero(0).RigidbodyHero()->SetPosition({target.x, target.y - toward * 220.0f});
        Frames(1);
        ASSERT_TRUE(matchtest::ScriptedLaunch(0, toward * 90.0f, 200.0f));
        const std::vector<Record> records = FinishMove();

        const int32_t strikes = CountKind(records, CollisionType::HERO_TOWER_DEFENSE) +
                                CountKind(records, CollisionType::HERO_CORE_DEFENSE);
        if (c.damaged) {
            EXPECT_LT(life(), before);
            EXPECT_GE(strikes, 1);
        } else {
            EXPECT_EQ(life(), before);
            EXPECT_EQ(strikes, 0);
            // It went on past the structure instead of bouncing back.
            EXPECT_GT(toward * (hero(0).RigidbodyHero()->position().y - target.y), 0.0f);
        }
    }
}

TEST_F(OwnStructuresTest, EachSidesHeroLayersMeetOnlyTheOtherSidesStructures) {
    StartArena();
    using namespace MatchLayers;
    struct Case {
        int32_t hero;
        int32_t structure;
        bool meet;
    };
    const std::vector<Case> cases = {
        {PLAYER1_HERO, PLAYER1_STRUCTURE, false},   {PLAYER1_HERO, PLAYER2_STRUCTURE, true},
        {PLAYER1_FLY, PLAYER1_STRUCTURE, false},    {PLAYER1_FLY, PLAYER2_STRUCTURE, true},
        {P1_TRANSFORMED, PLAYER1_STRUCTURE, false}, {P1_TRANSFORMED, PLAYER2_STRUCTURE, true},
        {PLAYER2_HERO, PLAYER1_STRUCTURE, true},    {PLAYER2_HERO, PLAYER2_STRUCTURE, false},
        {PLAYER2_FLY, PLAYER1_STRUCTURE, true},     {PLAYER2_FLY, PLAYER2_STRUCTURE, false},
        {P2_TRANSFORMED, PLAYER1_STRUCTURE, true},  {P2_TRANSFORMED, PLAYER2_STRUCTURE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero) + " with " + std::to_string(c.structure));
        EXPECT_EQ(!engine::Physics2D::GetIgnoreLayerCollision(c.hero, c.structure), c.meet);
    }
    // The scene puts each side's defence colliders on its own layer.
    for (const auto& structure : control().towerList) {
        EXPECT_EQ(structure->physicalCollider->gameObject()->layer(),
                  structure->owner == PLAYER_ID::PLAYER_1 ? PLAYER1_STRUCTURE : PLAYER2_STRUCTURE)
            << structure->gameObject()->name();
    }
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        EXPECT_EQ(core(side).physicalCollider->gameObject()->layer(),
                  side == PLAYER_ID::PLAYER_1 ? PLAYER1_STRUCTURE : PLAYER2_STRUCTURE);
    }
}

}  // namespace
