// The game-services start by the stored choice, and the account conflict with its typed
// confirmation and its restart.

#include <gtest/gtest.h>

#include "core/Log.h"

#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/AccountScreenFixture.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupConfirmChangeAccount.h"

namespace {

using accounttest::AccountScreenFixture;
using State = ConnectManager::GameServiceConnection;
// Both names serve twice: Reply() scripts the answer under the name, and Sent() looks up the calls
// made under it, so a name that differed from the gateway's would break both.
constexpr const char* kConnectGameServices = "AccountGateway_connectGameServices";
constexpr const char* kChange = "AccountGateway_changeGameServicesInDb";

// Each test scripts its gateway replies and sign-in result first, then triggers the flow and lets
// Settle() run it. ShowConflict() and ShowChange() bring a test to the first and second pop-up of
// the account conflict.
class ConnectManagerGameServicesTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        // The tests compare whole English sentences and the typed word "CONFIRM", so the language
        // must not depend on the machine that runs them.
        platform::Device::OverrideSystemLanguage("English");
        Messenger::AddListener(ConnectManager::DISPLAY_GAME_SERVICES_BUTTON,
                               [this](bool shown) { buttonStates.push_back(shown); });
    }

    // Logged in as player 7, then signed in with an identity that belongs to "Bob", level 12.
    PopupConfirm* ShowConflict() {
        // The replies must be in place before the request they answer. The pid 7 given here is
        // what the account change later sends as "playerID".
        Reply("AccountGateway_LogIn",
              core::Value::Table({{"success", true}, {"pid", 7}, {"nickname", "Me"}}));
        connect->Connect(core::Value(), false);
        Settle();
        // The rank travels as the string "12", while the manager is expected to hold it as the
        // number 12.
        Reply(kConnectGameServices, core::Value::Table({{"success", false},
                                                        {"error", "conflictAccount"},
                                                        {"rank", "12"},
                                                        {"nickname", "Bob"}}));
        // The second and third values come back in later requests: "g-bob" as "portal_id" and
        // "credential-bob" as "portal_token".
        gameServices->ScriptSuccess("Bob's phone", "g-bob", "credential-bob");
        connect->InitGameServices(false);
        Settle();
        // The result is null when no such pop-up is open, so callers check it before use.
        return Current<PopupConfirm>();
    }

    // The change-account confirmation, reached through the conflict's "Yes".
    PopupConfirmChangeAccount* ShowChange() {
        PopupConfirm* conflict = ShowConflict();
        if (conflict == nullptr) {
            ADD_FAILURE() << "no conflict pop-up";
            return nullptr;
        }
        Tap(conflict->positiveButton.get());
        ui.Frame(1);
        // The frame after the tap lets the second pop-up take the first one's place. The type
        // asked for tells them apart, and null means the change-account pop-up did not open.
        return Current<PopupConfirmChangeAccount>();
    }

    std::vector<bool> buttonStates;
};

