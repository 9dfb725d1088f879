// The statue: the side's heroes frozen at the end of their moves and freed at their launch,
// their charges spent by opponent hits; decided live, then played back on the other side's
// client and a replay viewer from the "m_effect_on" and "desactive" records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/pools/Material_Manager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/PowerArena.h"
#include "match/items/powers/Entity_Statue.h"
#include "match/session/Round_Manager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using EntityManager = GamePlayEntity_Manager;
using engine::RigidbodyConstraints2D;

class StatuePowerTest : public matchtest::PowerFixture {
protected:
    void PrepareClient() override {
        PowerFixture::PrepareClient();
        auto* materials = engine::GameObject::Create("Materials")->AddComponent<Material_Manager>();
        materials->Item_Mummy_physicMat =
            std::make_shared<engine::PhysicsMaterial2D>("Mummy", 0.5f, 0.2f);
        heroMaterial = std::make_shared<engine::PhysicsMaterial2D>("Hero", 0.1f, 0.8f);
        for (int32_t id = 0; id < 8; ++id) {
            hero(id).circleCollider()->SetSharedMaterial(heroMaterial);
        }
    }

    // A statue card with that many charges, bought by side 1 and started at its turn.
    Entity_Statue& Start(int32_t charges, int32_t tier = 1) {
        Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_STATUE, tier,
                                       R"({"args":[["hits",)" + std::to_string(charges) + "]]}"));
        StartDecider();
        Frames(1);                                       // the materials' first frame
        EXPECT_EQ(statue()->Get_DurationMaxValue(), 4);  // before activation
        rounds().player_turn = PLAYER_ID::PLAYER_2;
        manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_STATUE, false);
        SwitchTo(PLAYER_ID::PLAYER_1);
        EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_STATUE));
        return *statue();
    }
    Entity_Statue* statue() const {
        return dynamic_cast<Entity_Statue*>(
            Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_STATUE));
    }
    RigidbodyConstraints2D Constraints(int32_t id) const {
        return hero(id).RigidbodyHero()->constraints();
    }
    std::shared_ptr<engine::PhysicsMaterial2D> MaterialOf(int32_t id) const {
        return hero(id).circleCollider()->sharedMaterial();
    }
    bool VisualShown(int32_t id) const {
        const auto& visuals = statue()->prefabDict;
        const auto found = visuals.find(&hero(id));
        if (found == visuals.end() || !found->second) {
            return false;
        }
        return found->second->GetComponent<engine::SpriteRenderer>()->enabled();
    }
    std::shared_ptr<engine::PhysicsMaterial2D> MummyMaterial() const {
        return Material_Manager::Instance->Item_Mummy_physicMat;
    }

    std::shared_ptr<engine::PhysicsMaterial2D> heroMaterial;
};

// The control's launch reaches the deck powers: the hero's statue lets go of it.
TEST_F(StatuePowerTest, TheControlsLaunchOfAStoneHeroFreesIt) {
    Start(2);
    manager().OnEndMove(&hero(0));
    ASSERT_EQ(Constraints(0), RigidbodyConstraints2D::FreezeAll);
    ASSERT_TRUE(VisualShown(0));
    core::LogCapture noGrayscale;  // the launch greys the HUD: the test arena has no such material
    ASSERT_TRUE(control().MoveHero(hero(0).gameObject(), {0.0f, 1.0f}, 300.0f, false, true));
    EXPECT_EQ(Constraints(0), RigidbodyConstraints2D::None);
    EXPECT_EQ(MaterialOf(0), heroMaterial);
    EXPECT_FALSE(VisualShown(0));
    FinishMove();
}

TEST_F(StatuePowerTest, AMoveEndTurnsAHeroToStoneAndItsLaunchFreesItOnBothClients) {
    Entity_Statue& power = Start(2);
    EXPECT_EQ(power.Get_DurationMaxValue(), 4);
    EXPECT_FALSE(VisualShown(0));
    manager().OnEndMove(&hero(0));
    manager().OnEndMove(&hero(1));
    EXPECT_EQ(Constraints(0), RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(MaterialOf(0), MummyMaterial());
    EXPECT_TRUE(VisualShown(0));
    manager().OnHeroPlay(&hero(0));
    EXPECT_EQ(Constraints(0), RigidbodyConstraints2D::None);
    EXPECT_EQ(MaterialOf(0), heroMaterial);
    EXPECT_FALSE(VisualShown(0));
    EXPECT_EQ(Constraints(1), RigidbodyConstraints2D::FreezeAll);
    // An opponent's move end turns nobody.
    const RigidbodyConstraints2D opponentBefore = Constraints(4);
    manager().OnEndMove(&hero(4));
    EXPECT_EQ(Constraints(4), opponentBefore);

    const auto moves = FinishMove();
    const auto records = Entities(moves);
    ASSERT_EQ(records.size(), 4u);  // activation, two statues, one launch
    ASSERT_NE(records[1].args, nullptr);
    EXPECT_EQ(*records[1].args->Find(Entity_Statue::kEffectOnKey),
              std::to_string(hero(0).GetIndex()));
    EXPECT_EQ(*records[3].args->Find(Entity_Statue::kDesactiveKey),
              std::to_string(hero(0).GetIndex()));

    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        Frames(1);
        Replay(moves);
        ASSERT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_STATUE));
        EXPECT_EQ(Constraints(0), RigidbodyConstraints2D::None);
        EXPECT_EQ(MaterialOf(0), heroMaterial);
        EXPECT_EQ(Constraints(1), RigidbodyConstraints2D::FreezeAll);
        EXPECT_EQ(MaterialOf(1), MummyMaterial());
        EXPECT_TRUE(VisualShown(1));
    }
}

