// The drill: a hit on a slide part drills the obstacle it belongs to; the owner stops, pays its
// life cost, and rolls on with its speed (or stands, dead); one drill per move; the other
// clients drill the same obstacle and take the same life from the records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/session/MatchLayers.h"
#include "match/spells/map_objects/SpellDrill.h"
#include "match/support/MapObjectArena.h"

namespace {

using M = HeroSpellsManager;
using Constraints = engine::RigidbodyConstraints2D;

class SpellDrillTest : public matchtest::MapObjectFixture {
protected:
    // The spell reads its defines when it is built.
    void SetUp() override {
        MapObjectFixture::SetUp();
        Define("SPELL_DRILL_OWNER_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "2.7");
        Define("SPELL_DRILL_OWNER_DAMAGE_PERCENT", GDDefines::DEFINE_TYPE_FLOAT, "0.15");
    }
    // 0.15 x the base life + 2.7, cut toward zero (152 for a base life of 1000).
    int32_t Cost() const {
        return static_cast<int32_t>(0.15f * static_cast<float>(hero(0).get_baseHP()) + 2.7f);
    }
    SpellDrill& Spell() const { return SpellOf<SpellDrill>(0, M::SPELL_DRILL); }

    // A slide part on the obstacle, as a redirector puts one there.
    static engine::GameObject& AddSlider(CollidableObstacle& obstacle) {
        engine::GameObject* slide = engine::GameObject::Create("Slide");
        slide->SetTag("OBSTACLE");
        slide->transform()->SetParent(obstacle.transform(), false);
        slide->AddComponent<engine::CircleCollider2D>()->SetRadius(30.0f);
        slide->AddComponent<SliderObstacle>();
        return *slide;
    }
    // The owner, launched at `velocity`, meets the object: the ring first, then the impact.
    void Impact(engine::GameObject& object, core::Vector2 velocity, bool startsMove = true) {
        if (startsMove) {
            Launched(0);
            hero(0).GetSpellMgr()->OnMove();
        }
        hero(0).RigidbodyHero()->SetVelocity(velocity);
        auto* collider = object.GetComponent<engine::Collider2D>();
        Spell().OnDetectorContact(collider);
        engine::Collision2D collision;
        engine::ContactPoint2D contact;
        const core::Vector3 at = object.transform()->position();
        contact.point = {at.x - 10.0f, at.y};
        collision.Set(collider, hero(0).GetComponent<engine::Collider2D>(), nullptr,
                      hero(0).RigidbodyHero(), &object, velocity * -1.0f, {contact});
        hero(0).GetSpellMgr()->OnCollide(collision, false);
    }
};

TEST_F(SpellDrillTest, HittingASlidePartDrillsItsObstacleAndTheOwnerRollsOn) {
    SetSpells(0, M::SPELL_DRILL, -1);
    StartDecider();
    CollidableObstacle& obstacle = Obstacle("Obstacle_NorthCentre");
    engine::GameObject& slide = AddSlider(obstacle);
    Frames(1);
    const int32_t life = hero(0).HP();
    Impact(slide, {400.0f, 0.0f});
    engine::Rigidbody2D& body = *hero(0).RigidbodyHero();
    // Frozen while it drills, and counted as moving.
    EXPECT_EQ(body.constraints(), Constraints::FreezeAll);
    EXPECT_TRUE(hero(0).ForceIsMovingTrue);
    EXPECT_EQ(hero(0).HP(), life - Cost());
    EXPECT_EQ(Spell().OwnerDamage(), Cost());
    EXPECT_GT(obstacle.GetHP(), 0);
    Advance(0.7);
    EXPECT_EQ(obstacle.GetHP(), 0);
    EXPECT_EQ(body.constraints(), Constraints::None);
    EXPECT_FALSE(hero(0).ForceIsMovingTrue);
    EXPECT_GT(body.velocity().x, 0.0f);
    EXPECT_FALSE(Spell().IsInProgress());
    EXPECT_EQ(Spell().goDetector.get(), nullptr);

    // A second obstacle in the same move is not drilled.
    CollidableObstacle& west = Obstacle("Obstacle_West");
    Impact(*west.gameObject(), {400.0f, 0.0f}, false);
    Advance(0.7);
    EXPECT_GT(west.GetHP(), 0);

    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idTarget, obstacle.index);
    ASSERT_NE(records[0].args->Find("x"), nullptr);
    EXPECT_EQ(*records[0].args->Find("x"), "140");
    EXPECT_EQ(*records[0].args->Find("y"), "80");

    StartWatcher();
    Replay(moves);
    EXPECT_EQ(Obstacle("Obstacle_NorthCentre").GetHP(), 0);
    EXPECT_GT(Obstacle("Obstacle_West").GetHP(), 0);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    WatchReplay(moves);
    EXPECT_EQ(Obstacle("Obstacle_NorthCentre").GetHP(), 0);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(SpellDrillTest, AnOwnerThatDiesWhileDrillingIsReleasedStanding) {
    SetSpells(0, M::SPELL_DRILL, -1);
    StartDecider();
    hero(0).set_HP(Cost());
    Impact(*Obstacle("Obstacle_West").gameObject(), {400.0f, 0.0f});
    // The life cost killed it; the drill still ends and lets the body go without speed.
    EXPECT_GT(hero(0).deadNbRound, 0);
    Advance(0.7);
    const engine::Rigidbody2D& body = *hero(0).RigidbodyHero();
    EXPECT_EQ(body.constraints(), Constraints::None);
    EXPECT_EQ(body.velocity().x, 0.0f);
    EXPECT_FALSE(Spell().IsInProgress());
}

TEST_F(SpellDrillTest, AimingTakesTheOwnersDraftedSideLayerAndDeselectionItsCurrentOne) {
    SetSpells(0, M::SPELL_DRILL, -1);
    StartDecider();
    hero(0).GetSpellMgr()->OnSelect();
    EXPECT_EQ(hero(0).gameObject()->layer(), MatchLayers::P1_TRANSFORMED);
    for (const auto& o : ObstaclesContainer::Instance()->obstacles_List) {
        EXPECT_EQ(o->isDestructible, o->isActiveAndEnabled()) << o->gameObject()->name();
    }
    hero(0).GetSpellMgr()->OnDeselect();
    EXPECT_EQ(hero(0).gameObject()->layer(), MatchLayers::PLAYER1_HERO);
    for (const auto& o : ObstaclesContainer::Instance()->obstacles_List) {
        EXPECT_FALSE(o->isDestructible);
    }
}

TEST_F(SpellDrillTest, APushedOwnerArmsNothing) {
    SetSpells(0, M::SPELL_DRILL, -1);
    StartDecider();
    hero(0).isActivated = false;
    hero(0).GetSpellMgr()->OnMove();
    EXPECT_FALSE(Spell().canDoDrill);
    EXPECT_EQ(Spell().goDetector.get(), nullptr);
}

}  // namespace
