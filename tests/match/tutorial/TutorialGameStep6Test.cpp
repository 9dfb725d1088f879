// The sixth beginner match: the match against four other heroes with match gold and the shop,
// which starts only once the narrator's three lines are read; the hand that leads the player,
// in the computer's turns, to buy the first power he can afford; and the end, which advances
// the tutorial only once a power was used.
#include "match/tutorial/TutorialGameStep6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "match/arena/CoreScript.h"
#include "match/computer/GameAI.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/TutorialComputerMatchFixture.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFirstChest.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class TutorialGameStep6Test : public tutomatchtest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        AddCatalogueHeroes({144, 145, 147, 150});
        step = MakeStep<TutorialGameStep6>("GameStep6");
        step->aFlask = std::make_shared<engine::Sprite>();
        step->Narrator = std::make_shared<engine::Sprite>();
        BuildManager(step);
    }
    // The client's start: the step runs with the lobby there, the lobby's load and the show
    // of the start scene reach it too.
    void StartInTheLobby() {
        EnterLobby(false);
        manager->ExecuteTutorial();
        manager->OnLevelLoaded(1, "MainMenu");
        manager->OnShowStartScene();
    }
    // Into the match and through its three lines; the first round has started.
    void PlayUpToTheFirstRound() {
        StartInTheLobby();
        ASSERT_TRUE(PressPlayAndWaitForTheMatch());
        ReadLines(3);
        ASSERT_TRUE(RunUntil([this] { return rounds().isStarted; }, 3.0));
    }
    // The player's shop: an empty entry, then powers of costs 4, 2 and 6.
    void StockTheShop() {
        const int32_t ids[4] = {-1, 7, 8, 9};
        const int32_t costs[4] = {-1, 4, 2, 6};
        for (size_t i = 0; i < 4; ++i) {
            MenuItem_Item* entry = shop().itemsByCost[i].get();
            ASSERT_NE(entry, nullptr);
            entry->item_clientID = ids[i];
            entry->item_cost = costs[i];
        }
    }
    SubMenuPanel& shop() const { return *SubMenuPanel::instance; }
    MenuItem_Item* Entry(size_t i) const { return shop().itemsByCost[i].get(); }
    // The hand taps on `object` (with the offset), looping.
    ::testing::AssertionResult HandOn(engine::GameObject* object, float offset = 0.0f) {
        // The hand follows on the frame after the shop's layout placed a panel just shown.
        Frames(2);
        if (!hand->IsVisible()) {
            return ::testing::AssertionFailure() << "the hand is hidden";
        }
        const core::Vector3 expected =
            object->transform()->position() + core::Vector3(offset, offset, 0.0f);
        const core::Vector3 at = hand->transform()->position();
        if (std::abs(at.x - expected.x) >= 0.01f || std::abs(at.y - expected.y) >= 0.01f) {
            return ::testing::AssertionFailure()
                   << "the hand is at " << at.x << ", " << at.y << " instead of " << expected.x
                   << ", " << expected.y;
        }
        return ::testing::AssertionSuccess();
    }
    bool HandHidden() {
        Frames(1);
        return !hand->IsVisible();
    }
    TutorialGameStep6* step = nullptr;
};

