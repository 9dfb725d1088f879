/*
 * Drives the tutorial's first-chest guidance through its states, from the idle special chest
 * through its unlocking and opening to the first card upgrade. Each test fills the chest map,
 * starts the manager, then feeds in what the lobby would report: hub callbacks, chest clicks, a
 * broadcast. The results are read from the step's state, the hand's position, the buttons and
 * locks, and the journal of ordinary tutorial steps. The order of FullMap and Start matters,
 * because the manager picks between guidance and the current step when it starts.
 */
#include "tutorial/TutorialFirstChest.h"

#include <gtest/gtest.h>

#include "app/bus/Messenger.h"
#include "collection/BuildEntity.h"
#include "data/ChestDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "economy/MapChest.h"
#include "economy/PopupPack.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "lobby/LaunchMenu.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;
using FirstChestState = TutorialFirstChest::State;

// A full chest map (four slots) whose third chest is the tutorial's special one, the lobby's
// hub and the first-chest step beside a running beginner step.
class TutorialFirstChestTest : public tutorialtest::TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        const ChestLobby lobby = MakeChestLobby();
        map = lobby.map;
        hub = lobby.hub;
        play = lobby.play;
        home = lobby.home;
        // The deck tab and the event system are made here and wired in by hand; the upgrade test
        // needs both, one to open the deck and one to see input switched off.
        deck =
            engine::GameObject::CreateUI("Deck", canvas->transform())->AddComponent<NavBarToggle>();
        hub->buildToggle = deck;
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        manager->eventSystem = events;
        step = engine::GameObject::Create("FirstChest")->AddComponent<TutorialFirstChest>();
        manager->tutorialFirstChest = step;
        BeginnerSteps(1);
        ui.Frame(1);
    }
    MapChestItem* Add(int32_t id, int32_t slot, bool special) {
        Value record =
            Value::Table({{"id", id}, {"chest_type", 1}, {"slot", slot}, {"start_time", 0}});
        // The key is set for the special chest alone; an ordinary record lacks it rather than
        // holding false.
        if (special) {
            record.AsTable()->Set("tutorial_special_chest", true);
        }
        return map->AddChestInMap(record.AsTable());
    }
    // Slots 1 to 4 get ids 11 to 14. Slot 3 is the special one, so it has id 13 and sits at
    // chests[2].
    void FullMap() {
        for (int32_t slot = 1; slot <= 4; ++slot) {
            chests.push_back(Add(10 + slot, slot, slot == 3));
        }
    }
    // With the special chest in a full map this begins the guidance; with an empty map step 1 runs
    // at once.
    void Start() {
        manager->LoadExternal(Value::Table({{"mode", 1}, {"current_step", 1}}));
        manager->OnApplicationReady();
    }
    bool HandAt(engine::GameObject* target) const {
        // Where the hand places itself on the target (the middle of its box).
        core::Vector3 point;
        // Position has to succeed before point is compared, which the order of the conditions
        // ensures. The distance allows for small rounding differences.
        return hand->IsVisible() && !hand->IsDone() && HandHelper::Target(target).Position(point) &&
               core::Vector3::Distance(hand->transform()->position(), point) < 0.01f;
    }
    static bool Interactable(MapChestItem* chest) {
        return chest->gameObject()->GetComponent<engine::Button>()->interactable();
    }

    MapChest* map = nullptr;
    TutorialMainMenu* hub = nullptr;
    engine::Button* play = nullptr;
    NavBarToggle* home = nullptr;
    NavBarToggle* deck = nullptr;
    engine::EventSystem* events = nullptr;
    TutorialFirstChest* step = nullptr;
    // Filled by FullMap in slot order; chests made by calling Add directly are not kept here.
    std::vector<MapChestItem*> chests;
};