// Two starts with no rearming between them give a single sign-in. The later tests rearm by setting
// gameServicesConnection back to true before a start.
TEST_F(ConnectManagerGameServicesTest, TheStartRunsOncePerArming) {
    gameServices->SetDeferred(true);
    connect->InitGameServices(false);
    connect->InitGameServices(false);
    EXPECT_EQ(buttonStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(gameServices->signInCalls, 1);
}

// A stored 2 or 3 keeps the player signed out: a connected state is signed out, and with 3 a
// disconnected one is left alone. A stored 0 or 1 signs in when disconnected, and 1 does nothing
// when already connected.
TEST_F(ConnectManagerGameServicesTest, TheStoredChoiceDecidesWhatANormalStartDoes) {
    struct Case {
        int32_t stored;
        State state;
        int signIns;
        int signOuts;
    };
    const Case cases[] = {
        {3, State::Connected, 0, 1}, {3, State::Disconnected, 0, 0},
        {2, State::Connected, 0, 1}, {1, State::Disconnected, 1, 0},
        {1, State::Connected, 0, 0}, {0, State::Disconnected, 1, 0},
    };
    gameServices->SetDeferred(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        // The counters restart at zero for each row, so the expected numbers belong to one start
        // and do not add up over the table.
        gameServices->signInCalls = 0;
        gameServices->signOutCalls = 0;
        // All three values are set again for each row: a sign-out can overwrite the stored choice
        // with 2, and a start that is not armed would do nothing, which would make the rows
        // expecting zero calls pass for the wrong reason.
        platform::Prefs::SetInt("autoConnectGameServices", c.stored);
        connect->currentStateGameServices = c.state;
        connect->gameServicesConnection = true;
        connect->InitGameServices(false);
        EXPECT_EQ(connect->savedAutoConnectGameServices, c.stored);
        EXPECT_EQ(gameServices->signInCalls, c.signIns);
        EXPECT_EQ(gameServices->signOutCalls, c.signOuts);
    }
}

// Rearming runs the start three times, yet each event keeps one listener. With one more added per
// start, a single sign-in event would be handled three times.
TEST_F(ConnectManagerGameServicesTest, AStartListensOnceWhateverTimesItRuns) {
    gameServices->SetDeferred(true);
    for (int i = 0; i < 3; ++i) {
        connect->gameServicesConnection = true;
        connect->InitGameServices(false);
    }
    const auto& events = Messenger::eventTable();
    for (const char* name : {"ON_GAMESERVICES_CONNECT", "ON_GAMESERVICES_DISCONNECT",
                             "ON_GAMESERVICES_CANCELLED_FIRST_TIME"}) {
        // The name must exist before at() is used on the next line, hence the assertion that stops
        // the test here.
        ASSERT_EQ(events.count(name), 1u) << name;
        EXPECT_EQ(events.at(name).listeners->Count(), 1u) << name;
    }
}

TEST_F(ConnectManagerGameServicesTest, AConflictAsksToLoadTheOtherAccount) {
    PopupConfirm* conflict = ShowConflict();
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(conflict->GetTitle(), "Load Bob ?");
    EXPECT_EQ(conflict->GetMessage(),
              "Do you want to load the account of Bob with level 12 ? Warning : progress in the "
              "current game will be lost.");
    EXPECT_TRUE(conflict->negativeButton->gameObject()->activeSelf());
    EXPECT_EQ(connect->rank, 12);
    EXPECT_EQ(connect->pseudo, "Bob");
    // The refusal value 3 is stored as soon as the conflict appears, before the player answers. A
    // start that finds 3 while disconnected does not sign in, so an unanswered conflict is not
    // raised again by it.
    EXPECT_EQ(platform::Prefs::GetInt("autoConnectGameServices"), 3);
    const core::Table& sent = *Sent(kConnectGameServices)[0].AsTable();
    EXPECT_EQ(sent.Get("portal_token"), core::Value("credential-bob"));
    // The point lies near the screen's corner, away from the pop-up's buttons, so the tap lands on
    // the background.
    ui.TapAt({5.0f, 5.0f});
    ui.Frame(1);
    EXPECT_EQ(Current<PopupConfirm>(), conflict) << "the background does not close it";
}

// The reply has no "success" entry. The token alone must replace the device id and cause a login,
// and the error alone must open the pop-up; neither may cut the other short.
TEST_F(ConnectManagerGameServicesTest, ATokenAndAConflictInOneReplyDoBoth) {
    core::LogCapture log;  // the login gets the fixture's reply, without a player id
    Reply(kConnectGameServices, core::Value::Table({{"token", "tok-both-0123456789abcdef"},
                                                    {"error", "conflictAccount"},
                                                    {"rank", "3"},
                                                    {"nickname", "Bob"}}));
    gameServices->ScriptSuccess("Bob", "g-bob", "c");
    connect->InitGameServices(false);
    Settle();
    EXPECT_EQ(QGateway::GetDeviceID(), "tok-both-0123456789abcdef");
    // This test does not go through ShowConflict(), so no earlier login exists and the one counted
    // here comes from the token.
    EXPECT_EQ(Sent("AccountGateway_LogIn").size(), 1u);
    EXPECT_NE(Current<PopupConfirm>(), nullptr);
}

TEST_F(ConnectManagerGameServicesTest, DecliningSignsOutAndRemembersTheRefusal) {
    PopupConfirm* conflict = ShowConflict();
    ASSERT_NE(conflict, nullptr);
    // ShowConflict() has already logged in, so the login that follows the refusal is measured
    // against this count.
    const size_t logins = Sent("AccountGateway_LogIn").size();
    Tap(conflict->negativeButton.get());
    Settle();
    EXPECT_EQ(gameServices->signOutCalls, 1);
    // Written after the sign-out's own 2.
    EXPECT_EQ(platform::Prefs::GetInt("autoConnectGameServices"), 3);
    EXPECT_EQ(connect->GetCurrentStateGameServices(), State::Disconnected);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    // The first sign-out of the run ends in a login without game services.
    ASSERT_EQ(Sent("AccountGateway_LogIn").size(), logins + 1);
    EXPECT_EQ(Sent("AccountGateway_LogIn").back().AsTable()->Get("gamesServices"),
              core::Value(false));
}

TEST_F(ConnectManagerGameServicesTest, TheChangeOpensOnlyOnTheExactLocalisedWord) {
    PopupConfirmChangeAccount* change = ShowChange();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetTitle(), "Are you sure ?");
    EXPECT_EQ(change->GetRank(), "Level 12");
    EXPECT_EQ(change->GetNickname(), "Bob");
    EXPECT_EQ(change->GetConfirmText(), "Okay");
    // The comparison neither ignores case nor trims nor accepts a longer word: lower case, a
    // trailing space, extra letters and an empty field each leave the button disabled.
    for (const char* typed : {"confirm", "CONFIRM ", "CONFIRMED", ""}) {
        change->inputField->SetText(typed);
        EXPECT_FALSE(change->confirmButton->enabled()) << typed;
    }
    // With the last rejected text still in the field, neither the disabled button nor the
    // background may send the change or close the pop-up.
    Tap(change->confirmButton.get());
    ui.TapAt({5.0f, 5.0f});
    Settle();
    EXPECT_TRUE(Sent(kChange).empty());
    EXPECT_EQ(Current<PopupConfirmChangeAccount>(), change);
    change->inputField->SetText("CONFIRM");
    EXPECT_TRUE(change->confirmButton->enabled());
}

