// The figures of the powers that act on the arena and of the power visuals: shields on the
// buildings, disguises, critical chances by allied auras, the activation banner and the icon.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/PowerArena.h"
#include "match/items/powers/ECamouflage_Image.h"
#include "match/items/powers/ECriticalSuperiority_Collider.h"
#include "match/items/powers/EResurrection_Feedback.h"
#include "match/items/powers/Entity_Camouflage.h"
#include "match/items/powers/Entity_CriticalSuperiority.h"
#include "match/items/powers/Entity_Rampart.h"
#include "match/items/powers/GPE_ActivationFeedback.h"
#include "match/items/powers/GPE_GenericFeedback.h"
#include "match/items/powers/PlayerSpell_GuardianShield.h"
#include "match/items/powers/PlayerSpell_PathwaySwitch.h"
#include "match/items/powers/PlayerSpell_VisionMarker.h"
#include "match/items/powers/PowerContext.h"
#include "match/session/Round_Manager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using EntityManager = GamePlayEntity_Manager;

class PowerFiguresTest : public matchtest::PowerFixture {
protected:
    // Activates the power while the opposing side is on turn, then passes the turn to the owner,
    // so the assertions after it run at the beginning of the owner's turn. The switch also
    // advances the fixture's round by one.
    void Start(int32_t id, PLAYER_ID side = PLAYER_ID::PLAYER_1) {
        rounds().player_turn =
            side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
        manager().ActivateEntity(side, id, false);
        SwitchTo(side);
    }
};

// Checks both counters of the power: nb_HitAbsorb is the number of hits a building can still take,
// while Get_DurationMaxValue is the number of buildings that still have a shield. The power must
// end when the second one runs out.
TEST_F(PowerFiguresTest, RampartShieldsEachBuildingByTierAndEndsAtTheLastBreak) {
    const struct {
        int32_t tier;
        int32_t charges;
        bool core;
    } cases[] = {{1, 1, false}, {2, 2, false}, {3, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        // The cases share one test body, so the arena is torn down and built again for each tier;
        // otherwise charges and broken shields of one tier would carry over into the next.
        TearDown();
        SetUp();
        // SetUp does not empty the deck. Without this the tier 2 pass would also build the tier 1
        // card for the same side and id.
        deck_.clear();
        Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_RAMPART, c.tier));
        StartDecider();
        rounds().player_turn = PLAYER_ID::PLAYER_2;
        manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RAMPART, false);
        SwitchTo(PLAYER_ID::PLAYER_1);
        const auto towers = control().PlayerTowersList(PLAYER_ID::PLAYER_1);
        // With no towers the loops below would pass without checking anything.
        ASSERT_FALSE(towers.empty());
        for (TowerScript* tower : towers) {
            EXPECT_EQ(tower->nb_HitAbsorb, c.charges) << tower->gameObject()->name();
        }
        CoreScript* core = control().PlayerCoreScript(PLAYER_ID::PLAYER_1);
        ASSERT_NE(core, nullptr);
        // Tiers 1 and 2 leave the core bare; at tier 3 it gets the same three charges as a tower.
        EXPECT_EQ(core->nb_HitAbsorb, c.core ? c.charges : 0);
        for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_2)) {
            EXPECT_EQ(tower->nb_HitAbsorb, 0);
        }
        // Buildings are counted here, not charges: with two towers at tier 3 this would be 2 + 1 =
        // 3, although nine hits are needed to break everything.
        const int32_t shielded = static_cast<int32_t>(towers.size()) + (c.core ? 1 : 0);
        GamePlay_Entity* rampart = Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RAMPART);
        EXPECT_EQ(rampart->Get_DurationMaxValue(), shielded);
        // Every hit but the last leaves the power on; the last break ends it.
        for (TowerScript* tower : towers) {
            for (int32_t i = 0; i < c.charges; ++i) {
                // Checked before the hit, so in the tiers without a core it also covers the moment
                // just before the very last charge goes.
                EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RAMPART));
                tower->Decrement_nb_HitAbsorb();
            }
        }
        if (c.core) {
            EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RAMPART));
            // The towers' shields are broken by now, so the core is the one building left in the
            // count.
            EXPECT_EQ(rampart->Get_DurationMaxValue(), 1);
            for (int32_t i = 0; i < c.charges; ++i) {
                core->Decrement_nb_HitAbsorb();
            }
        }
        EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RAMPART));
    }
}

