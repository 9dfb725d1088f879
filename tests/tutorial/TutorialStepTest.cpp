/*
 * Checks a tutorial step from Run to Stop, the events it logs when something falls in the match,
 * and the lobby hub that passes calls on to its listeners. No match is needed: the step asks the
 * functions in TutorialMatchLinks which side owns an object, and the tests supply those functions.
 * What the step sends ends up in the recording sender, where Events reads it back. Registration
 * depends on order, as Run finds only the hubs that exist then and a later scene load brings in
 * the rest.
 */
#include "tutorial/TutorialStep.h"

#include <gtest/gtest.h>

#include "match/api/GameConstants.h"
#include "support/SilentTutorialListeners.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"
#include "tutorial/api/TutorialLobbyHooks.h"

namespace {

using core::Value;
using PLAYER_ID = GameConstants::PLAYER_ID;
using tutorialtest::RecordingStep;
using tutorialtest::TutorialFixture;

// Stand-ins for the match's objects: the step base only passes them to the side readers.
struct Dummy {
    int unused = 0;
};

// The result serves only as an address to pass on or look up; reading a member through it would be
// undefined behaviour, because no T lives there.
template <class T>
T* As(Dummy& d) {
    return reinterpret_cast<T*>(&d);
}

class TutorialStepTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        step = BeginnerSteps(1)[0];
        // The loaded step number is what the logged events carry, hence the @1 in the expected
        // texts.
        manager->LoadExternal(Value::Table({{"mode", 1}, {"current_step", 1}}));
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& call : sender->Of("PlayerGateway_logPlayerTutorialEvent")) {
            events.push_back(call.Arg("event") + "@" + call.Arg("step"));
        }
        return events;
    }
    RecordingStep* step = nullptr;
    Dummy object;
};

TEST_F(TutorialStepTest, RunRegistersWithTheHubsThatExistAndStopUndoesIt) {
    TutorialMainMenu* lobby = MakeLobbyHub();
    // Cleared first, so that the check below proves that Run sets it.
    GameConstants::isTutorial = false;
    step->Run();
    EXPECT_TRUE(step->IsRunning());
    EXPECT_TRUE(step->enabled());
    EXPECT_TRUE(GameConstants::isTutorial);
    EXPECT_TRUE(manager->tutorialCanvas->activeSelf());
    EXPECT_TRUE(lobby->IsRegistered(step));
    EXPECT_TRUE(gameHub.listeners.Contains(step));

    popup->SetText("Look");
    popup->Show();
    hand->Show();
    step->Stop();
    EXPECT_FALSE(step->IsRunning());
    EXPECT_FALSE(step->enabled());
    EXPECT_FALSE(lobby->IsRegistered(step));
    EXPECT_FALSE(gameHub.listeners.Contains(step));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_TRUE(GameConstants::isTutorial) << "the manager decides about the flag";
}

TEST_F(TutorialStepTest, AStepBetweenScenesRegistersWhenTheNextSceneLoads) {
    // With no hub of either kind Run has nowhere to register. Both hubs are then put in place
    // before the first scene notice, so the scene's name alone decides what is joined.
    TutorialGameHub::Install(nullptr);
    step->Run();
    TutorialMainMenu* lobby = MakeLobbyHub();
    TutorialGameHub::Install(&gameHub);
    struct Case {
        const char* scene;
        bool lobbyRegistered;
        bool gameRegistered;
    };
    // The rows build on each other: Game still finds the lobby registration made by MainMenu, so
    // their order must stay.
    for (const Case& c :
         {Case{"Boot", false, false}, Case{"MainMenu", true, false}, Case{"Game", true, true}}) {
        step->OnLevelLoaded(1, c.scene);
        EXPECT_EQ(lobby->IsRegistered(step), c.lobbyRegistered) << c.scene;
        EXPECT_EQ(gameHub.listeners.Contains(step), c.gameRegistered) << c.scene;
    }
    // A step that is not running registers nowhere.
    step->Stop();
    step->OnLevelLoaded(1, "Game");
    step->OnShowStartScene();
    EXPECT_FALSE(gameHub.listeners.Contains(step));
    EXPECT_FALSE(lobby->IsRegistered(step));
}

TEST_F(TutorialStepTest, TheBaseNamesEachFallBySideAndANeutralOwnerIsTheEnemy) {
    std::map<const void*, PLAYER_ID> sides;
    TutorialMatchLinks& links = TutorialMatchLinks::Get();
    links.tower = [&](const TowerScript& t) { return sides.at(&t); };
    links.core = [&](const CoreScript& c) { return sides.at(&c); };
    links.hero = [&](const HeroScript& h) { return sides.at(&h); };
    Dummy red, blue, neutral;
    // PLAYER_2 is the player's own side, so blue logs as PLAYER while red and neutral both log as
    // ENEMY. The readers look up by address and throw for an object without an entry here.
    sides = {
        {&red, PLAYER_ID::PLAYER_1}, {&blue, PLAYER_ID::PLAYER_2}, {&neutral, PLAYER_ID::NEUTRAL}};
    step->OnTowerDestroyed(As<TowerScript>(red));
    step->OnPortalDestroyed(As<TowerScript>(blue));
    EXPECT_TRUE(step->OnCoreDestroyed(As<CoreScript>(neutral)));
    step->OnHeroKilled(As<HeroScript>(blue));
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"TOWER_DESTROYED_ENEMY@1", "PORTAL_DESTROYED_PLAYER@1",
                                        "CORE_DESTROYED_ENEMY@1", "HERO_KILLED_PLAYER@1"}));
    // Without the match's readers every object is neutral.
    TutorialMatchLinks::Get() = TutorialMatchLinks{};
    sender->calls.clear();
    step->OnCoreDestroyed(As<CoreScript>(blue));
    EXPECT_EQ(Events(), (std::vector<std::string>{"CORE_DESTROYED_ENEMY@1"}));
}