TEST_F(TutorialFirstChestTest, TheSpecialChestIsGuidedFromItsUnlockToItsOpening) {
    FullMap();
    MapChestItem* special = chests[2];
    Start();
    EXPECT_EQ(step->currentState, FirstChestState::WaitFirstChestIdle);
    EXPECT_TRUE(journal.empty()) << "the current step waits while the chest is guided";
    EXPECT_FALSE(manager->IsActive());
    EXPECT_TRUE(HandAt(special->gameObject()));
    EXPECT_FALSE(Interactable(chests[0]));
    EXPECT_TRUE(Interactable(special));
    EXPECT_FALSE(play->interactable());
    EXPECT_FALSE(hub->backgroundContentPaneLock->activeSelf());
    EXPECT_TRUE(hub->backgroundContentPaneLockTop->activeSelf());

    special->OnClick();
    ui.Frame(1);
    // The cast gives null when another kind of pop-up is current, so the check below also proves
    // the type.
    auto* popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(HandAt(popup->panelTimer->gameObject()));
    // 13 is the special chest's id, 10 plus its slot 3.
    Messenger::Broadcast(MapChest::START_UNLOCK, 13);
    EXPECT_EQ(step->currentState, FirstChestState::WaitFirstChestProgress);
    EXPECT_FALSE(hand->IsVisible());
    popup->Close();
    ui.Frame(1);
    EXPECT_FALSE(hand->IsVisible()) << "nothing to tap while it counts down";

    // The state is set directly, so the test does not have to wait for the countdown.
    special->SetStateAvailable();
    EXPECT_EQ(step->currentState, FirstChestState::WaitFirstChestAvailable);
    EXPECT_TRUE(HandAt(special->gameObject()));
    special->OnClick();
    EXPECT_FALSE(hand->IsVisible());
}

TEST_F(TutorialFirstChestTest, AnOpenedChestWithoutACardToUpgradeGivesTheLobbyBackAtOnce) {
    FullMap();
    Start();
    // Jumps over the unlocking. No target card has been set, so the opening leads straight to Done
    // instead of to an upgrade.
    step->currentState = FirstChestState::WaitFirstChestAvailable;
    hub->OnChestOpened();
    EXPECT_EQ(step->currentState, FirstChestState::Done);
    EXPECT_FALSE(step->IsRunning());
    EXPECT_TRUE(play->interactable());
    EXPECT_TRUE(Interactable(chests[0]));
    EXPECT_FALSE(hub->backgroundContentPaneLockTop->activeSelf());
    EXPECT_TRUE(manager->IsActive()) << "the current step runs again";
    EXPECT_EQ(journal.back(), "step 1 run");
}

// A chest opened just as a step was completed (the lobby's chest step, whose chest shows its
// cards after the step is done) may take the lobby over before the next step is due: that step
// then waits until the lobby is given back, rather than running beside the guidance.
TEST_F(TutorialFirstChestTest, AStepDueWhileTheLobbyIsGuidedWaitsUntilItIsGivenBack) {
    // SetUp has already added step 1; this one follows it, and its label tells the two apart in
    // the journal.
    BeginnerSteps(1)[0]->label = "step 2";
    Start();
    ASSERT_EQ(journal, std::vector<std::string>{"step 1 run"});
    manager->terminateCurrentStep();
    FullMap();
    ASSERT_TRUE(step->MustBeExecuted(0));
    step->Init();
    // Half a second past the delay, so step 2 would have begun by now. The last entry still being
    // step 1's stop shows that it was held back.
    Advance(TutorialManager::NEXT_STEP_SECONDS + 0.5);
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(journal.back(), "step 1 stop");
    // Giving the lobby back starts the waiting step at once, with no more time advanced.
    step->Stop();
    EXPECT_TRUE(manager->IsActive());
    EXPECT_EQ(journal.back(), "step 2 run");
}

TEST_F(TutorialFirstChestTest, ASkipGivesTheLobbyBackAndRunsNoStep) {
    FullMap();
    Start();
    ASSERT_TRUE(step->IsGuiding());
    sender->Hold("PlayerGateway_skipTutorial");  // the restart is not what is looked at here
    manager->SkipTutorial();
    EXPECT_FALSE(step->IsRunning());
    EXPECT_TRUE(play->interactable());
    EXPECT_TRUE(Interactable(chests[0]));
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_FALSE(manager->IsActive());
    // Step 1 was held back by the guidance and the skip does not release it, so it never reaches
    // the journal.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->GetProgression(), -1);
}

