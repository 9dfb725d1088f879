/*
 * Checks the lobby step that leads a beginner to open the special chest while the rest of the
 * lobby is locked. Tests first put chests on the map and then call Start, because the step looks
 * for its chest when it runs. After that they tap chests, close pop-ups, switch tabs or broadcast
 * the unlock, and check where the hand points, which locks are on and whether progress was sent.
 */
#include "tutorial/TutorialMainMenuStep1.h"

#include <gtest/gtest.h>

#include "app/bus/Messenger.h"
#include "app/util/TimeUtils.h"
#include "data/ChestDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "economy/MapChest.h"
#include "economy/PopupPack.h"
#include "engine/ui/Button.h"
#include "lobby/LaunchMenu.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;
using State = MapChestItem::State;

// The lobby with its chest map, the tutorial's hub and lobby step 1 as the beginner's first
// step.
class TutorialMainMenuStep1Test : public tutorialtest::TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        const ChestLobby lobby = MakeChestLobby();
        map = lobby.map;
        hub = lobby.hub;
        play = lobby.play;
        home = lobby.home;
        step = engine::GameObject::Create("LobbyStep1")->AddComponent<TutorialMainMenuStep1>();
        manager->stepsBeginner.emplace_back(step);
        // The recorder is second in the sequence but labelled "step 1", as it comes from its own
        // BeginnerSteps call. A journal entry "step 1 run" means that the lobby step is over.
        manager->stepsBeginner.emplace_back(BeginnerSteps(1)[0]);
        ui.Frame(1);
    }

    // Adds a chest from a server-like record. Without an elapsed time the chest has not been
    // started (start_time 0). An elapsed time of 900 equals the opening time of type 1, so that
    // chest is ready to open.
    MapChestItem* Add(int32_t id, int32_t slot, bool special, int32_t elapsed = -1) {
        Value record = Value::Table(
            {{"id", id}, {"chest_type", 1}, {"slot", slot}, {"start_time", elapsed < 0 ? 0 : 1}});
        if (elapsed >= 0) {
            record.AsTable()->Set("elapsed_time", elapsed);
        }
        // The key is present for the special chest alone; an ordinary chest has no such field.
        if (special) {
            record.AsTable()->Set("tutorial_special_chest", true);
        }
        return map->AddChestInMap(record.AsTable());
    }
    // The chest counts down as its record says: 900 s left from now.
    static void CountDown(MapChestItem* chest) {
        chest->datas->Set("start_time", 1);
        chest->datas->Set("open_time", 900);
        chest->datas->Set("elapsed_time", 0);
        chest->datas->Set("remaining_time_ref", Value(TimeUtils::GetTimeStamp()));
        chest->SetStateInProgress(900, 900);
    }
    // With the sender's instant replies, the step has run by the time this returns, and may even
    // have completed.
    void Start() {
        manager->LoadExternal(Value::Table({{"mode", 1}, {"current_step", 1}}));
        manager->OnApplicationReady();
    }
    static bool Interactable(MapChestItem* chest) {
        return chest->gameObject()->GetComponent<engine::Button>()->interactable();
    }
    bool HandOn(engine::GameObject* target) const {
        // Where the hand places itself on the target (the middle of its box).
        core::Vector3 point;
        // The hand must be shown, not done, and within 0.01 of the target's point; the margin
        // allows for float rounding.
        return hand->IsVisible() && !hand->IsDone() && HandHelper::Target(target).Position(point) &&
               core::Vector3::Distance(hand->transform()->position(), point) < 0.01f;
    }
    size_t Updates() const { return sender->Of("PlayerGateway_updatePlayerTutorial").size(); }

    MapChest* map = nullptr;
    TutorialMainMenu* hub = nullptr;
    engine::Button* play = nullptr;
    NavBarToggle* home = nullptr;
    TutorialMainMenuStep1* step = nullptr;
};

TEST_F(TutorialMainMenuStep1Test, TheLobbyIsLockedAroundTheSpecialChestUntilItIsOpened) {
    MapChestItem* other = Add(10, 1, false);
    MapChestItem* special = Add(11, 2, true, 900);  // ready to open
    Start();
    EXPECT_EQ(step->specialChest.get(), special);
    EXPECT_FALSE(play->interactable());
    EXPECT_FALSE(hub->backgroundContentPaneLock->activeSelf());
    // On the home tab the lower lock is off, so the chest can be tapped, while the top lock is on.
    // Leaving the tab swaps the two.
    EXPECT_TRUE(hub->backgroundContentPaneLockTop->activeSelf());
    EXPECT_FALSE(Interactable(other));
    EXPECT_TRUE(Interactable(special));
    EXPECT_TRUE(HandOn(special->gameObject()));

    // Opening another chest does nothing; the special one completes the step.
    ASSERT_EQ(special->GetState(), State::Available);
    special->OnClick();
    // The tap is enough: the step reports itself finished, naming step 2 as the next, and gives
    // back the buttons it had locked.
    EXPECT_EQ(Updates(), 1u);
    EXPECT_EQ(sender->Of("PlayerGateway_updatePlayerTutorial")[0].Arg("step"), "2");
    EXPECT_FALSE(step->IsRunning());
    EXPECT_TRUE(play->interactable());
    EXPECT_TRUE(Interactable(other));
    EXPECT_FALSE(hand->IsVisible());
}