// Steps one tier 2 shield by hand through its three phases: appearing, damaged by the first hit,
// broken by the second. The times in each phase add up to its length, so changing one step shifts
// the checks after it.
TEST_F(PowerFiguresTest, TheShieldShrinksInFlashesOnAHitAndBreaksOnTheLast) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_RAMPART, 2));
    StartDecider();
    Frames(1);  // the pool starts
    Start(EntityManager::ENTITY_RAMPART);
    TowerScript* tower = control().PlayerTowersList(PLAYER_ID::PLAYER_1).front();
    PlayerSpell_GuardianShield* shield = PlayerSpell_GuardianShield::Find(tower->transform());
    ASSERT_NE(shield, nullptr);  // one shield for both charges
    EXPECT_EQ(tower->transform()->GetChild(0), shield->transform());
    EXPECT_TRUE(shield->isShieldInitializing);
    // Half of the 0.7 s has passed, so the size is halfway: 350 - 250 / 2 = 225.
    shield->Step(0.35f);
    EXPECT_FLOAT_EQ(shield->Size(), 225.0f);  // from 350 to 100 over 0.7 s
    // 0.35 + 0.4 = 0.75 s, just past the end of the opening phase. The hit below therefore meets a
    // shield at rest.
    shield->Step(0.4f);
    EXPECT_FALSE(shield->isShieldInitializing);
    // A hit with a charge left: grows, shows the damaged look, shrinks back, in one second.
    tower->Decrement_nb_HitAbsorb();
    EXPECT_TRUE(shield->isShieldDamaged);
    shield->Step(0.165f);
    EXPECT_FLOAT_EQ(shield->Size(), 200.0f);
    // 0.165 + 0.835 makes the full second of the damaged phase.
    shield->Step(0.835f);
    EXPECT_FALSE(shield->isShieldDamaged);
    // The last charge: broken, faded out and back in the pool after one second.
    tower->Decrement_nb_HitAbsorb();
    EXPECT_TRUE(shield->isShieldBroken);
    shield->Step(0.125f);
    EXPECT_FLOAT_EQ(shield->Size(), 200.0f);
    shield->Step(0.625f);  // 0.75 s: half faded
    // Half faded gives 0.375, so the picture's opacity before the fade is 0.75 and not 1.
    EXPECT_NEAR(shield->PictureImage()->color.a, 0.375f, 1e-5f);
    shield->Step(0.25f);
    // Find no longer sees a shield on the tower, but the pointer held here can still be read: the
    // object was moved away from the tower for reuse, not destroyed.
    EXPECT_EQ(PlayerSpell_GuardianShield::Find(tower->transform()), nullptr);
    EXPECT_NE(shield->transform()->parent(), tower->transform());
}

