/*
 * Presses the back key through the UI driver and checks which function BackButtonHandler runs for
 * it. A press takes the top of the popup stack first, then the top of the screen stack, and with
 * both empty falls to the scene's own meaning: a quit question in the lobby, or the action set for
 * the scene. The stacks are reached through static calls and, for popups, through two Messenger
 * events, so both fixtures begin from a known state before a test pushes anything. Plain functions
 * that record a word stand in for panels at first; the later fixture shows real pop-ups over an
 * App whose state the tests set by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "engine/ui/EventSystem.h"
#include "platform/DeviceActions.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using Calls = std::vector<std::string>;
using BackFunction = BackButtonHandler::BackFunction;

// A screen whose two panels push their close functions, as lobby screens do.
class Screen : public engine::Behaviour {
public:
    // Set by the fixture before any function is pushed; both close functions dereference it
    // without a check.
    Calls* calls = nullptr;
    void ClosePanel() { calls->push_back("panel"); }
    void CloseShop() { calls->push_back("shop"); }
};

class BackButtonHandlerTest : public testsupport::EngineFixture {
protected:
    // The reset follows the handler's creation and gives the test empty stacks, as no pop-up is
    // shown here. One frame then passes before the first key press.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject::Create("Handler")->AddComponent<BackButtonHandler>();
        screen = engine::GameObject::Create("Screen")->AddComponent<Screen>();
        screen->calls = &calls;
        BackButtonHandler::ResetBackFunctionStacks();
        ui.Frame(1);
    }

    // The function keeps the fixture's address and the bare pointer, so what must be a string
    // literal or something else that outlives the last press.
    BackFunction Note(const char* what) {
        return BackFunction([this, what] { calls.push_back(what); });
    }
    // Goes through the broadcast event, not a direct call, so these tests also cover the handler's
    // subscription to it.
    static void PushPopupFunction(BackFunction f) {
        Messenger::Broadcast(GameManager::ADD_POPUP_BACK_FUNCTION, f);
    }
    static void PopPopupFunction() {
        Messenger::Broadcast(GameManager::REMOVE_POPUP_BACK_FUNCTION);
    }

    Screen* screen = nullptr;
    Calls calls;
    engine::testing::UIDriver ui;
};

TEST_F(BackButtonHandlerTest, TheSameScreenFunctionTwiceInARowIsKeptOnce) {
    // An object plus a member function can be compared, so two values built separately still count
    // as the same entry.
    BackButtonHandler::AddBackFunctionToStack(BackFunction(screen, &Screen::ClosePanel));
    BackButtonHandler::AddBackFunctionToStack(BackFunction(screen, &Screen::ClosePanel));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);
    // The new entry is compared with the top alone: the second panel push lands on shop, not on
    // panel, and is kept. The stack is then panel, shop, panel.
    BackButtonHandler::AddBackFunctionToStack(BackFunction(screen, &Screen::CloseShop));
    BackButtonHandler::AddBackFunctionToStack(BackFunction(screen, &Screen::ClosePanel));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 3u);

    ui.Back();
    ui.Back();
    ui.Back();
    ui.Back();  // nothing left
    EXPECT_EQ(calls, (Calls{"panel", "shop", "panel"}));
}

TEST_F(BackButtonHandlerTest, PopupFunctionsGoBeforeScreenFunctions) {
    BackButtonHandler::AddBackFunctionToStack(BackFunction(screen, &Screen::ClosePanel));
    PushPopupFunction(Note("popup"));
    ui.Back();
    EXPECT_EQ(calls, Calls{"popup"});
    // One press runs one function, so the screen entry is still there for the second press after
    // the popup entry is used up.
    ui.Back();
    EXPECT_EQ(calls, (Calls{"popup", "panel"}));
}

TEST_F(BackButtonHandlerTest, TheEventsPushAndPopOnePopupFunctionEachEvenAfterSeveralResets) {
    // With the one in SetUp this makes three resets. If each reset added another listener for the
    // events, the two pushes below would leave six entries instead of two.
    BackButtonHandler::ResetBackFunctionStacks();
    BackButtonHandler::ResetBackFunctionStacks();
    PushPopupFunction(Note("a"));
    PushPopupFunction(Note("b"));
    EXPECT_EQ(BackButtonHandler::popupBackFunctionStack().size(), 2u);
    PopPopupFunction();
    EXPECT_EQ(BackButtonHandler::popupBackFunctionStack().size(), 1u);
    PopPopupFunction();
    PopPopupFunction();  // nothing to pop
    EXPECT_TRUE(BackButtonHandler::popupBackFunctionStack().empty());
}

TEST_F(BackButtonHandlerTest, ResetEmptiesBothStacks) {
    BackButtonHandler::AddBackFunctionToStack(Note("screen"));
    PushPopupFunction(Note("popup"));
    BackButtonHandler::ResetBackFunctionStacks();
    // The press shows that the entries are really gone and not merely hidden from the accessors:
    // neither recorded word turns up.
    ui.Back();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(BackButtonHandler::backFunctionStack().empty());
    EXPECT_TRUE(BackButtonHandler::popupBackFunctionStack().empty());
}

TEST_F(BackButtonHandlerTest, RemoveLastScreenFunctionReturnsTheTopOrNothing) {
    // With nothing on the stack the result is an empty function, which tests false, so a caller
    // must check it before calling it.
    EXPECT_FALSE(BackButtonHandler::RemoveLastBackFunctionFromStack());
    BackButtonHandler::AddBackFunctionToStack(Note("screen"));
    BackFunction top = BackButtonHandler::RemoveLastBackFunctionFromStack();
    ASSERT_TRUE(top);
    // Removal hands the function back without running it; the word is recorded only by this
    // explicit call.
    top();
    EXPECT_EQ(calls, Calls{"screen"});
    EXPECT_TRUE(BackButtonHandler::backFunctionStack().empty());
}

TEST_F(BackButtonHandlerTest, WithEmptyStacksTheScenesActionRunsWhileItsOwnerExists) {
    // The action is tied to an owner object. It is the last resort, so the panel pushed further
    // down goes before it.
    BackButtonHandler::SetSceneBackAction(screen, Note("quit?"));
    ui.Back();
    EXPECT_EQ(calls, Calls{"quit?"});
    BackButtonHandler::AddBackFunctionToStack(Note("panel"));
    ui.Back();
    EXPECT_EQ(calls, (Calls{"quit?", "panel"}));

    // Once the owner is destroyed its action must not run any more, since it could reach into a
    // scene that is gone. The list therefore stays as it was.
    engine::DestroyImmediate(screen->gameObject());
    ui.Back();
    EXPECT_EQ(calls, (Calls{"quit?", "panel"}));
}

TEST_F(BackButtonHandlerTest, OnlyTheFirstHandlerReadsTheKey) {
    engine::GameObject::Create("Handler 2")->AddComponent<BackButtonHandler>();
    PushPopupFunction(Note("a"));
    PushPopupFunction(Note("b"));
    // If both handlers read the same key press, one press would run b and then a, and close two
    // things at once. One entry left on the stack proves a single reader.
    ui.Back();
    EXPECT_EQ(calls, Calls{"b"});
    EXPECT_EQ(BackButtonHandler::popupBackFunctionStack().size(), 1u);
}

TEST_F(BackButtonHandlerTest, AFunctionPushedWithoutAShownPopupIsRunAsItIs) {
    // Not from a pop-up of the stack (none is shown): nothing says it is stale.
    PushPopupFunction(Note("panel of the league card"));
    ui.Back();
    EXPECT_EQ(calls, Calls{"panel of the league card"});
}

// ---- With both stacks empty: the scene's fixed meaning ----

class BackKeySceneTest : public popuptest::PopupFixture {
protected:
    // The base fixture comes first because it sets up the pop-up side. The App is disabled and its
    // canvas inactive, which stands for a start-up that has ended; tests then set the scene name
    // through app->current. The recording device counts quit calls in quitCalls.
    void SetUp() override {
        PopupFixture::SetUp();
        device = &platform::RecordingDeviceActions::Install();
        app = engine::GameObject::Create("App")->AddComponent<App>();
        app->SetEnabled(false);  // the state only: its start-up does not run
        app->canvas = engine::GameObject::Create("Loading canvas");
        app->canvas->SetActive(false);
        owner = engine::GameObject::Create("Match");
        BackButtonHandler::SetSceneBackAction(owner, [this] { ++sceneActions; });
    }
    // Names the shown pop-up for the driver's paths; null when none is shown.
    Popup* Shown() {
        // Looks up the current pop-up anew and renames it, so a test has to call this before it
        // uses a path under Canvas/Quit.
        Popup* popup = PopupManager::current().get();
        if (popup != nullptr) {
            popup->gameObject()->SetName("Quit");
        }
        return popup;
    }

    platform::RecordingDeviceActions* device = nullptr;
    App* app = nullptr;
    engine::GameObject* owner = nullptr;
    int sceneActions = 0;
};

TEST_F(BackKeySceneTest, TheLobbyAsksToQuitAndASecondPressCancels) {
    app->current = "MainMenu";
    ui.Back();
    ui.Frame(1);
    // Besides checking for null, this call gives the pop-up the name that the paths below rely on.
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(ui.TextOf("Canvas/Quit/TitleBar/Title"), "Are you sure ?");
    EXPECT_EQ(ui.TextOf("Canvas/Quit/Message"), "You will quit the application");
    EXPECT_EQ(ui.TextOf("Canvas/Quit/PositiveButton"), "Yes");
    EXPECT_EQ(ui.TextOf("Canvas/Quit/NegativeButton"), "Cancel");
    EXPECT_TRUE(ui.IsActive("Canvas/Quit/NegativeButton"));
    // The lobby's question takes the place of the scene action, even though SetUp has set one.
    EXPECT_EQ(sceneActions, 0);

    // The question is now shown and has its own back function, so this press closes it as a cancel
    // and does not ask again.
    ui.Back();
    ui.Frame(1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(device->quitCalls, 0);
}

TEST_F(BackKeySceneTest, APopupShownBeforeTheLobbyIsReadyClosesOnTheKey) {
    // The lobby's data shows the skill-unlock or daily-quest pop-up, then the lobby reports
    // ready, which starts the stacks over.
    app->current = "MainMenu";
    PopupConfirm::Show(BasicPopupTemplateBehaviour::Templates().defaultPositiveNegativeLittle,
                       "Daily quests", "Win 3 matches", "OK", "Later", Popup::Action(),
                       Popup::Action(), false, true);
    ui.Frame(1);
    ASSERT_NE(Shown(), nullptr);
    BackButtonHandler::ResetBackFunctionStacks();
    // A reset while a pop-up is shown must leave that pop-up's function on the stack. With an
    // empty stack the next press would count as the lobby's own and ask to quit.
    ASSERT_EQ(BackButtonHandler::popupBackFunctionStack().size(), 1u);

    ui.Back();
    ui.Frame(1);
    EXPECT_EQ(Shown(), nullptr);  // closed, and no quit question in its place
    EXPECT_EQ(device->quitCalls, 0);
}

TEST_F(BackKeySceneTest, ConfirmingTheQuitDropsTheTopScreenEntryAndQuits) {
    app->current = "MainMenu";
    // Gives the confirmation an entry to drop. The question is opened directly because a key press
    // would run this entry instead.
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction([] {}));
    BackButtonHandler::ShowClosePopup();
    ui.Frame(1);
    ASSERT_NE(Shown(), nullptr);
    ui.Press("Canvas/Quit/PositiveButton");
    ui.Frame(1);
    EXPECT_EQ(device->quitCalls, 1);
    EXPECT_TRUE(BackButtonHandler::backFunctionStack().empty());
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(BackKeySceneTest, TheLoadingCanvasBeforeStartUpHasEndedSwallowsTheKey) {
    struct Case {
        const char* scene;
        bool canvasUp;
        bool popupShown;
        int sceneActions;
    };
    // No row expects a pop-up. An active canvas blocks the scene action whatever the scene; with
    // it inactive, the match and an empty scene name both run the action once.
    const Case cases[] = {
        {"MainMenu", true, false, 0},  // start-up not done: nothing at all
        {"Game", true, false, 0},
        {"Game", false, false, 1},  // the match's own confirmation
        {"", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.canvasUp ? " under the canvas" : ""));
        app->current = c.scene;
        app->canvas->SetActive(c.canvasUp);
        // The counter belongs to the fixture and carries over from row to row, so it starts again
        // here.
        sceneActions = 0;
        ui.Back();
        ui.Frame(1);
        EXPECT_EQ(Shown() != nullptr, c.popupShown);
        EXPECT_EQ(sceneActions, c.sceneActions);
    }
}

}  // namespace
