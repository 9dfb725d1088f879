/*
 * Runs mobile sign-in and sign-out against a scripted platform service and checks which events go
 * out, what the auto-connect preference holds and what the connect event carries. The fixture's
 * listeners write each event down with the preference as it stands at that moment, so comparing
 * one list proves both the order of events and that the preference was stored before them. A test
 * installs the scripted service and sets its outcome before it calls SignIn. The second fixture
 * adds a GameManager and a ConnectManager, because what the button does depends on the session's
 * state.
 */
#include "net/MobileGameServices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pictures/Palette.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ConnectManager.h"
#include "net/GameServicesLogButton.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "support/EngineFixture.h"

namespace {

using Events = std::vector<std::string>;
using platform::ScriptedMobileGameServices;

class MobileGameServicesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // mkdtemp replaces the X characters in place, so this must be a writable array, and it
        // holds the real path only after the call.
        char pattern[] = "/tmp/arena-gameservices-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        platform::Files::SetPersistentDataPath(dataDir_);
        // Each event notes the preference as it was when the event went out.
        auto note = [this](const char* name) {
            // Pref() is evaluated when the event fires, not when the listener is added. A
            // disconnection sent after 2 was stored is noted as "disconnect@2".
            return [this, name] { events.push_back(std::string(name) + "@" + Pref()); };
        };
        Messenger::AddListener(MobileGameServices::ON_GAMESERVICES_DISCONNECT, note("disconnect"));
        Messenger::AddListener(MobileGameServices::ON_GAMESERVICES_CANCELLED_FIRST_TIME,
                               note("cancelled"));
        Messenger::AddListener(ConnectManager::CLOSE_POPUP_PSEUDO, note("closePseudo"));
        Messenger::AddListener(MobileGameServices::ON_GAMESERVICES_CONNECT,
                               [this](core::Value args) {
                                   // Kept so that a test can look into the arguments after the
                                   // call; it stays null as long as no connect event arrives.
                                   connected = args;
                                   events.push_back("connect@" + Pref());
                               });
        Messenger::AddListener(GameManager::LOG_IN_CONSOLE_GAME_MANAGER,
                               [this](std::string line) { console.push_back(line); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        // The error_code overload does not throw, so a failed removal of the directory cannot
        // break the teardown.
        std::filesystem::remove_all(dataDir_, ec);
    }

    static std::string Pref() {
        // A missing key gets its own word, since a plain GetInt could not show whether a number
        // was really stored.
        if (!platform::Prefs::HasKey(MobileGameServices::PREF_AUTO_CONNECT)) {
            return "none";
        }
        return std::to_string(platform::Prefs::GetInt(MobileGameServices::PREF_AUTO_CONNECT));
    }

    Events events;
    std::vector<std::string> console;
    core::Value connected;
    std::filesystem::path dataDir_;
};

// No scripted service is installed here. "none" in both entries shows that neither call touched
// the preference.
TEST_F(MobileGameServicesTest, WithoutGameServicesSignInAndLogoutOnlyReportADisconnection) {
    MobileGameServices::SignIn(false);
    MobileGameServices::Logout(false);
    EXPECT_EQ(events, (Events{"disconnect@none", "disconnect@none"}));
}

TEST_F(MobileGameServicesTest, ASuccessRecordsOneThenClosesTheNicknamePopupThenReports) {
    auto& services = ScriptedMobileGameServices::Install();
    services.ScriptSuccess("Ann", "g-42", "credential-that-must-stay-secret");
    core::LogCapture log;
    MobileGameServices::SignIn(true);

    // The preference is already 1 at the first event, and the popup is closed before the
    // connection is reported.
    EXPECT_EQ(events, (Events{"closePseudo@1", "connect@1"}));
    // Stops here if no connect event came, because the next line dereferences the table.
    ASSERT_TRUE(connected.IsTable());
    const core::Table& args = *connected.AsTable();
    EXPECT_EQ(args.Get("success"), core::Value(true));
    EXPECT_EQ(args.Get(ConnectManager::ARGS_PSEUDO), core::Value("Ann"));
    EXPECT_EQ(args.Get(ConnectManager::ARGS_PORTAL_ID), core::Value("g-42"));
    EXPECT_EQ(args.Get(ConnectManager::ARGS_PORTAL), core::Value("googleplay"));
    EXPECT_EQ(args.Get(ConnectManager::ARGS_PORTAL_TOKEN),
              core::Value("credential-that-must-stay-secret"));
    EXPECT_TRUE(log.Contains("SignIn Succeeded"));
    // The credential has to be in the event's arguments, checked above, yet in no log message. A
    // distinctive part of it is searched for, so a message quoting only that part is caught too.
    for (const auto& m : log.Messages()) {
        EXPECT_EQ(m.text.find("must-stay-secret"), std::string::npos) << m.text;
    }
}

TEST_F(MobileGameServicesTest, AFailedOrCancelledSignInRecordsTwoThenReportsBothEvents) {
    for (bool cancel : {false, true}) {
        events.clear();
        // Both outcomes share one fixture. Without this the second round could read the 2 left by
        // the first and pass even if nothing had been stored.
        platform::Prefs::DeleteKey(MobileGameServices::PREF_AUTO_CONNECT);
        auto& services = ScriptedMobileGameServices::Install();
        if (cancel) {
            services.ScriptCancel();
        } else {
            services.ScriptFailure("no network");
        }
        core::LogCapture log;
        MobileGameServices::SignIn(false);
        // A cancellation and a failure are expected to look the same to listeners: 2 is stored
        // first, then both events follow in this order.
        EXPECT_EQ(events, (Events{"disconnect@2", "cancelled@2"})) << "cancel " << cancel;
        EXPECT_TRUE(connected.IsNull());
        EXPECT_TRUE(log.Contains("SignIn failed: ")) << "cancel " << cancel;
    }
}

TEST_F(MobileGameServicesTest, ASignInCompletingLaterReportsOnlyThen) {
    auto& services = ScriptedMobileGameServices::Install();
    // Holds the outcome back until CompletePending, so the empty list below shows that SignIn
    // alone reports nothing.
    services.SetDeferred(true);
    services.ScriptSuccess("Ann", "g-42");
    MobileGameServices::SignIn(false);
    EXPECT_TRUE(events.empty());
    services.CompletePending();
    EXPECT_EQ(events, (Events{"closePseudo@1", "connect@1"}));
    // No credential from the platform: none is sent.
    EXPECT_FALSE(connected.AsTable()->Contains(ConnectManager::ARGS_PORTAL_TOKEN));
}

TEST_F(MobileGameServicesTest, LogoutSignsOutRecordsTwoThenReportsBothEvents) {
    auto& services = ScriptedMobileGameServices::Install();
    // Starting from 1 makes the 2 in the events proof that Logout overwrote the preference.
    platform::Prefs::SetInt(MobileGameServices::PREF_AUTO_CONNECT, 1);
    MobileGameServices::Logout(true);
    EXPECT_EQ(services.signOutCalls, 1);
    EXPECT_EQ(events, (Events{"disconnect@2", "cancelled@2"}));
}

TEST_F(MobileGameServicesTest, TheButtonSignsInWhenThereIsNoSession) {
    auto& services = ScriptedMobileGameServices::Install();
    services.ScriptSuccess("Ann", "g-1");
    // This fixture creates no ConnectManager, and the press is expected to treat that as
    // Disconnected and sign in.
    MobileGameServices::ConnectButtonPress();
    EXPECT_EQ(services.signInCalls, 1);
    EXPECT_EQ(console, std::vector<std::string>{"GameService State  -> Disconnected"});
}

}  // namespace

