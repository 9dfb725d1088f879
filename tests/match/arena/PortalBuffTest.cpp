// The buff a fallen tower hands to the opposing portal of its lane: 2 s later, to the heroes
// that entered its area this turn, then to each hero entering it; recorded and played back.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "match/arena/JungleArena.h"
#include "match/arena/PortalBuff.h"
#include "match/arena/TowerScript.h"

namespace {

// Fells side 2's towers in a running arena and checks which heroes side 1's portals then buff,
// when and by how much. Tests call the trigger handlers directly, open a recording, set a tower's
// HP to zero and step frames, then read the heroes' alterations and the recorded collisions. The
// listing of a hero in the area must come before the buff lands, or he has to enter again while
// the portal buffs. Strengths pass through the installed powers, which a fake can replace, and one
// test plays the records back in a second arena.
class BuffPowers : public matchtest::FakePowers {
public:
    // Empty until a test fills it, which stands for no efficiency power; both sides get the same
    // answer.
    std::optional<BuffEfficiency> efficiency;
    std::optional<BuffEfficiency> BuffEfficiencyOf(PLAYER_ID) const override { return efficiency; }
};

class PortalBuffTest : public matchtest::JungleFixture {
protected:
    // Finds the area by its child's name and dereferences each step, so a portal passed here must
    // have a "BuffArea" child carrying the collider script.
    Tower_BuffCollider& area(TowerScript& portal) const {
        return *portal.transform()
                    ->Find("BuffArea")
                    ->gameObject()
                    ->GetComponent<Tower_BuffCollider>();
    }
    // Calls the handler itself, so the hero's position and the physics step play no part. The
    // recording is opened first because an entry into a buffing portal is itself recorded.
    void Enter(int32_t heroId, TowerScript& portal) {
        sync().Start_Sampler("test buff area");
        area(portal).OnTriggerEnter2D(hero(heroId).GetComponent<engine::CircleCollider2D>());
    }
    void Leave(int32_t heroId, TowerScript& portal) {
        area(portal).OnTriggerExit2D(hero(heroId).GetComponent<engine::CircleCollider2D>());
    }
    bool Has(int32_t heroId, ALT alteration) const {
        return hero(heroId).heroAlterationMgr.HasSpecialAlterationID(alteration);
    }
    // Side 2's tower of the top lane falls; side 1's top portal is the one it hands its buff to.
    void FellTopTower() {
        // The recording must be open before the HP reaches zero, since the fall and the buff that
        // follows belong to one move.
        sync().Start_Sampler("test fall");
        tower("Tower_P2_Top").SetHP(0);
    }
};

TEST_F(PortalBuffTest, TwoSecondsAfterTheFallThePortalBuffsTheHeroesThatEnteredThisTurn) {
    StartArena();
    TowerScript& portal = tower("Portal_P1_Top");
    ASSERT_EQ(portal.mapPosition, TowerScript::TOWER_MAP_POSTION::PORTAL_TOP);
    Enter(1, portal);  // an earlier turn: the end-of-turn re-initialisation forgets it
    portal.CleatAoeList();
    Enter(0, portal);
    Enter(4, portal);  // the other side's hero is never listed
    // Only hero 0 is left: hero 1 was cleared with the earlier turn and hero 4 belongs to side 2.
    ASSERT_EQ(portal.heroesInAOE.size(), 1u);
    FellTopTower();
    Frames(114);  // 1.9 s
    EXPECT_FALSE(portal.GetIsBuffing());
    EXPECT_FALSE(Has(0, ALT::ALT_PORTAL_LIFE_STEAL));
    EXPECT_TRUE(sync().isSamplerActive);  // the move waits for the buff
    // 114 + 12 = 126 frames, or 2.1 s, so the two checks stand 0.1 s either side of the 2 s delay.
    Frames(12);
    EXPECT_TRUE(portal.GetIsBuffing());
    EXPECT_TRUE(Has(0, ALT::ALT_PORTAL_LIFE_STEAL));
    EXPECT_EQ(hero(0).currentNonCumulableAlteration->roundCounter, 2);
    EXPECT_FLOAT_EQ(hero(0).heroAlterationMgr.GetCaractAlterationsValue("life_steal"),
                    portal.PortalBuffValue());
    EXPECT_FALSE(Has(1, ALT::ALT_PORTAL_LIFE_STEAL));
    // A hero entering while it buffs is buffed at once; one that leaves and comes back too.
    Leave(1, portal);
    Enter(1, portal);
    EXPECT_TRUE(Has(1, ALT::ALT_PORTAL_LIFE_STEAL));
    // One record for hero 0 when the buff landed and one for hero 1 on his return; his first entry
    // came before the portal was buffing and left none.
    EXPECT_EQ(CountKind(FinishMove(), CollisionType::TOWERBUFF_HERO), 2);
}

TEST_F(PortalBuffTest, TheBottomPortalsRegenerationReplacesTheTopPortalsLifeSteal) {
    StartArena();
    FellTopTower();
    sync().Start_Sampler("test fall");
    tower("Tower_P2_Bottom").SetHP(0);
    // 130 frames are about 2.17 s, enough for both buffs to land. Hero 2 is in neither area yet,
    // so what he gets below comes from entering.
    Frames(130);
    TowerScript& bottom = tower("Portal_P1");
    ASSERT_TRUE(bottom.GetIsBuffing());
    Enter(2, tower("Portal_P1_Top"));
    // Without this check the later absence of life steal could just mean he never had it.
    ASSERT_TRUE(Has(2, ALT::ALT_PORTAL_LIFE_STEAL));
    Enter(2, bottom);
    EXPECT_FALSE(Has(2, ALT::ALT_PORTAL_LIFE_STEAL));
    EXPECT_TRUE(Has(2, ALT::ALT_PORTAL_REGEN));
    // The regeneration is read from the hero's own ratio field, where life steal was read as a
    // characteristic alteration.
    EXPECT_FLOAT_EQ(hero(2).jungleRegen_HealRatio, bottom.PortalBuffValue());
}

TEST_F(PortalBuffTest, TheBuffEfficiencyPowerAddsItsRatio) {
    StartArena();
    BuffPowers powers;
    ArenaPowers::Install(&powers);
    TowerScript& top = tower("Portal_P1_Top");
    TowerScript& bottom = tower("Portal_P1");
    // Both base values are taken while the fake still answers empty, so they hold no extra ratio.
    const float lifeSteal = top.PortalBuffValue();
    const float regen = bottom.PortalBuffValue();
    powers.efficiency = ArenaPowers::BuffEfficiency{};
    powers.efficiency->portal_LifeStealExtraRatio = 0.5f;
    powers.efficiency->portal_RegenExtraRatio = 1.0f;
    // The extra ratio is added to one: 0.5 gives 1.5 times the base, and 1.0 gives twice.
    // Different ratios show that each portal reads its own field.
    EXPECT_FLOAT_EQ(top.PortalBuffValue(), lifeSteal * 1.5f);
    EXPECT_FLOAT_EQ(bottom.PortalBuffValue(), regen * 2.0f);
    EXPECT_FLOAT_EQ(lifeSteal, Jungle::CalculateBuffValue(0.1f, 0.3f));
}

TEST_F(PortalBuffTest, NoBuffUnderTheOctopusNorFromAPortalFallenBeforeTheIconLands) {
    StartArena();
    TowerScript& portal = tower("Portal_P1_Top");
    Enter(0, portal);
    Enter(3, portal);
    // Heroes 0 and 3 are both listed in the same area, so this alteration is the only difference
    // between the one buffed and the one refused.
    hero(3).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, -1);
    FellTopTower();
    Frames(130);
    EXPECT_TRUE(Has(0, ALT::ALT_PORTAL_LIFE_STEAL));
    EXPECT_FALSE(Has(3, ALT::ALT_PORTAL_LIFE_STEAL));