// Runs the same card on two clients. The first belongs to the power's owner and must build no
// disguises; the second belongs to the opponent and must build one for each of the four heroes of
// side 1.
TEST_F(PowerFiguresTest, TheDisguiseIsShownOnTheOpponentsScreenOnlyAndGoesWithThePower) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_CAMOUFLAGE, 3));
    StartDecider();
    Start(EntityManager::ENTITY_CAMOUFLAGE);
    auto* camouflage = dynamic_cast<Entity_Camouflage*>(
        Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_CAMOUFLAGE));
    ASSERT_NE(camouflage, nullptr);
    EXPECT_TRUE(camouflage->dict_CamouflageImageByHero.empty());  // the owner's own screen

    StartWatcher();
    Frames(1);  // the pool starts
    // On the watching client the power comes on through a replayed record with owner 1 and no
    // arguments, not through ActivateEntity.
    manager().EntityReplay(1, EntityManager::ENTITY_CAMOUFLAGE, nullptr);
    // Looked up again, because the earlier pointer came from the client that was running before
    // StartWatcher.
    camouflage = dynamic_cast<Entity_Camouflage*>(
        Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_CAMOUFLAGE));
    ASSERT_EQ(camouflage->dict_CamouflageImageByHero.size(), 4u);
    const std::string spikes = "Animated_Graphics_Container/Animated_Graphics/CircleSpikes";
    // Heroes 0 to 3 belong to side 1 and 4 to 7 to side 2.
    for (int32_t id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        HeroScript& h = hero(id);
        const engine::Transform* disguise =
            h.heroImage->transform()->Find("Camouflage_" + h.gameObject()->name());
        ASSERT_NE(disguise, nullptr);
        // The disguise has to be the first child of the hero's image, so finding it by name is not
        // enough.
        EXPECT_EQ(h.heroImage->transform()->GetChild(0), disguise);
        EXPECT_TRUE(disguise->gameObject()->GetComponent<engine::RawImage>()->enabled());
        // Below tier 4 the disguise is the pool template's neutral picture.
        const auto* image = disguise->gameObject()->GetComponent<ECamouflage_Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->textureHiddenHero, nullptr) << "the disguise has no neutral picture";
        EXPECT_EQ(disguise->gameObject()->GetComponent<engine::RawImage>()->texture,
                  image->textureHiddenHero);
        EXPECT_FALSE(h.transform()->Find(spikes)->gameObject()->activeSelf());  // from tier 3
    }
    // Shown to the viewer: the disguise comes off; hidden again: back on.
    manager().OnHeroSetVisibility(&hero(1), true);
    const engine::Transform* one =
        hero(1).heroImage->transform()->Find("Camouflage_" + hero(1).gameObject()->name());
    EXPECT_FALSE(one->gameObject()->GetComponent<engine::RawImage>()->enabled());
    EXPECT_TRUE(hero(1).transform()->Find(spikes)->gameObject()->activeSelf());
    manager().OnHeroSetVisibility(&hero(1), false);
    EXPECT_TRUE(one->gameObject()->GetComponent<engine::RawImage>()->enabled());
    // Two switches later the power and every disguise are gone.
    EXPECT_EQ(camouflage->Get_DurationMaxValue(), 2);
    // The duration counts turn switches by either side: 2, then 1 after this one, and the next
    // ends the power.
    SwitchTo(PLAYER_ID::PLAYER_2);
    EXPECT_EQ(camouflage->Get_DurationMaxValue(), 1);
    SwitchTo(PLAYER_ID::PLAYER_1);
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_CAMOUFLAGE));
    EXPECT_TRUE(camouflage->dict_CamouflageImageByHero.empty());
    for (int32_t id = 0; id < 4; ++id) {
        // Unlike the visibility change above, the end of the power takes the object off the hero,
        // so the search by name must come back empty.
        EXPECT_EQ(
            hero(id).heroImage->transform()->Find("Camouflage_" + hero(id).gameObject()->name()),
            nullptr);
        EXPECT_TRUE(hero(id).transform()->Find(spikes)->gameObject()->activeSelf());
    }
}

// Reads the tooltip timer as a sign of whether a press was accepted: 0 means it has started, -1
// that it has not. The first press, without the power, shows that this hero does open a tooltip
// normally.
TEST_F(PowerFiguresTest, ACamouflagedHeroOpensNoTooltipForTheOtherSide) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_CAMOUFLAGE));
    StartWatcher();  // side 2's client during side 1's turn
    hero(0).OnPointerDown();
    EXPECT_EQ(hero(0).timerShowTooltip, 0.0f);  // no camouflage: the tooltip starts
    // Ends the first press, so the second one is judged afresh with the camouflage on.
    hero(0).OnPointerUp();
    manager().EntityReplay(1, EntityManager::ENTITY_CAMOUFLAGE, nullptr);
    hero(0).OnPointerDown();
    EXPECT_EQ(hero(0).timerShowTooltip, -1.0f);
    hero(5).OnPointerDown();  // the viewer's own heroes are not camouflaged
    EXPECT_EQ(hero(5).timerShowTooltip, 0.0f);
}

