// The last advanced match: armed on the lobby's play button, it sets up the full map with the
// shop against a computer core of 1500, leads the player through the shop with the hand during
// the computer's turns until his first item is activated, and its victory ends the advanced
// tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/ProComputerMatchFixture.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialProGameStep6.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

const std::vector<std::string> kStep6Lines = {"_TUTORIAL_STEP_6_TXT_1", "_TUTORIAL_STEP_6_TXT_2",
                                              "_TUTORIAL_STEP_6_TXT_3"};

class TutorialProGameStep6Test : public protutotest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        ShowKeys(kStep6Lines);
        step = MakeStep<TutorialProGameStep6>(6);
    }
    void StartMatch() {
        EnterLobby();
        RunTutorial();
        ASSERT_TRUE(PressPlay());
        shop = SubMenuPanel::instance.get();
        ASSERT_NE(shop, nullptr);
        // Four shop entries: an empty one, then costs 3, 5 and 8.
        const int32_t ids[4] = {-1, 10, 11, 12};
        const int32_t costs[4] = {1, 3, 5, 8};
        for (size_t i = 0; i < 4; ++i) {
            if (!shop->itemsByCost[i]) {
                shop->itemsByCost[i] =
                    engine::GameObject::CreateUI("Item")->AddComponent<MenuItem_Item>();
            }
            shop->itemsByCost[i]->item_clientID = ids[i];
            shop->itemsByCost[i]->item_cost = costs[i];
            shop->itemsByCost[i]->isActivationPending = false;
            shop->itemsByCost[i]->transform()->SetPosition(
                {100.0f + 80.0f * static_cast<float>(i), 700.0f, 0.0f});
        }
        // Each place the hand may point at is told apart by its position.
        shop->buttonMenu->transform()->SetPosition({300.0f, 100.0f, 0.0f});
        shop->buttonSwitchPlayerUI->transform()->SetPosition({600.0f, 100.0f, 0.0f});
    }
    // Where the hand points, or none when hidden.
    engine::GameObject* Pointed() {
        Frames(1);
        if (!hand->IsVisible()) {
            return nullptr;
        }
        for (engine::GameObject* candidate :
             {shop->buttonMenu.get(), shop->buttonSwitchPlayerUI->gameObject(),
              step->targetItem ? step->targetItem->gameObject() : nullptr}) {
            if (candidate == nullptr) {
                continue;
            }
            const core::Vector3 at = candidate->transform()->position();
            const float offset = candidate == shop->buttonMenu.get() ? 50.0f : 0.0f;
            if (hand->transform()->position() == at + core::Vector3(offset, offset, 0.0f)) {
                return candidate;
            }
        }
        return hand->gameObject();
    }
    void ShowPanels(bool own, bool opponent) {
        shop->playerItemUI->SetActive(own);
        shop->opponentItemUI->SetActive(opponent);
    }
    SubMenuPanel* shop = nullptr;
    TutorialProGameStep6* step = nullptr;
};

TEST_F(TutorialProGameStep6Test, TheMatchIsPlayedThroughItsScriptAndEndsTheAdvancedTutorial) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 1500);
    EXPECT_TRUE(GameFunctionsController::instance->timerActive);
    EXPECT_TRUE(GameFunctionsController::instance->IsResourceActives());
    EXPECT_TRUE(GameFunctionsController::instance->IsPortalBuffsActivated());
    EXPECT_TRUE(TutorialGame::Hub()->btnShop->activeSelf());
    // The launch registers the match.
    ASSERT_TRUE(RunUntil([this] { return !CallsOf("GameGateway_play").empty(); }, 3.0));

    for (size_t i = 0; i < kStep6Lines.size(); ++i) {
        ASSERT_TRUE(RunUntil([this, i] { return lines.size() == i + 1; }, 6.0)) << i;
        TapLine();
    }
    EXPECT_EQ(lines, kStep6Lines);

    // The first item activated is logged once.
    TutorialGame::Hub()->OnItemActivation(shop->itemsByCost[1].get());
    TutorialGame::Hub()->OnItemActivation(shop->itemsByCost[1].get());
    EXPECT_EQ(EventCount("FIRST_ITEM_USED"), 1);

    // The victory: "step" 7, finished, sent once; 2 s later the tutorial is off for good.
    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    RunFor(3.0);
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "7");
    EXPECT_EQ(Arg(report[0], "finished"), "True");
    EXPECT_EQ(Arg(report[0], "end_game_id"), "77");
    EXPECT_TRUE(manager->IsFinished());
    EXPECT_EQ(manager->GetCurrentStep(), nullptr);
    EXPECT_FALSE(GameConstants::isTutorial);
}