    TowerScript& bottom = tower("Portal_P1");
    Enter(1, bottom);
    sync().Start_Sampler("test fall");
    tower("Tower_P2_Bottom").SetHP(0);
    Frames(30);
    // The portal falls 0.5 s into the 2 s delay. Hero 1 is already listed, so an empty list cannot
    // explain why he gets no regeneration.
    bottom.SetHP(0);
    Frames(130);
    EXPECT_FALSE(bottom.GetIsBuffing());
    EXPECT_FALSE(Has(1, ALT::ALT_PORTAL_REGEN));
}

// A portal that falls at once (no shot of its own under way) while its buff travels is
// deactivated, which stops the travel: nothing of it may still hold the move open.
TEST_F(PortalBuffTest, APortalFallenWhileItsBuffTravelsHoldsNoMoveOpen) {
    StartArena();
    TowerScript& bottom = tower("Portal_P1");
    sync().Start_Sampler("test fall");
    tower("Tower_P2_Bottom").SetHP(0);
    Frames(30);
    // Proves the travel had begun; otherwise the later check that no attack is in progress would
    // pass without testing anything.
    ASSERT_TRUE(bottom.AttackInProgress());  // the buff on its way
    bottom.SetHP(0);
    Frames(130);
    EXPECT_FALSE(bottom.gameObject()->activeSelf());
    EXPECT_FALSE(bottom.AttackInProgress());
    // npos means the phrase is absent from the reasons for being busy; the whole text is printed
    // if the check fails.
    EXPECT_EQ(control().DescribeBusy().find("fallen tower firing"), std::string::npos)
        << control().DescribeBusy();
}

