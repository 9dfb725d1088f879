// Obstacles: three hits with their vials, the stack's switch to its next state, hits during
// the switch, the drill, the octopus's arrival, riders of a redirector, and the shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include "engine/physics/BoxCollider2D.h"
#include "match/arena/JungleArena.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"

namespace {

// Tests strike through Hit, which names the hero and the obstacle, and let time pass with Frames,
// at 60 frames a second.
class ObstacleTest : public matchtest::JungleFixture {
protected:
    // The switch: 1 s of rumble, then 1 s of fade each way.
    void SwitchEnds() { Frames(190); }
    // Gold that one hit by a hero of the local side brings.
    static constexpr int32_t kVials = 2;
};

// Follows one stack from the first hit to its next state. Hits 1 to 3 pay and change the picture;
// hits 4 and 5 arrive during the switch.
TEST_F(ObstacleTest, ThreeHitsDestroyAnObstacleWithVialsForEachLocalHitAndSwitchItsStackOnce) {
    StartArena();
    CollidableObstacle& west = obstacle("Obstacle_West");
    CollidableObstacle& rubble = obstacle("Obstacle_West_Rubble");
    ASSERT_FALSE(rubble.gameObject()->activeSelf());
    auto* picture = west.transform()->Find("Image")->gameObject()->AddComponent<engine::Image>();
    west.imgObstacle = engine::Ref<engine::Image>(picture);
    for (int i = 0; i < 3; ++i) {
        // Three separate sprites, so comparing pointers shows which one is displayed.
        west.array_imagesObstacle.push_back(std::make_shared<engine::Sprite>());
    }
    const int32_t gold = Gold();
    // The life expected after each hit; 3 - hp is the number of hits taken. The picture index goes
    // 1, 2, 2, because the third hit is capped at the last sprite.
    for (int32_t hp : {2, 1, 0}) {
        Hit(0, west);
        EXPECT_EQ(west.GetHP(), hp);
        EXPECT_EQ(Gold(), gold + kVials * (3 - hp));
        // The damage picture of the hits taken; the last keeps the picture of two.
        EXPECT_EQ(picture->sprite,
                  west.array_imagesObstacle[static_cast<size_t>(std::min(3 - hp, 2))]);
    }
    EXPECT_TRUE(west.safe_IsDestroyed);
    // The next state is marked as spawning as soon as the third hit lands, while its object is
    // still inactive.
    EXPECT_TRUE(rubble.isSpawning);
    Frames(60);
    EXPECT_TRUE(west.gameObject()->activeSelf());  // rumbling
    EXPECT_FALSE(rubble.gameObject()->activeSelf());
    // Hits during the switch lower the life further but switch nothing more.
    Hit(1, west);
    Hit(1, west);
    // Life is not held at zero: two more hits take it from 0 to -2.
    EXPECT_EQ(west.GetHP(), -2);
    // Hero 1 is on the local side too, but hits after the destruction bring no vials.
    EXPECT_EQ(Gold(), gold + kVials * 3);
    SwitchEnds();
    EXPECT_FALSE(west.gameObject()->activeSelf());
    EXPECT_TRUE(rubble.gameObject()->activeSelf());
    EXPECT_FALSE(rubble.isSpawning);
    EXPECT_EQ(rubble.GetHP(), 3);
    // All five hits are recorded, including the two that paid nothing.
    EXPECT_EQ(CountKind(FinishMove(), CollisionType::HERO_OBSTACLE), 5);
}

// Covers two separate conditions: the side of the hero decides the vials, and an open recorded
// move decides whether a hit counts at all.
TEST_F(ObstacleTest, AnOpponentsHitSpillsNoVialAndAHitOutsideARecordedMoveDoesNothing) {
    StartArena();
    CollidableObstacle& east = obstacle("Obstacle_East");
    const int32_t gold = Gold();
    Hit(5, east);
    EXPECT_EQ(east.GetHP(), 2);
    EXPECT_EQ(Gold(), gold);
    ASSERT_EQ(CountKind(FinishMove(), CollisionType::HERO_OBSTACLE), 1);
    // Makes sure that closing the move stopped the recording, since the rest of the test depends
    // on it.
    ASSERT_FALSE(sync().isSamplerActive);
    const core::Vector3 p = east.transform()->position();
    // Hero 0 is local and would be paid for a counted hit, so unchanged life and gold show that
    // the hit was ignored.
    east.OnHitByHero(&hero(0), {p.x, p.y});
    EXPECT_EQ(east.GetHP(), 2);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(ObstacleTest, TheLastStateVanishesAndLeavesTheStackEmpty) {
    StartArena();
    CollidableObstacle& south = obstacle("Obstacle_SouthCentre");
    for (int i = 0; i < 3; ++i) {
        Hit(0, south);
    }
    // The third hit only starts the switch; the obstacle stays visible until it has run.
    EXPECT_TRUE(south.gameObject()->activeSelf());
    // The switch takes 3 s, or 180 frames: rumble, fade out, fade in. The 190 frames of SwitchEnds
    // leave ten to spare.
    SwitchEnds();
    EXPECT_FALSE(south.gameObject()->activeSelf());
    const engine::Transform* stackObject = stack(south).transform();
    for (int32_t i = 0; i < stackObject->childCount(); ++i) {
        EXPECT_FALSE(stackObject->GetChild(i)->gameObject()->activeSelf());
    }
}

// Starts from a damaged obstacle, so the drill has two hits left to apply and not the full three.
TEST_F(ObstacleTest, ADrillAppliesTheHitsLeftAndSwitchesOnce) {
    StartArena();
    CollidableObstacle& west = obstacle("Obstacle_West");
    Hit(0, west);
    ASSERT_EQ(west.GetHP(), 2);
    const core::Vector3 p = west.transform()->position();
    west.Drill(&hero(0), {p.x, p.y});
    EXPECT_EQ(west.GetHP(), 0);
    EXPECT_TRUE(west.safe_IsDestroyed);
    // The collider is off straight after the drill, before any frame has run.
    EXPECT_FALSE(west.GetComponent<engine::CircleCollider2D>()->enabled());
    EXPECT_TRUE(obstacle("Obstacle_West_Rubble").isSpawning);
    // A reset brings it back whole.
    west.ResetHP();
    EXPECT_EQ(west.GetHP(), 3);
    EXPECT_FALSE(west.safe_IsDestroyed);
    EXPECT_TRUE(west.GetComponent<engine::CircleCollider2D>()->enabled());
}

TEST_F(ObstacleTest, TheOctopusArrivalHitsEveryStandingObstacleOnceAfterItsDelay) {
    StartArena();
    ObstaclesContainer* container = ObstaclesContainer::Instance();
    ASSERT_NE(container, nullptr);
    // The list also holds the hidden next states and the unraised rocks, which is why it is longer
    // than the six obstacles checked as hit.
    ASSERT_EQ(container->obstacles_List.size(), 12u);
    container->HitByOctopusArrival(1.7f);
    Frames(96);  // 1.6 s
    EXPECT_EQ(obstacle("Obstacle_East").GetHP(), 3);
    // 96 + 12 frames make 1.8 s, so the two checks lie on either side of the 1.7 s delay.
    Frames(12);
    for (const char* name :
         {"Obstacle_West", "Obstacle_East", "Obstacle_SouthCentre", "Obstacle_NorthCentre",
          "Obstacle_Grove_South", "Obstacle_Grove_North"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(obstacle(name).GetHP(), 2);
    }
    // The hidden next states and the rocks not yet raised from their spots are not standing.
    EXPECT_EQ(obstacle("Obstacle_West_Rubble").GetHP(), 3);
    EXPECT_EQ(obstacle("Obstacle_Terraform_South").GetHP(), 0);
}

// Uses one obstacle throughout: the rider's hit is ignored, another hero's counts, and the rider's
// counts once the obstacle is spawning. Life goes 3, 2, 1.
TEST_F(ObstacleTest, ARiderOfARedirectorOnTheObstacleDamagesItOnlyWhileItSpawns) {
    StartArena();
    CollidableObstacle& north = obstacle("Obstacle_NorthCentre");
    north.heroTakingSlider = engine::Ref<HeroScript>(&hero(0));
    Hit(0, north);
    EXPECT_EQ(north.GetHP(), 3);
    Hit(1, north);
    EXPECT_EQ(north.GetHP(), 2);
    north.isSpawning = true;
    Hit(0, north);
    EXPECT_EQ(north.GetHP(), 1);
}

// A cycle lasts 0.1 s: left to -5, back, right to 5, back, at 0.025 s each. The table has the ends
// and the middle of each quarter.
TEST_F(ObstacleTest, TheShakeMovesAQuarterOfItsCycleEachWayWithoutJumps) {
    const struct {
        float t;
        float x;
    } cases[] = {
        {0.0f, 0.0f},    {0.0125f, -2.5f}, {0.025f, -5.0f}, {0.0375f, -2.5f}, {0.05f, 0.0f},
        {0.0625f, 2.5f}, {0.075f, 5.0f},   {0.0875f, 2.5f}, {0.1f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(ObstacleShake::OffsetAt(c.t).x, c.x, 1e-3f);
        EXPECT_FLOAT_EQ(ObstacleShake::OffsetAt(c.t).y, 0.0f);
    }
    // Continuous at every change of segment.
    for (float edge : {0.025f, 0.05f, 0.075f}) {
        SCOPED_TRACE(edge);
        // The picture moves 5 units in 0.025 s, or 200 a second. Over 1e-5 s that is 0.002, well
        // inside the tolerance, while a jump between segments would exceed it.
        EXPECT_NEAR(ObstacleShake::OffsetAt(edge - 1e-5f).x, ObstacleShake::OffsetAt(edge).x,
                    1e-2f);
    }
}

TEST_F(ObstacleTest, TheRumblingStateShakesAndTheNextStandsStill) {
    StartArena();
    CollidableObstacle& west = obstacle("Obstacle_West");
    auto* shake = west.transform()->Find("Image")->gameObject()->GetComponent<ObstacleShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FALSE(shake->enabled());
    for (int i = 0; i < 3; ++i) {
        Hit(0, west);
    }
    EXPECT_TRUE(shake->enabled());
    // The offset is zero at 0, 0.05 and 0.1 s. Two frames, about 0.033 s, fall between these,
    // where it is about -3.3.
    Frames(2);
    EXPECT_NE(shake->transform()->localPosition().x, 0.0f);
    auto* next = obstacle("Obstacle_West_Rubble")
                     .transform()
                     ->Find("Image")
                     ->gameObject()
                     ->GetComponent<ObstacleShake>();
    SwitchEnds();
    EXPECT_FALSE(next->enabled());
}

// The stack of one state must ignore the spell. The stack of two is first brought past its first
// state, so that there is something to raise again.
TEST_F(ObstacleTest, TerraformingRaisesTheFirstStateOfAStackOfTwoOrMore) {
    StartArena();
    CollidableObstacle& south = obstacle("Obstacle_SouthCentre");
    stack(south).OnSpellTerraformingExecution();  // one state: nothing
    EXPECT_FALSE(south.isSpawning);

    CollidableObstacle& west = obstacle("Obstacle_West");
    for (int i = 0; i < 3; ++i) {
        Hit(0, west);
    }
    SwitchEnds();
    ASSERT_FALSE(west.gameObject()->activeSelf());
    engine::GameObject* spot = engine::GameObject::Create("TerraformingSpot");
    stack(west).goParentOfTerraformingTrigger = engine::Ref<engine::GameObject>(spot);
    // The three hits left this state at zero life and marked as destroyed; the reset restores it
    // before the spell raises it.
    west.ResetHP();
    stack(west).OnSpellTerraformingExecution();
    EXPECT_TRUE(west.isSpawning);
    SwitchEnds();
    // The spot that held the trigger is hidden by the time the raised state stands.
    EXPECT_FALSE(spot->activeSelf());
    EXPECT_TRUE(west.gameObject()->activeSelf());
    EXPECT_FALSE(west.isSpawning);
    EXPECT_EQ(west.GetHP(), 3);
}

// Calls the trigger handlers by hand with a probe collider, so no real overlap with the arrow is
// needed.
TEST_F(ObstacleTest, TheAimingArrowMakesTheObstacleBlinkUntilItLeavesOrTheObstacleFalls) {
    StartArena();
    CollidableObstacle& east = obstacle("Obstacle_East");
    auto& highlight = *east.GetComponent<ObstacleHighLight>();
    // The rock's own picture blinks.
    auto* picture = east.transform()->Find("Image")->GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    HeroArrow& arrow = *control().goHeroArrow;
    // Parented to the arrow and given its tag, so that the highlight treats the probe as part of
    // the arrow and the contact appears in the arrow's list.
    engine::GameObject* probe = engine::GameObject::Create("ArrowProbe", arrow.transform());
    probe->SetTag("HERO_ARROW");
    auto* box = probe->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);

    highlight.OnTriggerEnter2D(box);
    EXPECT_TRUE(highlight.colorVariationActive);
    ASSERT_EQ(arrow.collidersInContact.size(), 1u);
    Frames(3);  // half of one way: between white and red
    // One way lasts six frames, so after three the green is near 0.5. Red stays at 1 all the way
    // from white to red.
    EXPECT_LT(picture->color.g, 0.9f);
    EXPECT_FLOAT_EQ(picture->color.r, 1.0f);
    highlight.OnTriggerExit2D(box);
    EXPECT_FALSE(highlight.colorVariationActive);
    EXPECT_EQ(picture->color, core::Color::white());
    EXPECT_TRUE(arrow.collidersInContact.empty());

    // The arrow hiding stops the blink; a destroyed obstacle blinks no more.
    highlight.OnTriggerEnter2D(box);
    // Hiding the arrow must end the blink by itself, as no exit call is made for this contact.
    arrow.ToDoBeforeDesactivation();
    EXPECT_FALSE(highlight.colorVariationActive);
    for (int i = 0; i < 3; ++i) {
        Hit(0, east);
    }
    EXPECT_TRUE(highlight.isBeingDestroyed);
    // The highlight refuses a new contact while it is marked as being destroyed; ResetHP on the
    // obstacle lifts that mark.
    highlight.OnTriggerEnter2D(box);
    EXPECT_FALSE(highlight.colorVariationActive);
    east.ResetHP();
    EXPECT_FALSE(highlight.isBeingDestroyed);
}

// The flag gives the direction: true runs from white to red, false from red to white. Halfway
// back, green has risen from 0 to 0.5.
TEST_F(ObstacleTest, TheBlinkGoesFromWhiteToRedAndBack) {
    const core::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(ObstacleHighlightBase::BlinkColor(0.0f, true), core::Color::white());
    EXPECT_EQ(ObstacleHighlightBase::BlinkColor(1.0f, true), red);
    EXPECT_EQ(ObstacleHighlightBase::BlinkColor(0.0f, false), red);
    EXPECT_FLOAT_EQ(ObstacleHighlightBase::BlinkColor(0.5f, false).g, 0.5f);
}

TEST_F(ObstacleTest, AnObstacleGroupSwitchesItsColliderAndLinksTogether) {
    StartArena();
    engine::GameObject* groupObject = engine::GameObject::Create("Group");
    auto* group = groupObject->AddComponent<ObstacleGroup>();
    auto* wall = groupObject->AddComponent<engine::BoxCollider2D>();
    group->collider = engine::Ref<engine::Collider2D>(wall);
    // The second link is an empty reference, so both switches have to cope with a gap in the list.
    group->links = {engine::Ref<engine::GameObject>(obstacle("Obstacle_East").gameObject()),
                    engine::Ref<engine::GameObject>()};
    group->Disable();
    EXPECT_FALSE(wall->enabled());
    EXPECT_FALSE(obstacle("Obstacle_East").gameObject()->activeSelf());
    // Disable turns off the wall and the linked object but leaves the group component itself
    // enabled.
    EXPECT_TRUE(group->enabled());
    group->Enable();
    EXPECT_TRUE(wall->enabled());
    EXPECT_TRUE(obstacle("Obstacle_East").gameObject()->activeSelf());
}

}  // namespace