TEST_F(TutorialProGameStep6Test, TheTargetIsTheFirstRealEntryBelowTheGold) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        int32_t gold;
        int target;  // index of the chosen entry, -1: none yet
    };
    // 2 buys only the empty entry; 3 equals the first real cost; 4 is above it.
    const Case cases[] = {{2, -1}, {3, -1}, {4, 1}, {9, 1}};
    for (const Case& c : cases) {
        TutorialGame::Hub()->OnGoldObtained(c.gold);
        EXPECT_EQ(step->targetItem.get(),
                  c.target < 0 ? nullptr : shop->itemsByCost[c.target].get())
            << c.gold;
        EXPECT_EQ(step->enoughtGoldToBuyItem, c.target >= 0) << c.gold;
    }
}

TEST_F(TutorialProGameStep6Test, TheHandLeadsThroughTheShopOnTheComputersTurnsOnly) {
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    TutorialGame* hub = TutorialGame::Hub();
    engine::GameObject* shopButton = shop->buttonMenu.get();
    engine::GameObject* switchButton = shop->buttonSwitchPlayerUI->gameObject();
    ASSERT_NE(shopButton, nullptr);

    // No target yet: nothing to show.
    Round_Manager::instance->player_turn = PLAYER_ID::PLAYER_1;
    ShowPanels(false, false);
    hub->OnLaunchRound(PLAYER_ID::PLAYER_1, 2);
    EXPECT_EQ(Pointed(), nullptr);

    hub->OnGoldObtained(4);
    ASSERT_EQ(step->targetItem.get(), shop->itemsByCost[1].get());
    engine::GameObject* target = shop->itemsByCost[1]->gameObject();
    // The player's own turn hides the hand.
    hub->OnLaunchRound(PLAYER_ID::PLAYER_2, 3);
    EXPECT_EQ(Pointed(), nullptr);
    // The computer's turn with the shop closed: the shop button.
    hub->OnLaunchRound(PLAYER_ID::PLAYER_1, 4);
    EXPECT_EQ(Pointed(), shopButton);
    // The shop opens on the opponent's panel: the switch button; on the player's: the target.
    ShowPanels(false, true);
    hub->OnShowMenuItem();
    EXPECT_EQ(Pointed(), switchButton);
    ShowPanels(true, false);
    hub->OnSetMenuItemVisibility(PLAYER_ID::PLAYER_2);
    EXPECT_EQ(Pointed(), target);
    // Bought: hidden; cancelled: the target again; bought again and closed: hidden.
    shop->itemsByCost[1]->isActivationPending = true;
    hub->OnSelectedItem(shop->itemsByCost[1].get());
    EXPECT_EQ(Pointed(), nullptr);
    shop->itemsByCost[1]->isActivationPending = false;
    hub->OnUnselectedItem(shop->itemsByCost[1].get());
    EXPECT_EQ(Pointed(), target);
    shop->itemsByCost[1]->isActivationPending = true;
    hub->OnHideMenuItem();
    EXPECT_EQ(Pointed(), nullptr);
    // Pending with the shop closed at the next computer turn: the hand is left as it is.
    ShowPanels(false, false);
    hub->OnLaunchRound(PLAYER_ID::PLAYER_1, 6);
    EXPECT_EQ(Pointed(), nullptr);
    // The shop opened in the player's own turn: hidden.
    shop->itemsByCost[1]->isActivationPending = false;
    Round_Manager::instance->player_turn = PLAYER_ID::PLAYER_2;
    ShowPanels(true, false);
    hub->OnShowMenuItem();
    EXPECT_EQ(Pointed(), nullptr);

    // Once an item is activated no hook shows the hand again.
    hub->OnItemActivation(shop->itemsByCost[1].get());
    Round_Manager::instance->player_turn = PLAYER_ID::PLAYER_1;
    ShowPanels(false, false);
    hub->OnLaunchRound(PLAYER_ID::PLAYER_1, 8);
    hub->OnHideMenuItem();
    hub->OnUnselectedItem(shop->itemsByCost[1].get());
    EXPECT_EQ(Pointed(), nullptr);
}

}  // namespace