TEST_F(StatuePowerTest, OpponentHitsStopTheHeroAndSpendItsChargesUntilThePowerEnds) {
    Entity_Statue& power = Start(1);
    manager().OnEndMove(&hero(0));
    // Pushed while a statue: the hit stops it, and its only charge frees it for good.
    hero(0).RigidbodyHero()->SetVelocity({300.0f, 0.0f});
    manager().OnHitOpponent(&hero(4), &hero(0));
    EXPECT_EQ(hero(0).RigidbodyHero()->velocity().x, 0.0f);
    EXPECT_EQ(Constraints(0), RigidbodyConstraints2D::None);
    EXPECT_EQ(MaterialOf(0), heroMaterial);
    EXPECT_EQ(power.dictStatueInfo.count(&hero(0)), 0u);
    EXPECT_EQ(power.Get_DurationMaxValue(), 3);
    manager().OnEndMove(&hero(0));
    EXPECT_EQ(Constraints(0), RigidbodyConstraints2D::None);  // no charges: no statue
    // A free hero with a charge is stopped too and spends it.
    hero(1).RigidbodyHero()->SetVelocity({0.0f, 250.0f});
    manager().OnHitOpponent(&hero(5), &hero(1));
    EXPECT_EQ(hero(1).RigidbodyHero()->velocity().y, 0.0f);
    manager().OnHitOpponent(&hero(5), &hero(2));
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_STATUE));
    manager().OnHitOpponent(&hero(5), &hero(3));
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_STATUE));
    EXPECT_EQ(power.Get_DurationMaxValue(), 4);  // none left reads as 4
}

struct TierCase {
    int32_t tier;
    bool mummyMaterial;
};
class StatueTierTest : public StatuePowerTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(StatueTierTest, TheMaterialFollowsTheTierAndTheHerosOwnMaterialComesBack) {
    Start(2, GetParam().tier);
    manager().OnEndMove(&hero(0));
    EXPECT_EQ(MaterialOf(0), GetParam().mummyMaterial ? MummyMaterial() : nullptr);
    // The same freeze once more (its record on a client that froze it already) keeps the
    // hero's own material to give back.
    statue()->ActivateStatueEffect(&hero(0));
    statue()->DesactivateStatueEffect(&hero(0));
    EXPECT_EQ(MaterialOf(0), heroMaterial);
}
INSTANTIATE_TEST_SUITE_P(Tiers, StatueTierTest,
                         ::testing::Values(TierCase{2, true}, TierCase{3, false}));

TEST_F(StatuePowerTest, DeadHeroesStayFreeAndFreeingClearsEveryConstraint) {
    Start(2);
    hero(2).set_deadNbRound(1);
    const RigidbodyConstraints2D before = Constraints(2);
    manager().OnEndMove(&hero(2));
    EXPECT_EQ(Constraints(2), before);
    EXPECT_FALSE(VisualShown(2));
    hero(2).set_deadNbRound(0);
    // A constraint the hero had before (its turn lock) is cleared too.
    ASSERT_EQ(Constraints(3), RigidbodyConstraints2D::FreezeRotation);
    manager().OnEndMove(&hero(3));
    manager().OnDead(&hero(3));
    EXPECT_EQ(Constraints(3), RigidbodyConstraints2D::None);
    EXPECT_EQ(statue()->dictStatueInfo.count(&hero(3)), 1u);  // its charges stay
    // A record naming no hero is dropped.
    RecordArgs bad;
    bad.Set(Entity_Statue::kEffectOnKey, "x");
    core::Log::ExpectMessage(core::LogLevel::Warning, "not a hero");
    manager().EntityReplay(1, EntityManager::ENTITY_STATUE, &bad);
}

TEST_F(StatuePowerTest, ANewActivationRefillsTheChargesAndAStatueStillGetsItsMaterialBack) {
    Entity_Statue& power = Start(2);
    manager().OnEndMove(&hero(0));
    manager().OnHitOpponent(&hero(4), &hero(1));
    ASSERT_EQ(power.dictStatueInfo[&hero(1)].numberOfHitBeforeRemovingEffect, 1);
    power.OnActivation();
    EXPECT_EQ(power.dictStatueInfo[&hero(1)].numberOfHitBeforeRemovingEffect, 2);
    EXPECT_EQ(power.prefabDict.size(), 4u);  // no second visual
    EXPECT_TRUE(VisualShown(0));
    manager().OnHeroPlay(&hero(0));
    EXPECT_EQ(MaterialOf(0), heroMaterial);
}

TEST_F(StatuePowerTest, TheEndOfThePowerFreesTheHeroesAndHandsTheVisualsBack) {
    Start(2);
    manager().OnEndMove(&hero(0));
    ASSERT_EQ(statue()->prefabDict.size(), 4u);
    manager().DesactivateEntity(PLAYER_ID::PLAYER_1, statue());
    EXPECT_EQ(Constraints(0), RigidbodyConstraints2D::None);
    EXPECT_EQ(MaterialOf(0), heroMaterial);
    EXPECT_TRUE(statue()->prefabDict.empty());
    EXPECT_TRUE(statue()->dictStatueInfo.empty());
}

}  // namespace
