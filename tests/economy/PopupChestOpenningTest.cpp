#include "economy/PopupChestOpenning.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/GameManager.h"
#include "data/ChestDatas.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "data/PlayerData.h"
#include "economy/CurrencyBalance.h"
#include "economy/PlayerWallets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyLinks.h"
#include "match/api/GameConstants.h"
#include "tutorial/TutorialMainMenu.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

struct BadgeRecorder : LobbyLinks {
    int newCards = 0;
    int upgradable = 0;
    void IncrNbNewEntityNotifValue() override { ++newCards; }
    void IncrNbEntityUpgradableNotifValue() override { ++upgradable; }
};

// A catalogue of three items: 201 and 202 with tiers needing 2 then 4 copies, 203 with one tier.
class PopupChestOpenningTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        for (int32_t id : {201, 202, 203}) {
            auto entity = std::make_shared<EntityDatas::EntityData>();
            entity->id = id;
            entity->name = "Card " + std::to_string(id);
            entity->rarity = 2;
            entity->tiers.Set(1, {1, 1, 0, {}, {}});
            if (id != 203) {
                entity->tiers.Set(2, {2, 2, 10, {}, {}});
                entity->tiers.Set(3, {3, 4, 20, {}, {}});
            }
            EntityDatas::instance().PutEntity(entity);
        }
        EntityCollectionDatas::instance().AddNewEntityToCollection(201, 1);
        EntityCollectionDatas::instance().AddNewEntityToCollection(203, 5);
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        Gold()->InitBalance(100);
        badges = std::make_shared<BadgeRecorder>();
        LobbyLinks::SetCurrent(badges);
    }

    static CurrencyBalance* Gold() {
        return PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_SOFT);
    }
    static CurrencyBalance* Gems() {
        return PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_HARD);
    }
    static int32_t Owned(int32_t id) {
        const auto card = EntityCollectionDatas::instance().GetEntityCollection(id);
        return card ? card->quantity : -1;
    }
    static Value Content(int32_t gold, int32_t gems,
                         std::vector<std::pair<int32_t, int32_t>> cards) {
        Value entities = Value::List();
        for (const auto& [id, n] : cards) {
            entities.AsList()->Add(Value::List({Value(id), Value(std::to_string(n))}));
        }
        return Value::Table(
            {{"chest_type", 1},
             {"currency_reward", Value::Table({{"softCurrency", gold}, {"hardCurrency", gems}})},
             {"entities", entities}});
    }
    void Pop() { Advance(PopupChestOpenning::kChestPopSeconds + 0.1); }
    void Tap(PopupChestOpenning* popup) {
        popup->nextBtn->Press();
        ui.Frame(1);
    }
    static bool IsShowing(PopupChestOpenning* popup) {
        return PopupManager::current().get() == popup;
    }

    PlayerData* player = nullptr;
    std::shared_ptr<BadgeRecorder> badges;
};

TEST_F(PopupChestOpenningTest, GoldThenEachCardThenTheStepAfterTheLastCloses) {
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    ChestDatas::instance().OpenChest(Content(50, 0, {{201, 3}, {202, 2}, {999, 4}, {203, 1}}));
    EXPECT_EQ(Owned(201), 1);

    Pop();
    // The collection learns the cards when the chest has popped; an id missing from the
    // catalogue is skipped.
    EXPECT_EQ(Owned(201), 4);
    EXPECT_EQ(Owned(202), 2);
    EXPECT_EQ(Owned(203), 6);
    EXPECT_EQ(badges->newCards, 1);
    EXPECT_EQ(popup->nbCardInChestTxt->text(), "3");  // 4 steps, the gold shown
    EXPECT_EQ(popup->amountWon->text(), "+50");
    EXPECT_EQ(Gold()->GetValidatedAmount(), 150);

    const std::vector<std::pair<std::string, std::string>> cards = {
        {"x3", "2"}, {"x2", "1"}, {"x1", "0"}};
    for (const auto& [amount, left] : cards) {
        Tap(popup);
        EXPECT_EQ(popup->amountWon->text(), amount);
        EXPECT_EQ(popup->nbCardInChestTxt->text(), left);
        EXPECT_TRUE(IsShowing(popup));
    }
    // The last card's count has run out by now: the next step closes the pop-up (and destroys
    // it, so nothing of it is read after).
    Tap(popup);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    EXPECT_EQ(Gold()->GetValidatedAmount(), 150);
}