TEST_F(TutorialStepTest, QuickTimeEventsCountForThePlayerOnly) {
    PLAYER_ID side = PLAYER_ID::PLAYER_1;
    // Holds side by reference, so changing the variable below changes the answer without a new
    // reader.
    TutorialMatchLinks::Get().spell = [&](const SpellBase&) { return side; };
    step->OnQTESuccess(As<SpellBase>(object));
    step->OnQTEFailed(As<SpellBase>(object));
    EXPECT_TRUE(Events().empty());
    side = PLAYER_ID::PLAYER_2;
    step->OnQTESuccess(As<SpellBase>(object));
    step->OnQTEFailed(As<SpellBase>(object));
    EXPECT_EQ(Events(), (std::vector<std::string>{"QTE_SUCCESS@1", "QTE_FAILED@1"}));
}

TEST_F(TutorialStepTest, WithEventLoggingOffNothingIsSentNotEvenTheBaseEvents) {
    step->SetEventLogingActive(false);
    EXPECT_FALSE(step->IsEventLoginActive());
    step->OnCoreDestroyed(As<CoreScript>(object));
    step->LogEvent("FIRST_MOVE");
    EXPECT_TRUE(sender->calls.empty());
}

TEST_F(TutorialStepTest, ARegisteredMatchKeepsItsGameIdWhileAStepRuns) {
    // The answers are used in order. The first brings success and id as text and must still give
    // 42; the second fails, so its 7 is ignored.
    sender->Answer("GameGateway_play", {Value::Table({{"success", "true"}, {"gameID", "42"}}),
                                        Value::Table({{"success", false}, {"gameID", 7}})});
    manager->OnApplicationReady();
    step->RecordGameData();
    EXPECT_EQ(sender->Lines().back(), "GameGateway_play type=tutorial tutorial_step=1");
    EXPECT_EQ(manager->GetGameID(), 42);
    step->RecordGameData();
    EXPECT_EQ(manager->GetGameID(), 42) << "a failed registration keeps the id";
    manager->Pause();
    // The manager takes an incoming id only while a step runs; after Pause the 9 is dropped.
    manager->OnReceiveGameID(9);
    EXPECT_EQ(manager->GetGameID(), 42) << "no step, no id";
}

// ---- The lobby hub ----

class RecordingMenuListener : public testsupport::SilentTutorialMainMenuListener {
public:
    void OnCardUpgrade() override {
        // Noted before the hook runs, so the journal has the delivery even when the hook changes
        // the registrations.
        journal->push_back(name);
        if (onHook) {
            onHook();
        }
    }
    std::string name;
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onHook;
};

// Since b is still called after it was unregistered, a listener must stay alive until the running
// delivery ends. One unregister of a is enough despite its two registrations, so the second
// delivery reaches c alone.
TEST_F(TutorialStepTest, TheLobbyHubDeliversOverACopyOfItsListeners) {
    TutorialMainMenu* lobby = MakeLobbyHub();
    RecordingMenuListener a, b, c;
    a.name = "a";
    b.name = "b";
    c.name = "c";
    a.journal = b.journal = c.journal = &journal;
    lobby->RegisterListener(&a);
    lobby->RegisterListener(&b);
    lobby->RegisterListener(&a);  // kept once
    // a takes b and itself out and brings c in: this delivery still reaches b, never c.
    a.onHook = [&] {
        lobby->UnregisterListener(&b);
        lobby->UnregisterListener(&a);
        lobby->RegisterListener(&c);
    };
    lobby->OnCardUpgrade();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    journal.clear();
    lobby->OnCardUpgrade();
    EXPECT_EQ(journal, (std::vector<std::string>{"c"}));
    lobby->UnregisterListener(&b);  // absent: nothing
}

TEST_F(TutorialStepTest, LobbyCodeReachesTheHubOnlyDuringTheTutorial) {
    TutorialMainMenu* lobby = MakeLobbyHub();
    GameConstants::isTutorial = false;
    EXPECT_EQ(TutorialLobbyHooks::Raise(), nullptr);
    GameConstants::isTutorial = true;
    EXPECT_EQ(TutorialLobbyHooks::Raise(), lobby);
    // The flag stays set here, so it is the missing hub that yields null; callers have to check
    // for it.
    engine::Object::DestroyImmediate(lobby->gameObject());
    EXPECT_EQ(TutorialLobbyHooks::Raise(), nullptr);
}

TEST_F(TutorialStepTest, ASecondLobbyHubRemovesItself) {
    TutorialMainMenu* first = MakeLobbyHub();
    TutorialMainMenu* second = MakeLobbyHub();
    // The frame lets the second hub's removal take effect before the hubs are counted; the
    // instance stays with the first.
    Frames(1);
    EXPECT_EQ(TutorialMainMenu::instance.get(), first);
    (void)second;
    EXPECT_EQ(engine::Object::FindObjectsOfType<TutorialMainMenu>().size(), 1u);
}

}  // namespace