TEST_F(ConnectManagerGameServicesTest, AConfirmedChangeRestartsIntoTheOtherAccount) {
    accounttest::TinyBootScene boot;
    // The confirmed change loads the boot scene. Both objects must outlive that load because the
    // assertions after it still read them.
    engine::DontDestroyOnLoad(connect->gameObject());
    engine::DontDestroyOnLoad(manager_->gameObject());

    PopupConfirmChangeAccount* change = ShowChange();
    ASSERT_NE(change, nullptr);
    // This starts as the opposite of what is expected at the end, so the later check proves that
    // the restart path cleared it. The same holds for gameServicesConnection, set to false below
    // and expected to be armed again.
    manager_->SetConnected(true);
    int announced = 0;
    Messenger::AddListener(ConnectManager::ON_CLIK_ON_CONFIRM_CHANGE_RESULT, [&] { ++announced; });
    Reply(kChange, core::Value::Table({{"success", true}}));
    // The sign-in that runs with the change reports the identity again; no pop-up may come of
    // it once the templates are out of reach.
    Reply(kConnectGameServices, core::Value::Table({{"success", true}, {"state", "same"}}));
    gameServices->ScriptSuccess("Bob's phone", "g-bob", "credential-bob");
    change->inputField->SetText("CONFIRM");
    connect->gameServicesConnection = false;
    boot.Use();
    Tap(change->confirmButton.get());
    Settle();

    ASSERT_EQ(Sent(kChange).size(), 1u);
    const core::Table& args = *Sent(kChange)[0].AsTable();
    // The identity and the token come from the scripted sign-in, and the player id 7 from the
    // login in ShowConflict(), so the request names both the account being left and the one to
    // load.
    EXPECT_EQ(args.Get("portal_id"), core::Value("g-bob"));
    EXPECT_EQ(args.Get("portal"), core::Value("googleplay"));
    EXPECT_EQ(args.Get("playerID"), core::Value(7));
    EXPECT_EQ(args.Get("portal_token"), core::Value("credential-bob"));
    // The first sign-in raised the conflict and the second follows the confirmation, which makes
    // two.
    EXPECT_EQ(gameServices->signInCalls, 2) << "the sign-in runs again with the change";
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(manager_->IsConnected());
    EXPECT_TRUE(connect->gameServicesConnection);
    // The conflict had stored 3. Confirming replaces it with 1, the choice with which a
    // disconnected start signs in.
    EXPECT_EQ(platform::Prefs::GetInt("autoConnectGameServices"), 1);
    EXPECT_TRUE(boot.Restarted());
}

// A change the server refuses ends in a sign-out that leaves the stored choice at 2, unlike
// declining the conflict, which ends at 3.
TEST_F(ConnectManagerGameServicesTest, ARefusedChangeSignsOut) {
    PopupConfirmChangeAccount* change = ShowChange();
    ASSERT_NE(change, nullptr);
    Reply(kChange, core::Value::Table({{"success", false}}));
    gameServices->ScriptSuccess("Bob's phone", "g-bob", "credential-bob");
    change->inputField->SetText("CONFIRM");
    Tap(change->confirmButton.get());
    Settle();
    EXPECT_EQ(gameServices->signOutCalls, 1);
    EXPECT_EQ(platform::Prefs::GetInt("autoConnectGameServices"), 2);
    // Only the game services are signed out; the gateway connection has its own state and stays
    // connected.
    EXPECT_EQ(connect->GetState(), ConnectManager::GatewayManagerState::Connected);
}

}  // namespace