// The four extras a to d are the chances for zero, one, two and three other allied auras in reach.
// The test moves the allies close to hero 0 one by one and expects 0.1, 0.2, 0.3 and 0.4 in turn.
TEST_F(PowerFiguresTest, TheCriticalChanceGrowsWithTheAlliedAurasInReach) {
    Deck(PLAYER_ID::PLAYER_1,
         Card(EntityManager::ENTITY_CRITICAL_SUPERIORITY, 1, R"({"args":[["v",0]]})",
              R"({"args":[["a",0.1],["b",0.2],["c",0.3],["d",0.4]]})"));
    StartDecider();
    Frames(1);  // the pool starts
    // Side 1 far apart on a line (vision 300: auras reach each other below 600).
    for (int32_t id = 0; id < 4; ++id) {
        // Puts the heroes at x = -3000, -1000, 1000 and 3000. Neighbours are 2000 apart, far
        // beyond the 600 at which two auras of radius 300 meet.
        hero(id).transform()->SetPosition(
            {-3000.0f + 2000.0f * static_cast<float>(id), 0.0f, 0.0f});
    }
    hero(4).transform()->SetPosition({-3000.0f, 100.0f, 0.0f});  // an enemy close to hero 0
    // Has to come before Start, because the point is that activation skips a dead hero; killed
    // later, the hero would already have an aura.
    hero(3).set_deadNbRound(1);  // dead before the activation: no aura
    Start(EntityManager::ENTITY_CRITICAL_SUPERIORITY);
    Frames(1);  // the auras take their heroes' vision ranges
    auto chance = [this](int32_t id) {
        return manager().RequestCriticalHitChanceOnHero(&hero(id));
    };
    EXPECT_FLOAT_EQ(chance(0), 0.1f);  // alone; its own aura and the enemy do not count
    // The query sees the auras' triggers, then leaves trigger hits of queries off.
    EXPECT_FALSE(engine::Physics2D::queriesHitTriggers());
    EXPECT_FLOAT_EQ(chance(3), 0.0f);  // dead
    hero(3).set_deadNbRound(0);
    EXPECT_FLOAT_EQ(chance(3), 0.0f);  // alive again but without an aura
    // Setting the dead rounds back to 0 is not enough to get an aura; this notification creates
    // it, and the frame after it gives the aura its range.
    manager().OnHeroResurrection(&hero(3));
    Frames(1);
    // Now 500 from hero 0, so one ally is in reach; hero 3 has an aura again but still stands 6000
    // away. No frame runs between a move and its query, so the chance must come from the positions
    // as they are now.
    hero(1).transform()->SetPosition({-2500.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(chance(0), 0.2f);
    hero(2).transform()->SetPosition({-3000.0f, 500.0f, 0.0f});
    EXPECT_FLOAT_EQ(chance(0), 0.3f);
    hero(3).transform()->SetPosition({-3400.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(chance(0), 0.4f);
    hero(3).transform()->SetPosition({-3599.0f, 0.0f, 0.0f});  // just within 600
    EXPECT_FLOAT_EQ(chance(0), 0.4f);
    // 601 from hero 0 instead of 599, so this aura drops out and two allies remain, which gives
    // 0.3.
    hero(3).transform()->SetPosition({-3601.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(chance(0), 0.3f);
    // A death takes the aura away.
    manager().OnDead(&hero(2));
    EXPECT_FLOAT_EQ(chance(0), 0.2f);
    EXPECT_FLOAT_EQ(chance(4), 0.0f);  // the other side has no such power
    // Each aura's circle follows its hero's vision range from the next frame.
    auto* power = dynamic_cast<Entity_CriticalSuperiority*>(
        Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_CRITICAL_SUPERIORITY));
    const auto* aura = power->AuraOf(&hero(0));
    // Guards the reads below: both the aura entry and its object must be there before the circle
    // is fetched.
    ASSERT_TRUE(aura != nullptr && aura->go);
    auto* circle = aura->go->GetComponent<ECriticalSuperiority_Collider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->heroOwner.get(), &hero(0));
    Frames(1);
    EXPECT_FLOAT_EQ(circle->radius(), static_cast<float>(hero(0).get_visionRange()));
    // The picture is sized by diameter: a radius of 300 needs a width of 600.
    EXPECT_FLOAT_EQ(circle->visual->sizeDelta().x, 2.0f * circle->radius());
    EXPECT_EQ(circle->gameObject()->tag(), "ENTITY_CRITICAL_SUPERIORITY");
    ASSERT_NE(circle->trigger(), nullptr);
    EXPECT_TRUE(circle->trigger()->isTrigger());
}

// Plays one banner for each side on side 2's client. The viewer's own banner comes from the lower
// left, the opponent's from the upper right, and apart from position and side colour both follow
// the same timing.
TEST_F(PowerFiguresTest, TheBannerSlidesInFadesOutAndGoesBackToItsPool) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_ATTACK, 3, R"({"args":[["a",1]]})"));
    Deck(PLAYER_ID::PLAYER_2, Card(EntityManager::ENTITY_ATTACK, 3, R"({"args":[["a",1]]})"));
    StartWatcher();  // the local side is 2
    Frames(1);       // the pool starts
    const struct {
        PLAYER_ID side;
        float x;
        float y0;
    } cases[] = {{PLAYER_ID::PLAYER_2, -400.0f, -500.0f}, {PLAYER_ID::PLAYER_1, 400.0f, 500.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        engine::GameObject* go = powerctx::TakeFromPool(
            Prefabs_Container::PREFAB_ENTITY_ACTIVATION_FEEDBACK, {0.0f, 0.0f, 0.0f});
        ASSERT_NE(go, nullptr);
        auto* banner = powerctx::Ensure<GPE_ActivationFeedback>(go);
        ASSERT_NE(banner, nullptr);
        banner->InitFeedback(*Power(c.side, EntityManager::ENTITY_ATTACK));
        EXPECT_EQ(banner->textLevel->text(), "Lvl 3");
        // Card gives its cards rarity 1, which the label shows in this form.
        EXPECT_EQ(banner->textRarity->text(), "rarity_1");
        const core::Color side = c.side == PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_1_COLOR
                                                               : GameConstants::PLAYER_2_COLOR;
        EXPECT_EQ(go->GetComponent<engine::Image>()->color, side);
        // Until its first step the banner waits out of sight; that step moves it to the start of
        // its slide.
        EXPECT_EQ(go->transform()->localPosition().y, GPE_ActivationFeedback::kOffscreenY);
        // The figures checked after a step belong to the time reached before it. This step shows
        // time 0, the next shows 0.75 s, the third 1.5 s and the fourth 1.7 s, so a check must not
        // be matched with the sum including its own step.
        banner->Step(0.75f);  // the first frame places it at the start
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, c.x);
        EXPECT_FLOAT_EQ(go->transform()->localPosition().y, c.y0);
        banner->Step(0.75f);  // half-way in
        EXPECT_FLOAT_EQ(go->transform()->localPosition().y, c.y0 / 2.0f);
        banner->Step(0.2f);  // in place at 1.5 s, not yet fading
        EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(banner->entityImage->color.a, 1.0f);
        banner->Step(0.2f);  // 1.7 s: half faded
        EXPECT_NEAR(banner->entityImage->color.a, 0.5f, 1e-5f);
        EXPECT_NEAR(banner->textLevel->color.a, 0.5f, 1e-5f);
        EXPECT_NEAR(go->GetComponent<engine::Image>()->color.a, 0.5f, 1e-5f);
        banner->Step(0.5f);  // 2.2 s: gone from view, still in play
        EXPECT_TRUE(banner->isInit);
        // Fully transparent does not mean finished: the banner stays in use for a while before it
        // is given back.
        EXPECT_FLOAT_EQ(banner->entityImage->color.a, 0.0f);
        banner->Step(0.3f);  // 2.5 s: back to the pool, colours restored for the next use
        EXPECT_FALSE(banner->isInit);
        // The fade lowered the alpha of these colours, so without restoring them a banner taken
        // again from the pool would begin invisible.
        EXPECT_EQ(go->GetComponent<engine::Image>()->color, side);
        EXPECT_EQ(banner->entityImage->color, core::Color::white());
    }
}

TEST_F(PowerFiguresTest, TheIconOverAHeroShrinksFadesAndGoesBackToItsPool) {
    StartDecider();
    GPE_GenericFeedback::Show(hero(2).transform(), "attack");
    engine::Transform* shown = nullptr;
    // Show returns nothing, so the icon is found by looking through the hero's children for its
    // component.
    for (int32_t i = 0; i < hero(2).transform()->childCount(); ++i) {
        engine::Transform* child = hero(2).transform()->GetChild(i);
        if (child->gameObject()->GetComponent<GPE_GenericFeedback>() != nullptr) {
            shown = child;
        }
    }
    ASSERT_NE(shown, nullptr);
    auto* icon = shown->gameObject()->GetComponent<GPE_GenericFeedback>();
    engine::RectTransform* rect = icon->childRectTransform.get();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(shown->localPosition(), (core::Vector3{0.0f, 0.0f, 0.0f}));
    icon->Step(0.75f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 300.0f);
    // A step of zero length draws the 0.75 s already gathered without adding time: (300 + 5) / 2 =
    // 152.5.
    icon->Step(0.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 152.5f);  // half-way from 300 to 5
    EXPECT_FLOAT_EQ(
        icon->childRectTransform->gameObject()->GetComponent<engine::RawImage>()->color.a, 0.65f);
    // Brings the total to 1.5 s, the end of the icon's life.
    icon->Step(0.75f);
    EXPECT_FALSE(icon->isInit);
}

// Replays the same activation twice and counts the charges on the heroes, since a second start
// must not stack a second charge on top of the first.
TEST_F(PowerFiguresTest, ElectricityLeavesOneChargeOnEachHeroEvenWhenStartedAgain) {
    Deck(PLAYER_ID::PLAYER_2, Card(EntityManager::ENTITY_ELECTRICITY));
    StartWatcher(GameConstants::GAME_MODE::REPLAY);
    Frames(1);  // the pool starts
    // Hero 6 is dead before the power starts and must still receive a charge.
    hero(6).set_deadNbRound(1);
    auto charges = [this](int32_t id) {
        int32_t n = 0;
        const engine::Transform* container = hero(id).GetSpellEffectContainer()->transform();
        for (int32_t i = 0; i < container->childCount(); ++i) {
            // The comparison adds 1 for a child whose name contains the text and 0 otherwise, so
            // other effects in the container are not counted.
            n += container->GetChild(i)->gameObject()->name().find("ElectricityCharge") !=
                 std::string::npos;
        }
        return n;
    };
    manager().EntityReplay(2, EntityManager::ENTITY_ELECTRICITY, nullptr);
    for (int32_t id = 4; id < 8; ++id) {
        EXPECT_EQ(charges(id), 1) << id;  // the dead hero included
    }
    manager().EntityReplay(2, EntityManager::ENTITY_ELECTRICITY, nullptr);
    for (int32_t id = 4; id < 8; ++id) {
        EXPECT_EQ(charges(id), 1) << id;
    }
    // The power belongs to side 2, so a hero of side 1 gets nothing.
    EXPECT_EQ(charges(0), 0);
}

// Follows two turned boosters until both are straight again, by the two ways that can happen:
// enough hero hits, set to 2 by the card, or the booster being disabled. The duration is the
// number of boosters still to be straightened.
TEST_F(PowerFiguresTest, RedirectionTurnsThePresentBoostersAndEndsWhenAllAreStraight) {
    Deck(PLAYER_ID::PLAYER_1,
         Card(EntityManager::ENTITY_REDIRECTION, 1, R"({"args":[["hits",2]]})"));
    StartDecider();
    // The arena's own switchable boosters stay out: only this test's count.
    for (const char* own : {"BoostBumper_Switch_0", "BoostBumper_Switch_1"}) {
        if (engine::GameObject* go = engine::GameObject::Find(own)) {
            // Left active, these would be counted as well and the expected duration of 2 would be
            // wrong.
            go->SetActive(false);
        }
    }
    auto* first = engine::GameObject::Create("Booster_A");
    auto* second = engine::GameObject::Create("Booster_B");
    auto* absent = engine::GameObject::Create("Booster_C");
    for (engine::GameObject* go : {first, second, absent}) {
        go->AddComponent<PlayerSpell_PathwaySwitch>();
    }
    // Inactive before the power starts, so it must be neither counted nor turned.
    absent->SetActive(false);
    GamePlay_Entity* power = Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_REDIRECTION);
    EXPECT_EQ(power->Get_DurationMaxValue(), 2);  // the present boosters, before purchase
    Start(EntityManager::ENTITY_REDIRECTION);
    auto angle = [](engine::GameObject* go) {
        // Converting a rotation to angles leaves small float errors; rounding lets the checks
        // compare with whole degrees.
        return std::round(go->transform()->localRotation().eulerAngles().z);
    };
    EXPECT_EQ(angle(first), 180.0f);
    EXPECT_EQ(angle(second), 180.0f);
    EXPECT_EQ(angle(absent), 0.0f);
    EXPECT_EQ(power->Get_DurationMaxValue(), 2);
    manager().OnHeroCollideBooster(&hero(0), absent);  // not turned: nothing
    manager().OnHeroCollideBooster(&hero(0), first);
    EXPECT_EQ(angle(first), 180.0f);
    // The second hit uses up the card's two, so the booster turns back from 180 to 0 and the count
    // falls from 2 to 1.
    manager().OnHeroCollideBooster(&hero(5), first);  // either side's heroes count
    EXPECT_EQ(angle(first), 0.0f);
    EXPECT_EQ(power->Get_DurationMaxValue(), 1);
    manager().OnHeroCollideBooster(&hero(0), first);  // straight again: nothing
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_REDIRECTION));
    // Disabling straightens the booster at once, without the two hits. It was the last one turned,
    // so the power ends with it.
    manager().OnBoosterDisable(second);
    EXPECT_EQ(angle(second), 0.0f);
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_REDIRECTION));
}

