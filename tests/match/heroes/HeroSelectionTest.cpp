// A finger on a hero and the hero's readiness: who may select it, the moves it has left and
// the look of launchable and spent heroes.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/ui/RawImage.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroArena.h"
#include "ui/curves/ScalingAnimation.h"

namespace {

using Effects = HeroSpellsEffectManager;

class HeroSelectionTest : public matchtest::HeroArenaTest {};

TEST_F(HeroSelectionTest, OnlyTheLocalSidesLivingHeroesInItsTurnAreSelected) {
    struct Case {
        const char* name;
        int32_t id;
        void (*prepare)(HeroScript&);
        bool selected;
    };
    const Case cases[] = {
        {"own hero", 1, [](HeroScript&) {}, true},
        {"opponent", 5, [](HeroScript&) {}, false},
        {"dead", 1, [](HeroScript& h) { h.deadNbRound = 2; }, false},
        {"spored", 1,
         [](HeroScript& h) {
             h.spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_SPORE, 1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFirstTurn();
        c.prepare(hero(c.id));
        hero(c.id).OnPointerDown();
        EXPECT_EQ(control().SelectedHero() == &hero(c.id), c.selected);
        EXPECT_EQ(control().goHeroFocused.get(), hero(c.id).gameObject());
        EXPECT_EQ(hero(c.id).timerShowTooltip, 0.0f);
        hero(c.id).OnPointerUp();
        EXPECT_EQ(hero(c.id).timerShowTooltip, -1.0f);
    }
}

TEST_F(HeroSelectionTest, AnExtraMoveFromABuffIsUsedByTheNextMove) {
    StartFirstTurn();
    HeroScript& h = hero(2);
    h.specialAltMoveSup = true;
    EXPECT_EQ(h.GetCountMove(), 2);
    h.canBeActivated = false;
    h.playing = true;
    h.CheckNextMove();
    EXPECT_TRUE(h.canBeActivated);
    EXPECT_FALSE(h.specialAltMoveSup);
    EXPECT_FALSE(h.playing);
    EXPECT_EQ(h.GetCountMove(), 1);
    EXPECT_TRUE(h.selectableAnimation);
}

TEST_F(HeroSelectionTest, ASpentHeroTurnsGreyAndStopsItsIdleAnimation) {
    StartFirstTurn();
    HeroScript& h = hero(2);
    h.set_canBeActivated(true);
    EXPECT_FALSE(h.shownGrey);
    EXPECT_TRUE(h.PlayAnim);
    h.canBeActivated = false;
    h.CheckNextMove();
    EXPECT_TRUE(h.grayscale);
    EXPECT_FALSE(h.selectableAnimation);
    EXPECT_EQ(h.GetCountMove(), 0);
    // The face is drawn through the scene's grey material, and in colour again once freed.
    ASSERT_TRUE(h.heroImage);
    ASSERT_NE(h.heroImage->material, nullptr) << "the spent hero's face keeps its colours";
    EXPECT_EQ(h.heroImage->material->shader(), "GrayScale");
    h.SetGrayscale(false);
    EXPECT_EQ(h.heroImage->material, nullptr);
}

// A launchable flying hero breathes: the shipped hero carries the scaling animation on its
// graphics root, which its fly layer switches on and a ground layer leaves off.
TEST_F(HeroSelectionTest, ALaunchableFlyingHeroBreathes) {
    StartFirstTurn();
    HeroScript& h = hero(2);
    engine::Transform* root = h.transform()->Find("Animated_Graphics_Container");
    ASSERT_NE(root, nullptr);
    auto* scaling = root->gameObject()->GetComponent<ScalingAnimation>();
    ASSERT_NE(scaling, nullptr) << "no idle animation for flying heroes";
    const struct {
        const char* layer;
        bool scales;
    } cases[] = {{"PLAYER1_HERO", false}, {"PLAYER1_FLY", true}, {"PLAYER2_FLY", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        h.gameObject()->SetLayer(engine::LayerMask::NameToLayer(c.layer));
        h.SetSelectableAnimation(false);
        const core::Vector3 size = root->localScale();
        h.SetSelectableAnimation(true);
        EXPECT_EQ(scaling->enabled(), c.scales);
        Frames(20);
        EXPECT_EQ(root->localScale().x != size.x, c.scales);
        // Spent: the root is back at its size.
        h.SetSelectableAnimation(false);
        EXPECT_FLOAT_EQ(root->localScale().x, size.x);
    }
}

TEST_F(HeroSelectionTest, TheLastSpentHeroOfTheLocalSideSetsTheEndTurnButtonPulsing) {
    StartFirstTurn();
    auto* bar = engine::GameObject::CreateUI("Players_UI")->AddComponent<Player_UI>();
    rounds().Players_UI = bar;
    for (int32_t id = 0; id < 8; ++id) {
        hero(id).canBeActivated = false;
    }
    hero(5).CheckNextMove();
    EXPECT_FALSE(bar->IsNextTurnButtonPulsing) << "an opponent's move is no hint to the local side";
    hero(3).canBeActivated = true;
    hero(2).CheckNextMove();
    EXPECT_FALSE(bar->IsNextTurnButtonPulsing);  // hero 3 may still move
    hero(3).canBeActivated = false;
    hero(3).CheckNextMove();
    EXPECT_TRUE(bar->IsNextTurnButtonPulsing);
}

// The hint to end the turn is taken back, with the button at its own size again, as soon as a
// hero of the local side may move again (the tutorial frees its heroes after a move so); an
// opponent's hero freed leaves it.
TEST_F(HeroSelectionTest, AHeroOfTheLocalSideFreedAgainTakesBackTheEndTurnHint) {
    const struct {
        int32_t id;
        bool pulsing;
    } cases[] = {{2, false}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        StartFirstTurn();
        auto* bar = engine::GameObject::CreateUI("Players_UI")->AddComponent<Player_UI>();
        bar->btn_EndTurn = engine::GameObject::CreateUI("EndTurn", bar->transform());
        rounds().Players_UI = bar;
        for (int32_t id = 0; id < 8; ++id) {
            hero(id).canBeActivated = false;
        }
        hero(3).CheckNextMove();
        ASSERT_TRUE(bar->IsNextTurnButtonPulsing);
        bar->_nextTurnButtonPulsingDurationInSeconds = 0.15f;
        bar->Update();
        ASSERT_GT(bar->btn_EndTurn->transform()->localScale().x, 1.5f);
        hero(c.id).set_canBeActivated(true);
        EXPECT_EQ(bar->IsNextTurnButtonPulsing, c.pulsing);
        if (!c.pulsing) {
            EXPECT_EQ(bar->btn_EndTurn->transform()->localScale(), core::Vector3(1.0f, 1.0f, 1.0f));
            bar->Update();
            EXPECT_EQ(bar->btn_EndTurn->transform()->localScale(), core::Vector3(1.0f, 1.0f, 1.0f));
        }
    }
}

}  // namespace