TEST_F(TutorialMainMenuStep1Test, WithoutASpecialChestTheStepCompletesAtOnce) {
    Add(10, 1, false);
    Start();
    EXPECT_EQ(Updates(), 1u);
    EXPECT_FALSE(step->IsRunning());
    EXPECT_TRUE(play->interactable());
    // The pause before the next step applies here too, though nothing was shown to the player.
    Advance(TutorialManager::NEXT_STEP_SECONDS + 0.1);
    EXPECT_EQ(journal.back(), "step 1 run") << "the next step of the sequence";
}

TEST_F(TutorialMainMenuStep1Test, TheHandLeadsThroughThePopupAndTheUnlock) {
    MapChestItem* special = Add(11, 1, true);
    Start();
    // A chest that has not been started opens its pop-up on a tap, and the hand moves on to the
    // pop-up's timer panel.
    special->OnClick();
    ui.Frame(1);
    auto* popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(HandOn(popup->panelTimer->gameObject()));

    // Closed without starting the unlock (as its close button and the back key close it, with
    // its close callback): back to the chest.
    popup->CloseWithBackButton();
    ui.Frame(1);
    EXPECT_TRUE(HandOn(special->gameObject()));

    special->OnClick();
    ui.Frame(1);
    // The broadcast carries the chest's id, 11 as given to Add, and the hand goes away at once.
    Messenger::Broadcast(MapChest::START_UNLOCK, 11);
    EXPECT_FALSE(hand->IsVisible());
    // The chest must be counting before the pop-up closes. When the pop-up closed earlier, the
    // chest was still unstarted and the hand went back to it.
    CountDown(special);
    PopupManager::current()->Close();
    ui.Frame(1);
    EXPECT_FALSE(hand->IsVisible()) << "nothing to tap while it counts down";
    EXPECT_EQ(Updates(), 0u);
}

TEST_F(TutorialMainMenuStep1Test, TheNewItemOfARebuiltMapIsGuidedAndPointedAtOnceReady) {
    MapChestItem* special = Add(11, 1, true);
    Start();
    special->OnClick();
    ui.Frame(1);
    Messenger::Broadcast(MapChest::START_UNLOCK, 11);
    // The unlock's reply brings a new chest list: the map makes a new item for the chest.
    engine::Object::DestroyImmediate(special->gameObject());
    MapChestItem* counting = Add(11, 1, true);
    CountDown(counting);
    // The pop-up of the item that went is closed.
    hub->OnCloseChestPopup(nullptr);
    ui.Frame(1);
    EXPECT_FALSE(hand->IsVisible()) << "nothing to tap while it counts down";
    EXPECT_EQ(step->specialChest.get(), counting);

    // Ready: the hand taps on it again, and a tap there opens it and completes the step.
    counting->SetStateAvailable();
    // The zero vector is a placeholder; TapTarget overwrites it with the place the hand taps.
    HandHelper::Target target{core::Vector3(0.0f, 0.0f, 0.0f)};
    ASSERT_TRUE(hand->TapTarget(target));
    EXPECT_EQ(target.object.get(), counting->gameObject());
    EXPECT_TRUE(HandOn(counting->gameObject()));
    counting->OnClick();
    EXPECT_EQ(Updates(), 1u);
    EXPECT_FALSE(hand->TapTarget(target)) << "the hand is hidden with the step";
}

TEST_F(TutorialMainMenuStep1Test, LeavingTheHomeTabPointsBackAtIt) {
    MapChestItem* special = Add(11, 1, true);
    Start();
    hub->OnNavBarToggleChanged(home, false);
    EXPECT_TRUE(hub->backgroundContentPaneLock->activeSelf());
    EXPECT_FALSE(hub->backgroundContentPaneLockTop->activeSelf());
    EXPECT_TRUE(HandOn(home->gameObject()));
    hub->OnNavBarToggleChanged(home, true);
    EXPECT_FALSE(hub->backgroundContentPaneLock->activeSelf());
    EXPECT_TRUE(HandOn(special->gameObject()));
    // Once the chest counts down, coming back to the home tab leaves nothing to point at, so the
    // hand hides.
    special->SetStateInProgress(900, 900);
    hub->OnNavBarToggleChanged(home, true);
    EXPECT_FALSE(hand->IsVisible());
}

TEST_F(TutorialMainMenuStep1Test, TheStepWaitsForTheLobbyWhenItStartsInAMatch) {
    Add(11, 1, true);
    // The chest is on the map from the start; what the step waits for is the hub.
    engine::Object::DestroyImmediate(hub->gameObject());
    Start();
    EXPECT_TRUE(step->IsRunning());
    EXPECT_EQ(step->specialChest.get(), nullptr);
    hub = MakeLobbyHub();
    // The load is passed to the step directly. It then finds the new hub, registers with it and
    // picks up the special chest.
    step->OnLevelLoaded(1, "MainMenu");
    EXPECT_NE(step->specialChest.get(), nullptr);
    EXPECT_TRUE(hub->IsRegistered(step));
}

}  // namespace