TEST_F(TutorialGameStep6Test, TheMatchBeginsAfterItsLinesAndAWinWithoutAPowerDoesNotAdvance) {
    for (const char* key :
         {"_TUTORIAL_STEPNEW_6_TXT_1", "_TUTORIAL_STEPNEW_6_TXT_2", "_TUTORIAL_STEPNEW_6_TXT_3"}) {
        TextManager::dictionaryUI[key] = key;
    }
    StartInTheLobby();
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    ASSERT_TRUE(PressPlayAndWaitForTheMatch());
    const int32_t opponents[4] = {144, 147, 150, 145};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].entityId, opponents[i]) << i;
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].level, 1) << i;
    }
    EXPECT_EQ(GameLocal::player2HeroesSelections[0].entityId, 111);

    // Gold, the shop and the portal buffs on; the computer's heroes with shares of their own
    // base life.
    const GameFunctionsController& switches = *GameFunctionsController::instance;
    EXPECT_TRUE(TutorialGame::Hub()->btnShop->activeSelf());
    EXPECT_TRUE(switches.resourceActives);
    EXPECT_TRUE(switches.portalBuffsActivated);
    EXPECT_TRUE(switches.timerActive);
    EXPECT_TRUE(switches.jungleBAEnabled && switches.jungleRCEnabled);
    EXPECT_FALSE(switches.octopusEnabled);
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 600);
    const float shares[4] = {0.8f, 0.1f, 0.3f, 0.2f};
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(hero(id).HP(),
                  static_cast<int32_t>(static_cast<float>(hero(id).get_baseHP()) * shares[id]))
            << "hero " << id;
    }

    // The lines, with the flask, the narrator and the flask again; no round before the last
    // one is read.
    const std::shared_ptr<engine::Sprite> icons[3] = {step->aFlask, step->Narrator, step->aFlask};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(RunUntil([this, i] { return lines.size() == i + 1; })) << i;
        EXPECT_EQ(popup->icon->sprite, icons[i]) << i;
        EXPECT_TRUE(popup->IsIconVisible()) << i;
        EXPECT_FALSE(rounds().isStarted) << i;
        TapLine();
    }
    const std::vector<std::string> expected = {
        "_TUTORIAL_STEPNEW_6_TXT_2", "_TUTORIAL_STEPNEW_6_TXT_1", "_TUTORIAL_STEPNEW_6_TXT_3"};
    EXPECT_EQ(lines, expected);
    ASSERT_TRUE(RunUntil([this] { return rounds().isStarted; }, 3.0));
    // Lines read before the computer match was launched: the round waited for the launch,
    // and the player plays first.
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);
    EXPECT_TRUE(GameAI::Instance()->GetAI() != nullptr);

    // "win" before any power was used: the match ends, the tutorial does not advance.
    SendTutorialConfig(R"({"win":true})");
    Frames(3);
    EXPECT_TRUE(Base_Manager::instance->gameIsEnd);
    EXPECT_EQ(EventCount("CORE_DESTROYED_ENEMY"), 1);
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());
    RunUntil([] { return false; }, 3.0);
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());
    EXPECT_TRUE(step->IsRunning());
}

TEST_F(TutorialGameStep6Test, TheFirstPowerAboveTheGoldIsTheTarget) {
    PlayUpToTheFirstRound();
    ASSERT_FALSE(HasFatalFailure());
    StockTheShop();
    ASSERT_FALSE(HasFatalFailure());
    struct Gain {
        int32_t gold;
        int targetIndex;  // -1: none yet
    };
    // Gold equal to the cheapest cost buys nothing; one more makes that power the target,
    // which stays once found.
    const Gain gains[] = {{1, -1}, {2, -1}, {3, 2}, {10, 2}};
    for (const Gain& gain : gains) {
        TutorialGame::Hub()->OnGoldObtained(gain.gold);
        if (gain.targetIndex < 0) {
            EXPECT_FALSE(step->targetItem) << gain.gold;
            EXPECT_FALSE(step->enoughtGoldToBuyItem) << gain.gold;
        } else {
            EXPECT_EQ(step->targetItem.get(), Entry(static_cast<size_t>(gain.targetIndex)))
                << gain.gold;
            EXPECT_TRUE(step->enoughtGoldToBuyItem) << gain.gold;
        }
    }
}

