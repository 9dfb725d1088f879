// What a tower or portal shows and the tutorial's switches: activation and deactivation, the
// shield blink, the spawn fade, the target marker.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureArena.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"

namespace {

class TowerPresentationTest : public matchtest::StructureFixture {};

// A tower out of play leaves the registry, but a portal stays in it and is dropped from its core's
// list instead. Code that walks the registry can therefore meet inactive portals.
TEST_F(TowerPresentationTest, ATowerLeavesAndReentersTheRegistryAPortalItsCoresList) {
    StartArena();
    TowerScript& t = tower("Tower_P1_Top");
    TowerScript& p = tower("Portal_P1");
    CoreScript& own = core(PLAYER_ID::PLAYER_1);
    t.Deactivate(false);
    EXPECT_FALSE(InRegistry(t));
    EXPECT_FALSE(t.gameObject()->activeSelf());
    t.Activate(true);
    EXPECT_TRUE(InRegistry(t));
    EXPECT_TRUE(t.gameObject()->activeSelf());

    p.Deactivate(false);
    EXPECT_TRUE(InRegistry(p));
    EXPECT_FALSE(HasPortal(own, p));
    p.Activate(false);
    EXPECT_TRUE(InRegistry(p));
    EXPECT_TRUE(HasPortal(own, p));
    // Activating a portal that is already active must not list it twice: the core keeps its 2
    // portals.
    p.Activate(false);
    EXPECT_EQ(own.listPortals.size(), 2u);
}

TEST_F(TowerPresentationTest, ADeactivationWithoutParticlesKeepsTheLinkAndShield) {
    StartArena();
    TowerScript& t = tower("Tower_P1_Top");
    engine::GameObject* link = engine::GameObject::Create("Link");
    engine::GameObject* shield = engine::GameObject::Create("Shield");
    t.imgLinksTower = link;
    t.goShieldLinked = shield;
    t.Deactivate(false);
    // Longer than the 6.5 s after which a deactivation with particles hides both objects.
    Advance(7.0);
    EXPECT_TRUE(link->activeSelf());
    EXPECT_TRUE(shield->activeSelf());

    t.Activate(true);
    t.Deactivate(true);
    Advance(1.4);
    EXPECT_TRUE(link->activeSelf());
    // 1.4 + 5.2 = 6.6 s, just past the 6.5 s of the burst and the wait.
    Advance(5.2);  // 1.5 s of burst, then 5 s
    EXPECT_FALSE(link->activeSelf());
    EXPECT_FALSE(shield->activeSelf());
}

TEST_F(TowerPresentationTest, AFallBlinksTheShieldAwayForThreeSeconds) {
    StartArena();
    TowerScript& t = tower("Tower_P2_Top");
    engine::GameObject* shieldObject = engine::GameObject::Create("Shield");
    // The reference turns false once the object is destroyed, so the checks tell a destroyed
    // shield from one merely hidden by a blink.
    engine::Ref<engine::GameObject> shield(shieldObject);
    t.goShieldLinked = shieldObject;
    t.SetHP(0);
    Advance(2.9);
    EXPECT_TRUE(shield);
    Advance(0.2);
    EXPECT_FALSE(shield);

    // Started on a structure already out of the arena, the blink does nothing.
    engine::GameObject* other = engine::GameObject::Create("Shield2");
    engine::Ref<engine::GameObject> kept(other);
    // Run on the player control, since the tower itself is out of the arena by now.
    control().StartCoroutine(
        TowerScript::BlinkPortalShield(engine::Ref<TowerScript>(&t), kept, true));
    Advance(3.5);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(other->activeSelf());
}

TEST_F(TowerPresentationTest, TheSpawnFadeReachesFullOpacityAfterThreeQuartersOfASecond) {
    StartArena();
    TowerScript& t = tower("Tower_P1_Bottom");
    auto* picture = t.transform()->Find("Image")->gameObject()->AddComponent<engine::Image>();
    t.Spawn();
    EXPECT_EQ(picture->color.a, 0.0f);
    // 0.4 s of 0.75 s is an opacity of about 0.53, inside the bounds below. The second step
    // reaches 0.8 s, past the end, where the value must be exactly 1 and the timer back at -1.
    Advance(0.4);
    EXPECT_GT(picture->color.a, 0.4f);
    EXPECT_LT(picture->color.a, 0.7f);
    Advance(0.4);
    EXPECT_EQ(picture->color.a, 1.0f);
    EXPECT_EQ(t.timerSpawn, -1.0f);
}

TEST_F(TowerPresentationTest, TheTargetMarkerIsHiddenAtEachTurnStart) {
    StartArena();
    TowerScript& t = tower("Tower_P1_Bottom");
    engine::GameObject* marker = t.transform()->Find("Target")->gameObject();
    // Shown first, or the check would pass without OnBeginTurn doing anything.
    marker->SetActive(true);
    t.OnBeginTurn();
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