TEST_F(PowerFiguresTest, TheResurrectionMarkerBobsAndPulsesForTheLocalSidesHeroesOnly) {
    StartDecider();
    Frames(1);  // the pool starts
    engine::GameObject* go = powerctx::TakeFromPool(
        Prefabs_Container::PREFAB_ENTITY_RESURRECTION_FEEDBACK, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    auto* marker = powerctx::Ensure<EResurrection_Feedback>(go);
    ASSERT_NE(marker, nullptr);
    // The decider's client plays side 1, so a hero of side 2 must leave the marker hidden.
    marker->Show(&hero(5));  // the other side's hero
    EXPECT_FALSE(marker->Shown());
    marker->Show(&hero(1));
    ASSERT_TRUE(marker->Shown());
    // One cycle lasts 4 s: two seconds up and two down. At 3.5 s three quarters of the way down
    // gives 55 - 0.75 * 15 = 43.75. At 4.5 s the second cycle is a quarter of the way up, 40 +
    // 0.25 * 15, which is the same height.
    const struct {
        float at;  // seconds into the cycle
        float height;
        float size;
        float alpha;
    } cases[] = {{0.0f, 40.0f, 180.0f, 180.0f},   {1.0f, 47.5f, 200.0f, 217.5f},
                 {2.0f, 55.0f, 220.0f, 255.0f},   {3.0f, 47.5f, 200.0f, 217.5f},
                 {3.5f, 43.75f, 190.0f, 198.75f}, {4.5f, 43.75f, 190.0f, 198.75f}};
    float now = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // Steps by the difference from the last moment, because the marker gathers time and the
        // cases list absolute times. The zero step below then draws that moment without moving on.
        marker->Step(c.at - now);  // reaches the moment, drawn there by the next step
        now = c.at;
        marker->Step(0.0f);
        EXPECT_FLOAT_EQ(marker->transImage->localPosition().y, c.height);
        EXPECT_FLOAT_EQ(marker->transImage->sizeDelta().x, c.size);
        EXPECT_NEAR(marker->transImage->gameObject()->GetComponent<engine::Image>()->color.a,
                    c.alpha / 255.0f, 1e-5f);
    }
    marker->Hide();
    EXPECT_FALSE(marker->Shown());
}