TEST_F(TutorialGameStep6Test, TheHandLeadsThroughTheShopInTheComputersTurnUntilAPowerIsUsed) {
    PlayUpToTheFirstRound();
    ASSERT_FALSE(HasFatalFailure());
    StockTheShop();
    ASSERT_FALSE(HasFatalFailure());
    TutorialGame& hub = *TutorialGame::Hub();
    hub.OnGoldObtained(5);
    MenuItem_Item* target = step->targetItem.get();
    ASSERT_EQ(target, Entry(1));
    engine::GameObject* shopButton = shop().buttonMenu.get();
    engine::GameObject* switchButton = shop().buttonSwitchPlayerUI->gameObject();

    // The player's own round: no hand.
    hub.OnLaunchRound(PLAYER_ID::PLAYER_2, 1);
    EXPECT_TRUE(HandHidden());
    // The computer's round, the shop closed: the hand taps the shop button.
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    hub.OnLaunchRound(PLAYER_ID::PLAYER_1, 2);
    EXPECT_TRUE(HandOn(shopButton, 50.0f));
    // Opened on the player's own panel: on the power.
    shop().showSubMenuItems();
    EXPECT_TRUE(HandOn(target->gameObject()));
    // Switched to the opponent's panel: on the switch button; switched back: on the power.
    shop().OnButtonSwitchPlayerUIClick();
    ASSERT_TRUE(shop().opponentItemUI->activeSelf());
    EXPECT_TRUE(HandOn(switchButton));
    shop().OnButtonSwitchPlayerUIClick();
    EXPECT_TRUE(HandOn(target->gameObject()));
    // Bought: the hand goes; closing the shop with the purchase pending keeps it away.
    target->isActivationPending = true;
    hub.OnSelectedItem(target);
    EXPECT_TRUE(HandHidden());
    shop().showSubMenuItems();
    EXPECT_TRUE(HandHidden());
    // Cancelled: back on the power; the shop closed without a purchase: on the shop button.
    target->isActivationPending = false;
    hub.OnUnselectedItem(target);
    EXPECT_TRUE(HandOn(target->gameObject()));
    hub.OnHideMenuItem();
    EXPECT_TRUE(HandOn(shopButton, 50.0f));
    // Opened in the player's own turn: no hand.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    hub.OnShowMenuItem();
    EXPECT_TRUE(HandHidden());

    // The power activated: logged once, and the guide stays silent from then on.
    hub.OnItemActivation(target);
    hub.OnItemActivation(target);
    EXPECT_EQ(EventCount("FIRST_ITEM_USED"), 1);
    EXPECT_TRUE(step->firstItemUsed);
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    hub.OnLaunchRound(PLAYER_ID::PLAYER_1, 4);
    EXPECT_TRUE(HandHidden());

    // Now the fall of the computer's core advances the tutorial.
    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 3.0));
    EXPECT_EQ(Arg(CallsOf("PlayerGateway_updatePlayerTutorial")[0], "step"), "2");
    EXPECT_FALSE(step->IsRunning());
}

TEST_F(TutorialGameStep6Test, TheReplayFromTheLobbyFacesThisStepsOpponentsAndFindsANewTarget) {
    PlayUpToTheFirstRound();
    ASSERT_FALSE(HasFatalFailure());
    StockTheShop();
    ASSERT_FALSE(HasFatalFailure());
    TutorialGame::Hub()->OnGoldObtained(5);
    ASSERT_TRUE(step->targetItem);
    Base_Manager::instance->EndGame(PLAYER_ID::PLAYER_1, false, false, false, false);
    Frames(3);
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());

    // The rosters held are those of an earlier step's match against other heroes.
    GameAI::SetHero(PLAYER_ID::PLAYER_1, 1, 117, 1);
    EnterLobby();
    EXPECT_EQ(step->AttachedAction(), 2);
    EXPECT_FALSE(step->targetItem);
    ASSERT_TRUE(PressPlayAndWaitForTheMatch());
    EXPECT_EQ(GameLocal::player1HeroesSelections[0].entityId, 144);
    EXPECT_EQ(GameLocal::player2HeroesSelections[0].entityId, 111);
    ReadLines(3);
    StockTheShop();
    ASSERT_FALSE(HasFatalFailure());
    // The gold reached before still counts; the new shop gives the new target.
    EXPECT_TRUE(step->enoughtGoldToBuyItem);
    TutorialGame::Hub()->OnGoldObtained(3);
    EXPECT_EQ(step->targetItem.get(), Entry(2));
}

TEST_F(TutorialGameStep6Test, TheLobbyStaysOpenExceptTheBaseTabDuringTheFirstUpgrade) {
    auto* chest = MakeStep<TutorialFirstChest>("FirstChest");
    manager->tutorialFirstChest = chest;
    StartInTheLobby();
    struct Change {
        int toggle;  // 0 base, 1 build, 2 shop
        bool state;
        TutorialFirstChest::State chestState;
        bool locked;
    };
    const Change changes[] = {
        {0, true, TutorialFirstChest::State::ProcessFirstUpgrade, true},
        {0, false, TutorialFirstChest::State::ProcessFirstUpgrade, false},
        {0, true, TutorialFirstChest::State::Idle, false},
        {1, true, TutorialFirstChest::State::ProcessFirstUpgrade, false},
        {2, true, TutorialFirstChest::State::ProcessFirstUpgrade, false},
    };
    for (const Change& change : changes) {
        NavBarToggle* toggles[3] = {lobby.base, lobby.build, lobby.shop};
        chest->currentState = change.chestState;
        lobby.messageLock->SetActive(true);
        step->OnNavBarToggleChanged(toggles[change.toggle], change.state);
        EXPECT_EQ(lobby.lock->activeSelf(), change.locked) << change.toggle << change.state;
        EXPECT_TRUE(lobby.lockTop->activeSelf());
        EXPECT_FALSE(lobby.messageLock->activeSelf());
    }
}

}  // namespace
