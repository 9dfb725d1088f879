// The map objects of the shipped match scene: each kind stands there, linked as its rules
// need; a slide ring holds its rock from its rider; a grove's rock takes its bush with it; the
// towers' and portals' hit pips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "engine/Object.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/arena/Bush.h"
#include "match/arena/JungleArena.h"
#include "match/arena/RedirectingCollider.h"
#include "match/arena/SpeedZones.h"
#include "match/arena/TowerScript.h"
#include "match/control/SpwanScript.h"
#include "match/spells/map_objects/SpellTerraforming.h"
#include "match/tutorial/TutorialGame.h"

namespace {

// Adds two lookups to the jungle fixture: all components of a type, and the sprite renderer of one
// hit pip.
class ArenaMapObjectsTest : public matchtest::JungleFixture {
protected:
    template <typename T>
    static std::vector<T*> All() {
        return engine::Object::FindObjectsOfType<T>(true);
    }
    // The path is relative to the tower. A path without a child gives null, so a caller that
    // dereferences the result relies on that child being in the scene.
    static engine::SpriteRenderer* Pip(TowerScript& t, const std::string& path) {
        engine::Transform* pip = t.transform()->Find(path);
        return pip != nullptr ? pip->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
};

TEST_F(ArenaMapObjectsTest, EveryKindOfMapObjectStandsInTheArenaLinkedAsItsRulesNeed) {
    StartArena();
    // Terraforming spots: each raises the first state of the stack it stands in, a rock down.
    const auto spots = SpellTerraforming_Obstacle::All();
    // The count is asserted before the loop, since a loop over an empty list would pass without
    // checking anything.
    ASSERT_EQ(spots.size(), 2u);
    for (const SpellTerraforming_Obstacle* spot : spots) {
        SCOPED_TRACE(spot->gameObject()->name());
        EXPECT_TRUE(spot->gameObject()->CompareTag("OBSTACLE_TERRAFORMING"));
        ASSERT_TRUE(spot->goObstacleToSpawn);
        const auto* rock = spot->goObstacleToSpawn->GetComponent<CollidableObstacle>();
        ASSERT_NE(rock, nullptr);
        // A rock that is down is both inactive and at 0 HP; the spot has to find it in that state
        // to have something to raise.
        EXPECT_FALSE(rock->gameObject()->activeSelf());
        EXPECT_EQ(rock->GetHP(), 0);
        // The link is checked from both ends: the spot names the rock, and the rock's parent stack
        // names the spot. Sibling index 0 makes the rock the stack's first state.
        const auto* stack =
            rock->transform()->parent()->gameObject()->GetComponent<ObstaclesParent>();
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->goParentOfTerraformingTrigger.get(), spot->gameObject());
        EXPECT_EQ(rock->transform()->GetSiblingIndex(), 0);
    }
    // Bare grow spots beside the two grown ones.
    int32_t bare = 0;
    for (const SpellGrowForest_Trigger* spot : SpellGrowForest_Trigger::All()) {
        // Grown spots are skipped; a bare one still needs its own collider.
        if (!spot->HasGrown()) {
            ++bare;
            EXPECT_NE(spot->gameObject()->GetComponent<engine::Collider2D>(), nullptr);
        }
    }
    EXPECT_EQ(bare, 2);
    // The corner camps' spawn points, closed until an outpost opens them.
    int32_t linked = 0;
    for (Jungle* c : Jungle::GetAllJungles()) {
        // A camp without a linked point is legal and skipped, which is why the total of four is
        // checked after the loop.
        if (!c->spawnPointLinked) {
            continue;
        }
        ++linked;
        SCOPED_TRACE(c->gameObject()->name());
        const SpwanScript* point = c->spawnPointLinked->GetComponent<SpwanScript>();
        ASSERT_NE(point, nullptr);
        // The point refers back to the camp that links it, so re-linking one end alone breaks this
        // pair.
        EXPECT_EQ(point->jungle.get(), c->gameObject());
        EXPECT_FALSE(point->isBaseSpawner);
        EXPECT_FALSE(c->spawnPointLinked->activeSelf());
    }
    EXPECT_EQ(linked, 4);
    // Slider lanes: an entry opening its lane.
    const auto entries = All<Slider_Exter>();
    ASSERT_EQ(entries.size(), 2u);
    for (const Slider_Exter* entry : entries) {
        ASSERT_TRUE(entry->linkedSliderInter);
        EXPECT_FALSE(entry->linkedSliderInter->gameObject()->activeSelf());
        EXPECT_GT(entry->speedMultiplier, 1.0f);
    }
    // Funnels (two sides and a repositioning point).
    int32_t funnels = 0;
    for (const GenericRedirectingCollider* zone : All<GenericRedirectingCollider>()) {
        if (zone->useFunel) {
            ++funnels;
            EXPECT_TRUE(zone->Funel1 && zone->Funel2 && zone->RepositioningPoint);
        }
    }
    EXPECT_EQ(funnels, 2);
    // Four-edged redirectors.
    const auto redirectors = All<RedirectingCollider>();
    ASSERT_EQ(redirectors.size(), 2u);
    for (const RedirectingCollider* r : redirectors) {
        EXPECT_EQ(r->edges.size(), 4u);
    }
    // The groves: rocks that carry a bush.
    int32_t groves = 0;
    // List entries may be empty, hence the test of o before its bush. The bush hangs two levels
    // below the rock, with one transform in between.
    for (const auto& o : ObstaclesContainer::Instance()->obstacles_List) {
        if (o && o->bushChild) {
            ++groves;
            EXPECT_EQ(o->bushChild->transform()->parent()->parent(), o->transform());
        }
    }
    EXPECT_EQ(groves, 2);
    // The tutorial's lane-B groups switch those groves.
    TutorialGame* hub = engine::Object::FindObjectOfType<TutorialGame>(true);
    ASSERT_NE(hub, nullptr);
    for (const auto* group : {hub->obstacleBB1_0.get(), hub->obstacleRB1_0.get()}) {
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->links.size(), 1u);
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // the name starts with the prefix.
        EXPECT_EQ(group->links[0]->name().rfind("Stack_Grove_", 0), 0u);
    }
}