TEST_F(PortalBuffTest, TheOtherClientGivesTheRecordedHeroTheSameAlteration) {
    StartArena();
    Enter(0, tower("Portal_P1_Top"));
    FellTopTower();
    const std::vector<Record> records = FinishMove();
    ASSERT_EQ(CountKind(records, CollisionType::TOWERBUFF_HERO), 1);

    // Rebuilds the fixture within one test, so hero 0 starts without the alteration. The records
    // were copied into a local vector and outlive the first arena.
    TearDown();
    SetUp();
    StartArena(PLAYER_ID::PLAYER_2);
    // No tower is felled in this arena, so the alteration can only come from the record played
    // back.
    Replay(records);
    EXPECT_TRUE(Has(0, ALT::ALT_PORTAL_LIFE_STEAL));
    EXPECT_EQ(hero(0).currentNonCumulableAlteration->roundCounter, 2);
}

TEST_F(PortalBuffTest, TheCatalyserAreaReportsAlliesOnly) {
    StartArena();
    struct Counting : matchtest::FakePowers {
        int entered = 0;
        int left = 0;
        void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript&, TowerScript&) override {
            ++entered;
        }
        void OnHeroAllyExitTowerCatalyseurCollider(HeroScript&, TowerScript&) override { ++left; }
    } powers;
    ArenaPowers::Install(&powers);
    auto& catalyser = *tower("Tower_P1_Bottom")
                           .transform()
                           ->Find("CatalyserArea")
                           ->gameObject()
                           ->GetComponent<Tower_CatalyseurCollider>();
    // Hero 0 is on the tower's side and hero 4 is not, so two entries and one exit leave both
    // counters at one.
    catalyser.OnTriggerEnter2D(hero(0).GetComponent<engine::CircleCollider2D>());
    catalyser.OnTriggerEnter2D(hero(4).GetComponent<engine::CircleCollider2D>());
    catalyser.OnTriggerExit2D(hero(0).GetComponent<engine::CircleCollider2D>());
    EXPECT_EQ(powers.entered, 1);
    EXPECT_EQ(powers.left, 1);
    // The simulated entry takes the hero rather than a collider and must reach the powers as a
    // real one does, raising the count from 1 to 2.
    catalyser.SimulateTriggerEnter2D(hero(4));
    EXPECT_EQ(powers.entered, 2);
}

TEST_F(PortalBuffTest, TheTravellingPictureGrowsThenShrinksBack) {
    // The size goes from 120 to 240 in the first half of the 0.5 s and back in the second. At
    // 0.125 s growth is half done: 120 + 0.5 * 120 = 180.
    const struct {
        float t;
        float size;
    } cases[] = {
        {0.0f, 120.0f}, {0.125f, 180.0f}, {0.25f, 240.0f}, {0.375f, 180.0f}, {0.5f, 120.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(PortalBuffAnim::SizeAt(c.t, 0.5f), c.size);
    }
}

}  // namespace