namespace {

// Reuses the event recording and adds a session whose state a test can set directly. The service
// is installed for every test here, so the tests only script it.
class GameServicesButtonTest : public MobileGameServicesTest {
protected:
    void SetUp() override {
        MobileGameServicesTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        manager = go->AddComponent<GameManager>();
        session = go->AddComponent<ConnectManager>();
        // Links the session to the manager by hand, as no scene file does it here.
        manager->connectManager = session;
        services = &ScriptedMobileGameServices::Install();
    }

    GameManager* manager = nullptr;
    ConnectManager* session = nullptr;
    ScriptedMobileGameServices* services = nullptr;
};

TEST_F(GameServicesButtonTest, ThePressSignsOutOnlyWhenTheSessionIsConnected) {
    using State = MobileGameServices::GameServiceConnection;
    struct Case {
        State state;
        const char* name;
        bool signsOut;
    };
    const Case cases[] = {
        {State::Connected, "Connected", true},
        {State::Connecting, "Connecting", false},
        {State::Disconnected, "Disconnected", false},
    };
    for (const Case& c : cases) {
        console.clear();
        // The service's counters keep growing over the three cases, so each case compares against
        // the values from just before its press.
        const int signIns = services->signInCalls;
        const int signOuts = services->signOutCalls;
        session->currentStateGameServices = c.state;
        // CompletePending is never called here, so a sign-in stays open and its events cannot mix
        // with the checks.
        services->SetDeferred(true);  // the outcome does not matter here
        MobileGameServices::ConnectButtonPress();
        EXPECT_EQ(services->signOutCalls - signOuts, c.signsOut ? 1 : 0) << c.name;
        EXPECT_EQ(services->signInCalls - signIns, c.signsOut ? 0 : 1) << c.name;
        ASSERT_FALSE(console.empty()) << c.name;
        // Only the first line is compared, so the press may write more to the console after it.
        EXPECT_EQ(console.front(), std::string("GameService State  -> ") + c.name);
    }
}

}  // namespace