TEST_F(ArenaMapObjectsTest, ASliderZoneOnARockHoldsItFromItsRiderForHalfASecond) {
    StartArena();
    // A slider zone on a grove's rock.
    CollidableObstacle& rock = obstacle("Obstacle_Grove_South");
    engine::GameObject* zone = engine::GameObject::Create("SlideRing");
    zone->transform()->SetParent(rock.transform(), false);
    auto* ring = zone->AddComponent<GenericRedirectingCollider>();
    ring->useScaleFeedback = false;
    ring->heroRotationSpikesRate = 4.0f;
    // The redirection is called directly, without moving the hero through the zone by physics; it
    // makes hero 0 the rock's rider.
    ASSERT_TRUE(ring->RedirectHero(hero(0)));
    EXPECT_EQ(rock.heroTakingSlider.get(), &hero(0));
    // The rock's HP goes 3, 3, 2, 1: the rider's hit is ignored, hero 1's counts, and hero 0's
    // counts again once the hold has ended.
    Hit(0, rock);
    EXPECT_EQ(rock.GetHP(), 3);  // the rider does not damage it
    Hit(1, rock);
    EXPECT_EQ(rock.GetHP(), 2);
    // At 60 frames a second, 32 frames are about 0.53 s, just past the half second of the hold.
    Frames(32);
    EXPECT_EQ(rock.heroTakingSlider.get(), nullptr);
    Hit(0, rock);
    EXPECT_EQ(rock.GetHP(), 1);
}

