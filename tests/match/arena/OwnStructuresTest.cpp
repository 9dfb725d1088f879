// A launched hero meets only the other side's towers, portals and core: its own side's
// defence colliders sit on a layer its hero layers do not meet, so it passes them by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureArena.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"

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

}  // namespace
