/*
 * Runs the hero menu's figure through its deck heroes against a small made-up catalogue. The
 * fixture fills the hero, collection and deck singletons with the same four ids, then wires one
 * figure to an animation menu with four places. Tests either call ShowHero directly or let engine
 * time pass, then read the result from the figure: its parent transform tells the place,
 * currentSpike the decoration, and the animator state the movement.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/pictures/PictureComponents.h"
#include "collection/CollectionComponents.h"
#include "collection/HeroMenu.h"
#include "core/Json.h"
#include "core/Log.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Assets.h"
#include "engine/ui/UIRegistration.h"
#include "support/EngineFixture.h"

namespace {

// Deck heroes 111 (tier 1), 112 (tier 2), 113 (tier 3) and 114; the tier-2 decoration template
// does not exist, the tier-3 one does.
class HeroMenuTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Assets::SetRoot({});
        engine::RegisterUIComponents();
        RegisterPictureComponents();
        RegisterCollectionComponents();
        // The three tables share their ids: slot n of the deck holds hero 110 + n, and the
        // collection gives that hero its tier. So ShowHero(3, ...) shows hero 113, which is of
        // tier 3.
        EntityHeroDatas::instance().LoadExternal(
            core::Value::List({datatest::HeroEntry(111), datatest::HeroEntry(112),
                               datatest::HeroEntry(113), datatest::HeroEntry(114)}));
        const auto card = [](int id, int tier) {
            return core::Value::Table({{"id_entity", id}, {"tier", tier}, {"quantity", 1}});
        };
        EntityCollectionDatas::instance().LoadExternal(
            core::Value::List({card(111, 1), card(112, 2), card(113, 3), card(114, 1)}));
        PlayerEntityDeck::instance().LoadExternal(core::ParseJson(R"({"hero_deck": [
            {"slot": 1, "id_hero": 111}, {"slot": 2, "id_hero": 112},
            {"slot": 3, "id_hero": 113}, {"slot": 4, "id_hero": 114}], "item_deck": []})"));

        engine::GameObject* figure = engine::GameObject::Create("Hero");
        hero = figure->AddComponent<HeroMenu>();
        hero->spikesContainer = engine::GameObject::Create("Spikes", figure->transform());
        // Tier 1 has no decoration, so the list starts at tier 2: index 0 serves tier 2 and index
        // 1 tier 3.
        hero->spikeTemplates = {"collection/NoSuchDecoration", "collection/BuildEntity"};
        menu = engine::GameObject::Create("HeroAnimation")->AddComponent<HeroAnimationMenu>();
        menu->heroMenu = hero;
        for (int i = 0; i < 4; ++i) {
            menu->heroSpwanList.emplace_back(
                engine::GameObject::Create("Place " + std::to_string(i)));
        }
    }
    // Both point at components of the game objects made in SetUp; the fixture itself never deletes
    // them.
    HeroMenu* hero = nullptr;
    HeroAnimationMenu* menu = nullptr;
};

// The order of the calls matters: the tier-3 hero must leave a decoration standing for the last
// call to clear.
TEST_F(HeroMenuTest, TheTierChoosesTheDecorationAndThePlaceTheSpot) {
    menu->ShowHero(1, 2, 0);  // tier 1: none
    EXPECT_FALSE(hero->currentSpike);
    EXPECT_EQ(hero->transform()->parent(), menu->heroSpwanList[2]->transform());
    {
        core::LogCapture capture;  // tier 2 uses the first template, which is missing
        menu->ShowHero(2, 0, 0);
        EXPECT_FALSE(hero->currentSpike);
        EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "NoSuchDecoration"));
    }
    menu->ShowHero(3, 3, 0);  // tier 3: the second template
    ASSERT_TRUE(hero->currentSpike);
    EXPECT_EQ(hero->currentSpike->transform()->parent(), hero->spikesContainer->transform());
    EXPECT_EQ(hero->transform()->parent(), menu->heroSpwanList[3]->transform());
    // Hero 114 is of tier 1 and brings no decoration of its own, so an empty currentSpike proves
    // that the old one was dropped and not just replaced.
    menu->ShowHero(4, 1, 0);  // the previous decoration goes
    EXPECT_FALSE(hero->currentSpike);
}

TEST_F(HeroMenuTest, AChangeComesEveryTenSecondsWhileAllowed) {
    core::LogCapture capture;  // a tier-2 hero may come up, whose decoration is missing
    Advance(1.9);
    EXPECT_EQ(hero->transform()->parent(), nullptr);  // first change about 2 s in
    Advance(0.3);
    ASSERT_NE(hero->transform()->parent(), nullptr);

    // Switching off stops the changes but not the clock: after 30 s time has passed
    // CHANGE_SECONDS, which is why a single frame is enough for a change once the menu is allowed
    // again.
    menu->setHeroAnimationActive(false);
    EXPECT_FALSE(hero->spikesContainer->activeSelf());
    engine::Transform* place = hero->transform()->parent();
    Advance(30.0);
    EXPECT_EQ(hero->transform()->parent(), place);  // stays on its last hero
    EXPECT_GT(menu->time, HeroAnimationMenu::CHANGE_SECONDS);

    menu->setHeroAnimationActive(true);
    EXPECT_FALSE(hero->spikesContainer->activeSelf());  // the children stay as they were
    Step(1.0 / 60.0);
    EXPECT_LT(menu->time, 0.1f);  // changed at the next frame
}

// The figure's animator runs the place's movement, and the state behaviour attached to the
// movement states by data finds the figure.
TEST_F(HeroMenuTest, ThePlacesMovementPlaysOnTheFiguresAnimatorWithItsStateBehaviour) {
    // The animator is added here alone; the other tests show that ShowHero also works on a figure
    // without one.
    auto* animator = hero->gameObject()->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("hero", R"({
      "layers": [{"name": "Base Layer", "states": [
        {"name": "Idle"},
        {"name": "HeroMenuMove_1", "behaviours": [{"type": "HeroMenuStateMachine"}]},
        {"name": "HeroMenuMove_2", "behaviours": [{"type": "HeroMenuStateMachine"}]},
        {"name": "HeroMenuMove_3", "behaviours": [{"type": "HeroMenuStateMachine"}]},
        {"name": "HeroMenuMove_4", "behaviours": [{"type": "HeroMenuStateMachine"}]}]}]})"));
    // The controller has no transitions, so once Idle is entered it takes a ShowHero call to leave
    // it.
    Step(1.0 / 60.0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    for (int place = 0; place < 4; ++place) {
        SCOPED_TRACE(place);
        menu->ShowHero(1, place, 0);
        // Places count from 0 and movement states from 1: place 0 plays HeroMenuMove_1. The state
        // is read after a frame has run.
        Step(1.0 / 60.0);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("HeroMenuMove_" +
                                                                    std::to_string(place + 1)));
        auto* machine = animator->GetBehaviour<HeroMenuStateMachine>();
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->heroMenu.get(), hero);
        EXPECT_EQ(hero->transform()->parent(), menu->heroSpwanList[place]->transform());
    }
}

}  // namespace