TEST_F(ArenaMapObjectsTest, AFallenGroveRockTakesItsBushWithIt) {
    StartArena();
    CollidableObstacle& rock = obstacle("Obstacle_Grove_North");
    CollidableObstacle& rubble = obstacle("Obstacle_Grove_North_Rubble");
    ASSERT_TRUE(rock.bushChild);
    Bush& bush = *rock.bushChild;
    EXPECT_TRUE(bush.gameObject()->activeInHierarchy());
    // Three hits use up the rock's 3 HP. They come from hero 4, who is not riding anything here.
    for (int i = 0; i < 3; ++i) {
        Hit(4, rock);
    }
    EXPECT_TRUE(rock.safe_IsDestroyed);
    // 190 frames are about 3.2 s, which leaves a margin after the two seconds of rumble and fade.
    Frames(190);  // 1 s of rumble, 1 s of fade
    EXPECT_FALSE(rock.gameObject()->activeSelf());
    EXPECT_FALSE(bush.gameObject()->activeSelf());
    // The rubble is a separate object that must outlast the rock, while the bush goes with the
    // rock.
    EXPECT_TRUE(rubble.gameObject()->activeSelf());
    EXPECT_TRUE(bush.heroList.empty());
}

TEST_F(ArenaMapObjectsTest, TheHitPipsOfATowerAndAPortalGoOffHitByHit) {
    StartArena();
    const Prefabs_Container& pools = *Prefabs_Container::Instance();
    // Without this check, a missing sprite on both sides would make the comparisons below succeed
    // as null equal to null.
    ASSERT_TRUE(pools.sprite_PortalHP_off && pools.sprite_PortalHP_danger &&
                pools.sprite_PortalHP_damaged);
    TowerScript& t = tower("Tower_P2_Bottom");
    ASSERT_NE(Pip(t, "Img_HP_3"), nullptr);
    // The hit count is set by hand and the end of the damage effect called directly, so no hero
    // has to strike. With one hit of three, pip 1 is off and pips 2 and 3 show damage.
    t.NumberHit = 1;
    t.StopDamageEffect_Tower();
    EXPECT_EQ(Pip(t, "Img_HP_1")->sprite, pools.sprite_PortalHP_off);
    EXPECT_TRUE(t.transform()->Find("Img_HP_1/HP_Loss")->gameObject()->activeSelf());
    EXPECT_EQ(Pip(t, "Img_HP_2")->sprite, pools.sprite_PortalHP_damaged);
    EXPECT_EQ(Pip(t, "Img_HP_3")->sprite, pools.sprite_PortalHP_damaged);
    ASSERT_TRUE(t.ImpactLight);
    EXPECT_TRUE(t.ImpactLight->activeSelf());
    EXPECT_EQ(t.ImpactLight->GetComponent<engine::Light2D>()->color, t.ImpactColor2);
    // With two hits, one pip is left and it turns from damaged to danger; the impact light moves
    // from ImpactColor2 to ImpactColor3.
    t.NumberHit = 2;
    t.StopDamageEffect_Tower();
    EXPECT_EQ(Pip(t, "Img_HP_2")->sprite, pools.sprite_PortalHP_off);
    EXPECT_EQ(Pip(t, "Img_HP_3")->sprite, pools.sprite_PortalHP_danger);
    EXPECT_EQ(t.ImpactLight->GetComponent<engine::Light2D>()->color, t.ImpactColor3);
    // 62 frames are just over one second, after which the impact light is off again.
    Frames(62);
    EXPECT_FALSE(t.ImpactLight->activeSelf());

    // A portal has two pips.
    TowerScript& portal = tower("Portal_P2");
    // The third pip exists under the portal too but is switched off, so pips must be checked for
    // being active and not just for being there.
    EXPECT_FALSE(portal.transform()->Find("Img_HP_3")->gameObject()->activeSelf());
    // One hit on a portal already leaves its last pip, so pip 2 goes straight to danger, where a
    // tower's pip 2 would show damaged.
    portal.NumberHit = 1;
    portal.StopDamageEffect();
    EXPECT_EQ(Pip(portal, "Img_HP_1")->sprite, pools.sprite_PortalHP_off);
    EXPECT_EQ(Pip(portal, "Img_HP_2")->sprite, pools.sprite_PortalHP_danger);
    // 125 frames are just over two seconds, by which time the loss effect on the pip has ended.
    Frames(125);
    EXPECT_FALSE(portal.transform()->Find("Img_HP_1/HP_Loss")->gameObject()->activeSelf());
}

}  // namespace