// Drives the marker by direct Update calls: first without a target, where it must stay where the
// pool put it, then with a hero of the other side, whose position it takes over.
TEST_F(PowerFiguresTest, AVisionMarkerFollowsItsHeroAndShowsItsParticlesByTheRule) {
    StartDecider();
    Frames(1);  // the pool starts
    engine::GameObject* go = powerctx::TakeFromPool(
        Prefabs_Container::PREFAB_PLAYER_SPELL_VISION_MARKER, {5.0f, 5.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    auto* marker = powerctx::Ensure<PlayerSpell_VisionMarker>(go);
    ASSERT_NE(marker, nullptr);
    marker->Update();  // without a target: nothing
    EXPECT_EQ(go->transform()->position(), (core::Vector3{5.0f, 5.0f, 0.0f}));
    marker->Init_SpellVisionMarker(PLAYER_ID::PLAYER_1, &hero(5));
    EXPECT_EQ(go->name(), "PlayerSpell_VisionMarker");
    marker->Update();
    EXPECT_EQ(go->transform()->position(), hero(5).transform()->position());
    EXPECT_TRUE(go->transform()->Find("Particles")->gameObject()->activeSelf());
    // A dead target of the marker owner's own side: hidden.
    EXPECT_FALSE(
        PlayerSpell_VisionMarker::ParticlesShown(PLAYER_ID::PLAYER_2, [&]() -> HeroScript& {
            // The hero is marked dead while the argument is being built, so ParticlesShown already
            // sees the dead state. The reference return type hands over the arena's own hero, not
            // a copy.
            hero(5).set_deadNbRound(1);
            return hero(5);
        }()));
    // Undoes the death that was needed for the one check above.
    hero(5).set_deadNbRound(0);
}

}  // namespace
