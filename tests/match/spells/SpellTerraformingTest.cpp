// Terraforming: rolling over a spot holds it and offers the quick-time event there; the tap
// raises the spot's fallen obstacle at full strength, on the other clients too from the record;
// the markers follow the owner's selection.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Image.h"
#include "match/spells/map_objects/SpellTerraforming.h"
#include "match/support/MapObjectArena.h"

namespace {

using M = HeroSpellsManager;

// Builds a terraforming spot by hand for each client: a trigger tagged for the spell, linked to an
// obstacle that has been knocked down, with a marker image under it.
class SpellTerraformingTest : public matchtest::MapObjectFixture {
protected:
    void PrepareClient() override {
        // A spot beside the west obstacle, which has fallen.
        CollidableObstacle& west = Obstacle("Obstacle_West");
        // Playing back kMaxHP hits brings the obstacle down without a hero; the tests assert that
        // its life is at or below zero before they rely on it.
        for (int i = 0; i < CollidableObstacle::kMaxHP; ++i) {
            west.OnHitByHeroReplay(nullptr, {0.0f, 0.0f});
        }
        spotObject_ = engine::GameObject::Create("TerraformingSpot");
        spotObject_->SetTag("OBSTACLE_TERRAFORMING");
        auto* trigger = spotObject_->AddComponent<engine::CircleCollider2D>();
        trigger->SetIsTrigger(true);
        spot_ = spotObject_->AddComponent<SpellTerraforming_Obstacle>();
        // This link leads from the spot to what it raises. The hero touches the spot, but the life
        // that comes back is the obstacle's.
        spot_->goObstacleToSpawn = west.gameObject();
        marker_ = engine::GameObject::CreateUI(SpellTerraforming_Obstacle::kMarkerName,
                                               spotObject_->transform())
                      ->AddComponent<engine::Image>();
        // Starts hidden, so that a test which finds it enabled knows the selection turned it on.
        marker_->SetEnabled(false);
    }
    SpellTerraforming& Spell() const {
        return SpellOf<SpellTerraforming>(0, M::SPELL_TERRAFORMING);
    }
    engine::Collider2D* SpotCollider() const {
        return spotObject_->GetComponent<engine::Collider2D>();
    }

    // PrepareClient assigns these three each time it runs, so they refer to the client prepared
    // last.
    engine::GameObject* spotObject_ = nullptr;
    SpellTerraforming_Obstacle* spot_ = nullptr;
    engine::Image* marker_ = nullptr;
};

TEST_F(SpellTerraformingTest, TheTapRaisesTheSpotsObstacleOnEveryClient) {
    SetSpells(0, M::SPELL_TERRAFORMING, -1);
    StartDecider();
    CollidableObstacle& west = Obstacle("Obstacle_West");
    ASSERT_LE(west.GetHP(), 0);
    // The west obstacle is down and has a spot linked to it; this fixture gives the east one
    // neither.
    EXPECT_TRUE(Spell().CanSpellBeTriggered(nullptr, &west, nullptr, nullptr));
    EXPECT_FALSE(
        Spell().CanSpellBeTriggered(nullptr, &Obstacle("Obstacle_East"), nullptr, nullptr));
    Launched(0);
    // The contact has to come before the tap: it stores the spot, and OnExecution takes the
    // obstacle to raise from it.
    hero(0).GetSpellMgr()->OnCollideTerraformingTrigger(SpotCollider());
    EXPECT_EQ(Spell().goObstacleHit.get(), spotObject_);
    // The player's tap.
    Spell().OnExecution(nullptr, nullptr);
    EXPECT_EQ(west.GetHP(), CollidableObstacle::kMaxHP);
    EXPECT_EQ(Spell().goObstacleHit.get(), nullptr);
    EXPECT_FALSE(Spell().IsInProgress());
    const std::vector<MoveMessage> moves = FinishMove();
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 1u);
    // The record names the obstacle and not the spot, so the other client can raise it without any
    // contact of its own.
    EXPECT_EQ(records[0].idTarget, west.index);

    StartWatcher();
    // Without this check the last comparison would also pass on an obstacle that had never fallen.
    ASSERT_LE(Obstacle("Obstacle_West").GetHP(), 0);
    Replay(moves);
    EXPECT_EQ(Obstacle("Obstacle_West").GetHP(), CollidableObstacle::kMaxHP);
}

TEST_F(SpellTerraformingTest, ASecondSpotDoesNotTakeTheEventAndATapWithoutASpotDoesNothing) {
    SetSpells(0, M::SPELL_TERRAFORMING, -1);
    StartDecider();
    // The tap comes before any contact, so no spot is held and nothing may be sent.
    Spell().OnExecution(nullptr, nullptr);
    EXPECT_TRUE(matchtest::SpellRecords(SentMoves()).empty());
    engine::GameObject* other = engine::GameObject::Create("OtherSpot");
    other->SetTag("OBSTACLE_TERRAFORMING");
    other->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    other->AddComponent<SpellTerraforming_Obstacle>();
    Launched(0);
    hero(0).GetSpellMgr()->OnCollideTerraformingTrigger(SpotCollider());
    // While the first spot is held, a second contact is ignored, so the tap cannot raise a
    // different obstacle from the one the event was offered for.
    hero(0).GetSpellMgr()->OnCollideTerraformingTrigger(other->GetComponent<engine::Collider2D>());
    EXPECT_EQ(Spell().goObstacleHit.get(), spotObject_);
    // A forced hide lets the spot go.
    Spell().HideQTE(true);
    EXPECT_EQ(Spell().goObstacleHit.get(), nullptr);
}

TEST_F(SpellTerraformingTest, MarkersShowOnSelectionOnEitherTurnButNotForAnOctopus) {
    SetSpells(4, M::SPELL_TERRAFORMING, -1);
    StartDecider();
    // Hero 4 is side 2's, outside its turn.
    hero(4).GetSpellMgr()->OnSelect();
    EXPECT_TRUE(marker_->enabled());
    hero(4).GetSpellMgr()->OnDeselect();
    // Also the starting point for the octopus case: the marker is off, so finding it off again
    // means that the selection did not show it.
    EXPECT_FALSE(marker_->enabled());
    hero(4).heroAlterationMgr.AddAlterationSpecial(GameConstants::ALTERATION_TYPES::ALT_OCTOPUS, 1);
    hero(4).GetSpellMgr()->OnSelect();
    EXPECT_FALSE(marker_->enabled());
}

}  // namespace