namespace {

TEST_F(GameServicesButtonTest, TheSettingsButtonStartsHiddenAndShowsItsState) {
    engine::GameObject* go = engine::GameObject::CreateUI("GameServicesButton");
    auto* button = go->AddComponent<engine::Button>();
    // Read before the log button is added, so the loop below can tell that the disabled colour is
    // never changed.
    const core::Color disabled = button->colors.disabledColor;
    auto* log = go->AddComponent<GameServicesLogButton>();
    engine::GameObject* picture = engine::GameObject::CreateUI("Provider", go->transform());
    log->displayImage = picture->AddComponent<engine::Image>();
    log->connectedText =
        engine::GameObject::CreateUI("State", go->transform())->AddComponent<engine::Text>();
    auto colours = std::make_shared<ButtonScriptable>();
    colours->activeColor = core::Color{0.0f, 1.0f, 0.0f, 1.0f};
    colours->inactiveColor = core::Color{0.5f, 0.5f, 0.5f, 1.0f};
    log->buttonObject = colours;

    // One frame lets the new components start; only after it are the button and its picture
    // expected to be hidden.
    Step(0.02);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(picture->activeSelf());
    log->DisplayButton(true);
    EXPECT_TRUE(go->activeSelf());

    // Goes to connected and back, so the second round also proves that the first round's colours
    // are replaced.
    for (bool state : {true, false}) {
        log->ChangeStateDisplay(state);
        const core::Color& expected = state ? colours->activeColor : colours->inactiveColor;
        EXPECT_EQ(log->connectedText->text(), state ? "Connected" : "Disconnected");
        EXPECT_EQ(button->colors.normalColor, expected);
        EXPECT_EQ(button->colors.highlightedColor, expected);
        EXPECT_EQ(button->colors.pressedColor, expected);
        EXPECT_EQ(button->colors.disabledColor, disabled);
    }

    services->ScriptSuccess("Ann", "g-1");
    // The session was never set to connected, so the click has to take the sign-in path.
    log->OnClick();
    EXPECT_EQ(services->signInCalls, 1);
}

}  // namespace