// The chest's animator is told when the chest pops (once, at its first activation) and when
// each card comes out; the card shows 0.135 s after it came out.
TEST_F(PopupChestOpenningTest, TheAnimatorHearsTheChestPopAndEachCardComingOut) {
    PopupAlert* before = PopupAlert::Show("Before", "a pop-up shown first");
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    ASSERT_FALSE(IsShowing(popup));  // waits behind the first one
    engine::GameObject* chest = engine::GameObject::CreateUI("Chest", popup->transform());
    auto* animator = chest->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("chest", R"({
      "parameters": [{"name": "ChestPop", "type": "Trigger"},
                     {"name": "EntityGetOutOfChest", "type": "Trigger"}],
      "layers": [{"name": "Base Layer", "states": [
        {"name": "Closed", "transitions": [{"to": "Popped",
          "conditions": [{"parameter": "ChestPop", "mode": "If"}]}]},
        {"name": "Popped", "transitions": [{"to": "CardOut",
          "conditions": [{"parameter": "EntityGetOutOfChest", "mode": "If"}]}]},
        {"name": "CardOut", "transitions": [{"to": "Popped", "hasExitTime": true,
          "exitTime": 0.5}]}]}]})"));
    popup->cardAndChestAnimator = animator;
    const auto state = [animator] { return animator->GetCurrentAnimatorStateInfo(0).name; };
    ui.Frame(1);
    EXPECT_NE(state(), "Popped");
    before->Close();
    ui.Frame(2);
    ASSERT_TRUE(IsShowing(popup));
    EXPECT_EQ(state(), "Popped");

    ChestDatas::instance().OpenChest(Content(0, 0, {{201, 1}, {202, 1}}));
    Advance(PopupChestOpenning::kChestPopSeconds);
    ui.Frame(2);
    EXPECT_EQ(state(), "CardOut");  // the first card
    EXPECT_FALSE(popup->entityPanel->activeSelf());
    Advance(0.15);
    EXPECT_TRUE(popup->entityPanel->activeSelf());
    Advance(1.5);
    EXPECT_EQ(state(), "Popped");
    Tap(popup);  // the second card
    EXPECT_EQ(state(), "CardOut");
}

TEST_F(PopupChestOpenningTest, ATapDuringACountShowsTheCardsFinalStateAndBadgesOnlyACrossing) {
    struct Case {
        int32_t id;
        int32_t won;
        const char* counter;
        const char* level;
        float fill;
        int upgradable;
    };
    const std::vector<Case> cases = {
        {201, 1, "2 / 2", "LEVEL 1", 1.0f, 1},  // 1 held, reaches the 2 required
        {201, 1, "3 / 2", "LEVEL 1", 1.5f, 0},  // already enough before: no new badge
        {203, 4, "9", "LEVEL MAX", 1.0f, 0},    // one tier only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        badges->upgradable = 0;
        PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
        ChestDatas::instance().OpenChest(Content(0, 0, {{c.id, c.won}}));
        Pop();
        EXPECT_EQ(popup->nbCardInChestTxt->text(), "0");
        popup->ShowNextEntityWon();  // mid-count: the final state at once, then the close
        EXPECT_EQ(popup->entityCounterText->text(), c.counter);
        EXPECT_EQ(popup->entityLevel->text(), c.level);
        EXPECT_FLOAT_EQ(popup->entityCounterImage->fillAmount(), std::min(1.0f, c.fill));
        EXPECT_EQ(badges->upgradable, c.upgradable);
        ui.Frame(1);
        EXPECT_EQ(PopupManager::current().get(), nullptr);
    }
}

TEST_F(PopupChestOpenningTest, CurrencyOnlyContentCountsItsStepsAndCreditsBothWallets) {
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    Pop();  // popped before the content: it waits
    EXPECT_TRUE(popup->nbCardInChestTxt->text().empty());
    ChestDatas::instance().OpenChest(Content(30, 7, {}));
    ui.Frame(1);
    EXPECT_EQ(popup->nbCardInChestTxt->text(), "1");
    EXPECT_EQ(popup->amountWon->text(), "+30");
    Tap(popup);
    EXPECT_EQ(popup->amountWon->text(), "+7");
    EXPECT_EQ(popup->nbCardInChestTxt->text(), "0");
    EXPECT_EQ(Gems()->GetValidatedAmount(), 7);
    Tap(popup);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    EXPECT_EQ(Gold()->GetValidatedAmount(), 130);
}

TEST_F(PopupChestOpenningTest, StepsWaitForTheContentAndLateContentStillReachesTheCollection) {
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
    Pop();
    // Neither the next button nor the back key closes an empty-looking chest.
    Tap(popup);
    popup->CloseWithBackButton();
    ui.Frame(1);
    EXPECT_TRUE(IsShowing(popup));

    popup->Close();  // the player gives up before the reply
    ui.Frame(1);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    ChestDatas::instance().OpenChest(Content(10, 0, {{202, 2}}));
    EXPECT_EQ(Owned(202), 2);
    ChestDatas::instance().OpenChest(Content(10, 0, {{202, 2}}));  // caught once only
    EXPECT_EQ(Owned(202), 2);
}

}  // namespace

namespace {

struct ChestOpenedCounter : TutorialMainMenuListener {
    int opened = 0;
    void OnChestOpened() override { ++opened; }
};

TEST_F(PopupChestOpenningTest, DuringTheTutorialTheClosingStepTellsTheLobbyHubOnce) {
    auto* hub = engine::GameObject::CreateUI("TutorialMainMenu")->AddComponent<TutorialMainMenu>();
    ChestOpenedCounter counter;
    hub->RegisterListener(&counter);
    for (const bool tutorial : {false, true}) {
        GameConstants::isTutorial = tutorial;
        PopupChestOpenning* popup = PopupChestOpenning::Show(1, {}, {}, false);
        ChestDatas::instance().OpenChest(Content(0, 0, {{201, 1}, {203, 1}}));
        Pop();
        Tap(popup);
        EXPECT_EQ(counter.opened, 0) << "not before the last step";
        Tap(popup);
        EXPECT_EQ(PopupManager::current().get(), nullptr);
        EXPECT_EQ(counter.opened, tutorial ? 1 : 0);
    }
}

}  // namespace