TEST_F(TutorialFirstChestTest, LeavingTheChestMapPointsBackAtItsTab) {
    FullMap();
    Start();
    // Leaving the map swaps the two locks: the content pane's goes up and the top one comes down.
    // Returning to the home tab lowers the first again.
    hub->OnNavBarToggleChanged(home, false);
    EXPECT_TRUE(hub->backgroundContentPaneLock->activeSelf());
    EXPECT_FALSE(hub->backgroundContentPaneLockTop->activeSelf());
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_EQ(hand->transform()->position(), home->transform()->position());
    hub->OnNavBarToggleChanged(deck, true);  // another tab: nothing
    EXPECT_EQ(hand->transform()->position(), home->transform()->position());
    hub->OnNavBarToggleChanged(home, true);
    EXPECT_FALSE(hub->backgroundContentPaneLock->activeSelf());
    EXPECT_EQ(hand->transform()->position(), chests[2]->transform()->position());
}

TEST_F(TutorialFirstChestTest, ItStaysIdleWithoutAFullMapHoldingTheSpecialChest) {
    struct Case {
        const char* name;
        int chests;
        int special;  // slot, 0 for none
    };
    // Each case misses a different condition: no chests at all, four chests with none special, and
    // a special chest in a map with one slot still free.
    for (const Case& c :
         {Case{"no chests", 0, 0}, Case{"full, none special", 4, 0}, Case{"three chests", 3, 1}}) {
        for (const auto& [slot, ref] : map->GetChests()) {
            (void)slot;
            engine::Object::DestroyImmediate(ref->gameObject());
        }
        // Drops the entries of the destroyed chests, so that each case counts only its own.
        map->chestItemsDict.clear();
        for (int32_t slot = 1; slot <= c.chests; ++slot) {
            Add(20 + slot, slot, slot == c.special);
        }
        // One step object serves all the cases, so its state is reset before each.
        step->currentState = FirstChestState::Idle;
        EXPECT_FALSE(step->MustBeExecuted(0)) << c.name;
        EXPECT_EQ(step->currentState, FirstChestState::Idle) << c.name;
    }
}

TEST_F(TutorialFirstChestTest, TheDeckTabsFirstShowTakesTheInputAwayForAMoment) {
    // The map is empty here, so no chest guidance begins and the upgrade state can be set by hand
    // below.
    Start();
    auto* card =
        engine::GameObject::CreateUI("Card", canvas->transform())->AddComponent<BuildEntity>();
    step->targetCard = card;
    step->currentState = FirstChestState::ProcessFirstUpgrade;
    hub->OnNavBarToggleChanged(deck, true);
    EXPECT_FALSE(events->enabled());
    EXPECT_FALSE(hand->IsVisible());
    Advance(1.0);
    EXPECT_FALSE(events->enabled());
    // A repeated report neither brings the hand early nor restarts the wait. Input was still off
    // after 1.0 s, so a restarted wait would outlast the 0.6 s that follow; instead it ends by 1.6
    // s in total.
    hub->OnNavBarToggleChanged(deck, true);
    EXPECT_FALSE(hand->IsVisible()) << "still animating";
    Advance(0.6);
    EXPECT_TRUE(events->enabled());
    EXPECT_TRUE(step->buildAnimDone);
    EXPECT_EQ(hand->transform()->position(), card->transform()->position());
    // Upgrading the target card through its selection ends the step.
    step->selectedCard = card;
    // The call carries no card, so selectedCard has to match targetCard before it is made.
    hub->OnCardUpgrade();
    EXPECT_EQ(step->currentState, FirstChestState::Done);
    EXPECT_FALSE(step->IsRunning());
}

}  // namespace
