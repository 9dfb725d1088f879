// Grow forest: the first bare spot the launched owner rolls over grows a bush of the owner's
// side, once per move; a grown spot keeps the spell armed; the markers follow the selection; the
// other clients grow the same bush from the record.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "match/spells/map_objects/SpellGrowForest.h"
#include "match/support/MapObjectArena.h"

namespace {

using M = HeroSpellsManager;

class SpellGrowForestTest : public matchtest::MapObjectFixture {
protected:
    // Two bare spots, each with a trigger of its own and a marker; their bushes join the
    // synchronised list on both clients in the same order, as the scene's would.
    void PrepareClient() override {
        for (size_t i = 0; i < spots_.size(); ++i) {
            const core::Vector3 at{-200.0f + 400.0f * static_cast<float>(i), -350.0f, 0.0f};
            engine::GameObject* spot =
                engine::Instantiate("match/Bush", at, core::Quaternion::identity());
            spot->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
            auto* trigger = spot->GetComponent<SpellGrowForest_Trigger>();
            auto* marker = engine::GameObject::CreateUI("CanGrow", spot->transform())
                               ->AddComponent<engine::Image>();
            marker->SetEnabled(false);
            trigger->imgBushCanGrow = marker;
            Bush* bush = trigger->GrownBush();
            sync().goList.emplace_back(bush->gameObject());
            bush->SetIndex(static_cast<int32_t>(sync().goList.size()) - 1);
            spots_[i] = trigger;
        }
    }
    SpellGrowForest& Spell() const { return SpellOf<SpellGrowForest>(0, M::SPELL_GROW_FOREST); }
    void Roll(SpellGrowForest_Trigger& spot) {
        hero(0).GetSpellMgr()->OnCollide_GrowForest_Trigger(
            spot.gameObject()->GetComponent<engine::Collider2D>());
    }
    void StartMove() {
        Launched(0);
        hero(0).GetSpellMgr()->OnMove();
    }

    std::array<SpellGrowForest_Trigger*, 2> spots_{};
};

TEST_F(SpellGrowForestTest, TheFirstBareSpotGrowsForTheOwnersSideOnEveryClient) {
    SetSpells(0, M::SPELL_GROW_FOREST, -1);
    StartDecider();
    SpellGrowForest_Trigger& first = *spots_[0];
    SpellGrowForest_Trigger& second = *spots_[1];
    EXPECT_TRUE(Spell().CanSpellBeTriggered(nullptr, nullptr, nullptr, first.GrownBush()));
    StartMove();
    Roll(first);
    Roll(second);
    EXPECT_EQ(first.player_owner(), PLAYER_ID::PLAYER_1);
    EXPECT_FALSE(second.HasGrown());
    EXPECT_TRUE(first.GrownBush()->gameObject()->activeSelf());
    EXPECT_FALSE(Spell().CanSpellBeTriggered(nullptr, nullptr, nullptr, first.GrownBush()));
    hero(0).GetSpellMgr()->OnEndMove();
    const std::vector<MoveMessage> moves = FinishMove();
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idTarget, first.GrownBush()->index);
    EXPECT_FALSE(Spell().IsInProgress());

    StartWatcher();
    Replay(moves);
    EXPECT_EQ(spots_[0]->player_owner(), PLAYER_ID::PLAYER_1);
    EXPECT_FALSE(spots_[1]->HasGrown());
    WatchReplay(moves);
    EXPECT_EQ(spots_[0]->player_owner(), PLAYER_ID::PLAYER_1);
}

TEST_F(SpellGrowForestTest, AGrownSpotKeepsTheSpellArmedForALaterBareOne) {
    SetSpells(0, M::SPELL_GROW_FOREST, -1);
    StartDecider();
    spots_[0]->ActiveBush(PLAYER_ID::PLAYER_2);
    StartMove();
    Roll(*spots_[0]);
    EXPECT_TRUE(Spell().canGrowAForest);
    Roll(*spots_[1]);
    EXPECT_EQ(spots_[0]->player_owner(), PLAYER_ID::PLAYER_2);
    EXPECT_EQ(spots_[1]->player_owner(), PLAYER_ID::PLAYER_1);
}

TEST_F(SpellGrowForestTest, APushedOrOctopusOwnerGrowsNothing) {
    using ALT = GameConstants::ALTERATION_TYPES;
    for (const bool octopus : {false, true}) {
        SCOPED_TRACE(octopus);
        SetSpells(0, M::SPELL_GROW_FOREST, -1);
        StartDecider();
        Launched(0);
        if (octopus) {
            hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 1);
            EXPECT_FALSE(
                Spell().CanSpellBeTriggered(nullptr, nullptr, nullptr, spots_[0]->GrownBush()));
        } else {
            // Knocked onto the spot by another hero: its own move was not launched.
            hero(0).isActivated = false;
        }
        hero(0).GetSpellMgr()->OnMove();
        Roll(*spots_[0]);
        EXPECT_FALSE(spots_[0]->HasGrown());
        TearDown();
        SetUp();
    }
}

TEST_F(SpellGrowForestTest, MarkersShowOnSelectionAndGoWhenTheOwnerIsDroppedUnlaunched) {
    SetSpells(0, M::SPELL_GROW_FOREST, -1);
    StartDecider();
    hero(0).GetSpellMgr()->OnSelect();
    EXPECT_TRUE(spots_[0]->imgBushCanGrow->enabled());
    EXPECT_TRUE(spots_[1]->imgBushCanGrow->enabled());
    hero(0).GetSpellMgr()->OnDeselect();
    EXPECT_FALSE(spots_[0]->imgBushCanGrow->enabled());
    // A launched owner keeps them while it rolls, until a bush grows.
    hero(0).GetSpellMgr()->OnSelect();
    StartMove();
    hero(0).GetSpellMgr()->OnDeselect();
    EXPECT_TRUE(spots_[1]->imgBushCanGrow->enabled());
    Roll(*spots_[0]);
    EXPECT_FALSE(spots_[1]->imgBushCanGrow->enabled());
}

}  // namespace
