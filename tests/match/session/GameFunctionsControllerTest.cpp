/*
 * Exercises the GameFunctionsController component: the values its switches hold right after
 * AddComponent, the jungle switches addressed by position, and the single shared instance. The
 * tests put the component on a fresh game object under the engine fixture, write through the
 * setters and read back through the getters. A second controller is given one frame before its
 * removal is checked, and the first is then destroyed to see the shared reference turn false.
 */
#include "match/session/GameFunctionsController.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "match/api/GameConstants.h"
#include "support/EngineFixture.h"

namespace {

using GameFunctionsControllerTest = testsupport::EngineFixture;

TEST_F(GameFunctionsControllerTest, SwitchesStartAtTheirDefaults) {
    auto* switches =
        engine::GameObject::Create("Switches")->AddComponent<GameFunctionsController>();
    EXPECT_FALSE(switches->CanShowHeroTooltips());
    EXPECT_FALSE(switches->CanShowHeroStats());
    EXPECT_FALSE(switches->CanShowTowerTooltips());
    EXPECT_FALSE(switches->CanShowTowerStats());
    EXPECT_FALSE(switches->CanShowCoreTooltips());
    // The core offers no surrender unless a tutorial step turns it on; the back key and the
    // menu's surrender page offer it in every match.
    EXPECT_FALSE(switches->CanShowCoreSurrenderPopup());
    EXPECT_FALSE(switches->IsArrowHidden());
    EXPECT_TRUE(switches->IsTimerActive());
    EXPECT_TRUE(switches->IsNextTurnButtonActive());
    EXPECT_TRUE(switches->IsOctopusActive());
    EXPECT_TRUE(switches->IsBeginTurnActiveWhenHeroDesactivated());
    EXPECT_TRUE(switches->IsResourceActives());
    EXPECT_TRUE(switches->IsPortalBuffsActivated());
    EXPECT_TRUE(switches->IsStarsEnabled());
    for (int32_t camp = 0; camp < GameFunctionsController::kJungleCount; ++camp) {
        EXPECT_TRUE(switches->IsJungleActive(camp)) << camp;
    }
}

TEST_F(GameFunctionsControllerTest, JungleSwitchesByPosition) {
    auto* switches =
        engine::GameObject::Create("Switches")->AddComponent<GameFunctionsController>();
    switches->SetJunglesActives(false);
    // Order matters: the bulk write closes the six camps first, then this one is opened again, so
    // the loop expects true at JUNGLE_R_A alone.
    switches->SetJungleActive(GameFunctionsController::JUNGLE_R_A, true);
    for (int32_t camp = 0; camp < GameFunctionsController::kJungleCount; ++camp) {
        EXPECT_EQ(switches->IsJungleActive(camp), camp == GameFunctionsController::JUNGLE_R_A)
            << camp;
    }
    // Outside the six positions: always active, and a write changes nothing.
    switches->SetJungleActive(6, false);
    switches->SetJungleActive(-1, false);
    EXPECT_TRUE(switches->IsJungleActive(6));
    EXPECT_TRUE(switches->IsJungleActive(-1));
    // Both writes outside the range asked for false, so this camp still reading true shows that
    // neither of them reached it.
    EXPECT_TRUE(switches->IsJungleActive(GameFunctionsController::JUNGLE_R_A));
}

TEST_F(GameFunctionsControllerTest, ASecondControllerRemovesItselfAndLeavesTheFirst) {
    auto* first = engine::GameObject::Create("First")->AddComponent<GameFunctionsController>();
    engine::GameObject* secondObject = engine::GameObject::Create("Second");
    secondObject->AddComponent<GameFunctionsController>();
    Frames(1);
    EXPECT_EQ(GameFunctionsController::instance.get(), first);
    // Only the component goes: its game object is still there to be asked for it.
    EXPECT_EQ(secondObject->GetComponent<GameFunctionsController>(), nullptr);
    engine::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(GameFunctionsController::instance);
}

}  // namespace
