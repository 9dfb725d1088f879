// Device linking by code on both devices, on the fake transport.

#include <gtest/gtest.h>

#include "core/Log.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/AccountScreenFixture.h"
#include "ui/popups/PopupAlertMultiText.h"
#include "ui/popups/PopupCodeGenerated.h"
#include "ui/popups/PopupConfirmDeleteAccount.h"
#include "ui/popups/PopupEnterCode.h"
#include "ui/popups/PopupMultiChoices.h"

namespace {

using accounttest::AccountScreenFixture;
// Reply scripts the answer to a call by these names and Sent finds what went out under them, so
// one spelling serves both ends of a test.
constexpr const char* kCreateKey = "AccountGateway_checkAndCreateKey";
constexpr const char* kCheckCode = "AccountGateway_checkCodeBeforeLinkedDevice";
constexpr const char* kLinked = "AccountGateway_linkedDevice";

// Tests start as a signed-in device, because Associate shows the sign-in alert instead of the link
// choices in the other connection states. ShowCode plays the old device and TypeCode the new one,
// both on the same connect.
class ConnectManagerLinkTest : public AccountScreenFixture {
protected:
    // The base set-up runs first because the lines after it write through connect. The portal pair
    // set here is what the link request must carry later, "googleplay" and "g-new".
    void SetUp() override {
        AccountScreenFixture::SetUp();
        connect->currentStateGameServices = ConnectManager::GameServiceConnection::Connected;
        connect->portal = "googleplay";
        connect->portalID = "g-new";
    }

    // Taps the button of the shown choice pop-up whose label is `label`.
    void Choose(const std::string& label) {
        // Button i and GetConfirmText(i) share an index, so the label found by the second picks
        // the button to tap from the first. The match is exact, and a label that is not there
        // fails the test instead of tapping nothing.
        PopupMultiChoices* choice = Current<PopupMultiChoices>();
        // A fatal assertion leaves just this helper, not the test that called it, which is why
        // callers go on to check the pop-up they expect next.
        ASSERT_NE(choice, nullptr);
        for (int32_t i = 0; i < static_cast<int32_t>(choice->buttons.size()); ++i) {
            if (choice->GetConfirmText(i) == label) {
                Tap(choice->buttons[i].get());
                Settle();
                return;
            }
        }
        FAIL() << "no button " << label;
    }
    // The heading of the shown multi-paragraph pop-up, "" when another one is shown.
    static std::string ShownHeading() {
        // Comparing the result with a heading checks two things at once, that an alert of this
        // kind is shown and what it says.
        PopupAlertMultiText* alert = Current<PopupAlertMultiText>();
        return alert ? alert->GetMessage() : std::string();
    }

    // Up to the code pop-up of the old device.
    PopupCodeGenerated* ShowCode(const std::string& key = "ABCD EFGH JKLM",
                                 const std::string& time = "120") {
        // The reply is scripted before the choice is tapped, since the tap is what sends the
        // request. The time comes as text and counts seconds: "120" is shown as "2 m".
        Reply(kCreateKey, core::Value::Table({{"success", true}, {"key", key}, {"time", time}}));
        connect->LinkOldDevice();
        ui.Frame(1);
        Choose("I want to link to another device");
        return Current<PopupCodeGenerated>();
    }

    // The new device types a code and confirms it.
    PopupEnterCode* TypeCode(const std::string& typed) {
        // Stops with the code in the field and the button untouched. The caller scripts the reply
        // to the check first and then taps confirmButton itself.
        connect->LinkNewDevice();
        ui.Frame(1);
        PopupEnterCode* entry = Current<PopupEnterCode>();
        if (entry == nullptr) {
            // ASSERT macros need a function returning void, so a missing entry is recorded here
            // and reported to the caller as null.
            ADD_FAILURE() << "no code entry";
            return nullptr;
        }
        ui.Press(PathOf(entry, "InputField"));
        ui.Type(PathOf(entry, "InputField"), typed);
        return entry;
    }
};

TEST_F(ConnectManagerLinkTest, LinkingNeedsTheGameServicesSignIn) {
    for (auto state : {ConnectManager::GameServiceConnection::Connecting,
                       ConnectManager::GameServiceConnection::Disconnected}) {
        connect->currentStateGameServices = state;
        connect->Associate();
        ui.Frame(1);
        EXPECT_EQ(ShownHeading(), "Not signed to Google Play");
        PopupAlertMultiText* alert = Current<PopupAlertMultiText>();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->GetConfirmText(), "Sign in");
        // Deferred keeps the sign-in pending, so the pass ends with the call made and no result to
        // change the state under test.
        gameServices->SetDeferred(true);
        // The counter runs on through both passes of the loop, so the call is measured against its
        // value just before the tap.
        const int before = gameServices->signInCalls;
        Tap(alert->confirmButton.get());
        Settle();
        EXPECT_EQ(gameServices->signInCalls, before + 1);
    }
}

TEST_F(ConnectManagerLinkTest, TheOldDeviceAsksForACodeAndShowsItAsReceived) {
    connect->Associate();
    ui.Frame(1);
    EXPECT_EQ(Current<PopupMultiChoices>()->GetMessage(),
              "If you want play on two devices or would like to transfer your account to a new "
              "device, you can do it here");
    Choose("This is the old device");
    // ShowCode opens the old device's choices again by itself. The single request counted below
    // shows that picking "This is the old device" did not ask for a code on its own.
    PopupCodeGenerated* code = ShowCode("Q7R2 XK9P M3TW");
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(Sent(kCreateKey).size(), 1u);
    // The wanted lifetime goes out as the number 120, while the reply carries it as text.
    EXPECT_EQ(Sent(kCreateKey)[0].AsTable()->Get("time_allocated"), core::Value(120));
    EXPECT_EQ(code->GetTitle(), "Link a device");
    EXPECT_EQ(code->GetCode(), "Q7R2 XK9P M3TW");
    EXPECT_EQ(code->GetTimeLeft(), "2 m");
}

TEST_F(ConnectManagerLinkTest, TheCodeExpiresOnTheOldDeviceAfterItsTime) {
    PopupCodeGenerated* code = ShowCode();
    ASSERT_NE(code, nullptr);
    // 120 - 61 leaves 59 seconds, and below a minute the display changes from minutes to seconds.
    Advance(61.0);
    EXPECT_EQ(code->GetTimeLeft(), "59 s");
    // 61 + 59 uses up the 120 seconds exactly. The frames after it let the expiry alert take the
    // place of the code.
    Advance(59.0);
    ui.Frame(2);
    ASSERT_EQ(ShownHeading(), "Link code expired");
    // Back leads to the choice of device kind.
    Tap(Current<PopupAlertMultiText>()->backButton.get());
    Settle();
    EXPECT_EQ(Current<PopupMultiChoices>()->GetMessageChoices(),
              "Choose the type of device you want to link to :");
}

TEST_F(ConnectManagerLinkTest, AnAccountLinkedOnceGetsNoSecondCode) {
    // A plain refusal, with no "error" beside it, is what the old device reads as an account that
    // is linked already.
    Reply(kCreateKey, core::Value::Table({{"success", false}}));
    connect->LinkToAnotherDevice();
    Settle();
    ASSERT_EQ(ShownHeading(), "Already linked");
    EXPECT_FALSE(Current<PopupAlertMultiText>()->closeButton->gameObject()->activeSelf());
}

TEST_F(ConnectManagerLinkTest, RepliesWithoutSuccessShowNothing) {
    // A key without "success", a text that is no table and an empty value. None of them counts as
    // a refusal, which would show "Already linked", so neither a code nor an alert may appear.
    for (const core::Value& reply : {core::Value::Table({{"key", "ABCD EFGH JKLM"}}),
                                     core::Value("500 Internal Server Error"), core::Value()}) {
        Reply(kCreateKey, reply);
        connect->LinkToAnotherDevice();
        Settle();
        EXPECT_EQ(PopupManager::current().get(), nullptr);
    }
}

TEST_F(ConnectManagerLinkTest, TheNewDeviceSendsTheCodeAsShownAndTheCheckedCodeWithTheLink) {
    // Eleven characters in lower case: the field raises them and puts a space after each full
    // group of four, and the button stays off until the twelfth arrives.
    PopupEnterCode* entry = TypeCode("q7r2xk9pm3t");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->inputField->text(), "Q7R2 XK9P M3T");
    EXPECT_FALSE(entry->confirmButton->enabled());
    ui.Type(PathOf(entry, "InputField"), "w");
    EXPECT_EQ(entry->inputField->text(), "Q7R2 XK9P M3TW");
    EXPECT_TRUE(entry->confirmButton->enabled());

    // The account number arrives as text, is kept as the number 9 and goes out as a number in the
    // link request.
    Reply(kCheckCode,
          core::Value::Table(
              {{"success", true}, {"newPID", "9"}, {"newRank", "5"}, {"newPseudo", "Vet"}}));
    Tap(entry->confirmButton.get());
    Settle();
    ASSERT_EQ(Sent(kCheckCode).size(), 1u);
    // The code is sent with its spaces, as the field shows it and not as it was typed.
    EXPECT_EQ(Sent(kCheckCode)[0].AsTable()->Get("key"), core::Value("Q7R2 XK9P M3TW"));
    EXPECT_EQ(Sent(kCheckCode)[0].AsTable()->Get("time_allocated"), core::Value(120));

    // A successful check links nothing yet. It names the account that would replace this device's
    // own, and the link request waits for the positive button.
    PopupConfirmDeleteAccount* replace = Current<PopupConfirmDeleteAccount>();
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->GetRank(), "Level 5");
    EXPECT_EQ(replace->GetNickname(), "Vet");
    EXPECT_EQ(connect->newPID, 9);
    Tap(replace->positiveButton.get());
    Settle();
    ASSERT_EQ(Sent(kLinked).size(), 1u);
    // The link joins three sources: the account from the check's reply, the portal pair from SetUp
    // and the code that was checked.
    const core::Table& link = *Sent(kLinked)[0].AsTable();
    EXPECT_EQ(link.Get("newPID"), core::Value(9));
    EXPECT_EQ(link.Get("portal_id"), core::Value("g-new"));
    EXPECT_EQ(link.Get("portal"), core::Value("googleplay"));
    EXPECT_EQ(link.Get("key"), core::Value("Q7R2 XK9P M3TW"));
    EXPECT_EQ(ShownHeading(), "Linking succesfull ! ");
    // Sent once, and no copy is kept: a second confirmation sends nothing.
    EXPECT_FALSE(connect->newPID);
    EXPECT_TRUE(connect->checkedLinkCode.empty());
    core::LogCapture log;
    // Called directly, as a second confirmation would. The count stays at one because the account
    // and the code were cleared with the first request.
    connect->ReplaceAccountLinked();
    Settle();
    EXPECT_EQ(Sent(kLinked).size(), 1u);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "no checked code"));
}

TEST_F(ConnectManagerLinkTest, ARefusedCheckOrACancelLeavesNoAccountToLinkTo) {
    PopupEnterCode* entry = TypeCode("Q7R2XK9PM3TW");
    ASSERT_NE(entry, nullptr);
    Reply(kCheckCode,
          core::Value::Table(
              {{"success", true}, {"newPID", "9"}, {"newRank", "5"}, {"newPseudo", "Vet"}}));
    Tap(entry->confirmButton.get());
    Settle();
    PopupConfirmDeleteAccount* replace = Current<PopupConfirmDeleteAccount>();
    ASSERT_NE(replace, nullptr);
    Tap(replace->negativeButton.get());
    Settle();
    // The account and the code are dropped together, so a cancelled check leaves neither half of a
    // link request behind.
    EXPECT_FALSE(connect->newPID);
    EXPECT_TRUE(connect->checkedLinkCode.empty());

    // A later refused check after a success does not bring the earlier account back.
    entry = TypeCode("Q7R2XK9PM3TW");
    ASSERT_NE(entry, nullptr);
    // The rank and the nickname are left out here: the account is recorded without them.
    Reply(kCheckCode, core::Value::Table({{"success", true}, {"newPID", "9"}}));
    Tap(entry->confirmButton.get());
    Settle();
    ASSERT_TRUE(connect->newPID);
    // The replacement pop-up of the check before is still unanswered, so the account 9 is pending
    // when this other code, ending in X, is refused.
    entry = TypeCode("Q7R2XK9PM3TX");
    ASSERT_NE(entry, nullptr);
    Reply(kCheckCode, core::Value::Table({{"success", false}, {"error", "invalidCode"}}));
    Tap(entry->confirmButton.get());
    Settle();
    EXPECT_FALSE(connect->newPID);
    core::LogCapture log;
    // With the account gone, even a direct confirmation must send nothing. The empty list covers
    // the whole test, both checks included.
    connect->ReplaceAccountLinked();
    Settle();
    EXPECT_TRUE(Sent(kLinked).empty());
}

TEST_F(ConnectManagerLinkTest, ACodeOrNicknameThatIsNoPlainLineIsNotShown) {
    core::LogCapture log;
    // "Q7R2" is 4 bytes, the escape character 1, "[2J" 3 and the X's 100, which makes the 108
    // bytes named in the warning. The pop-up still opens, with an empty code.
    PopupCodeGenerated* code = ShowCode("Q7R2\x1b[2J" + std::string(100, 'X'));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->GetCode(), "");
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "\"key\" of 108 bytes"));
    code->Close();
    ui.Frame(1);

    PopupEnterCode* entry = TypeCode("Q7R2XK9PM3TW");
    ASSERT_NE(entry, nullptr);
    // The nickname's literal is split in two because a hex escape takes in the hex digits that
    // follow it: joined, the "e" of "et" would become part of "\xae".
    Reply(kCheckCode, core::Value::Table({{"success", true},
                                          {"newPID", "9"},
                                          {"newRank", "5"},
                                          {"newPseudo",
                                           "V\xe2\x80\xae"
                                           "et"}}));
    Tap(entry->confirmButton.get());
    Settle();
    PopupConfirmDeleteAccount* replace = Current<PopupConfirmDeleteAccount>();
    ASSERT_NE(replace, nullptr);
    // A nickname that is refused costs the name alone: the check stands and the pop-up still asks
    // for the confirmation.
    EXPECT_EQ(replace->GetNickname(), "");
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "\"newPseudo\" is not a single plain line"));
}

TEST_F(ConnectManagerLinkTest, CancellingTheReplacementSendsNothing) {
    PopupEnterCode* entry = TypeCode("Q7R2XK9PM3TW");
    ASSERT_NE(entry, nullptr);
    Reply(kCheckCode,
          core::Value::Table(
              {{"success", true}, {"newPID", "9"}, {"newRank", "5"}, {"newPseudo", "Vet"}}));
    Tap(entry->confirmButton.get());
    Settle();
    PopupConfirmDeleteAccount* replace = Current<PopupConfirmDeleteAccount>();
    ASSERT_NE(replace, nullptr);
    Tap(replace->negativeButton.get());
    Settle();
    EXPECT_TRUE(Sent(kLinked).empty());
    // A cancel ends the flow with no pop-up left, unlike a wrong code, which leads back to the
    // entry.
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

TEST_F(ConnectManagerLinkTest, AWrongCodeLeadsBackToTheEntry) {
    PopupEnterCode* entry = TypeCode("Q7R2XK9PM3TW");
    ASSERT_NE(entry, nullptr);
    Reply(kCheckCode, core::Value::Table({{"success", false}}));
    Tap(entry->confirmButton.get());
    Settle();
    // Asserted before the next line uses the alert, since Current gives null when another pop-up
    // is shown.
    ASSERT_EQ(ShownHeading(), "Invalid link code");
    Tap(Current<PopupAlertMultiText>()->backButton.get());
    Settle();
    ASSERT_NE(Current<PopupEnterCode>(), nullptr);
    // The entry opens afresh, without the refused code in it.
    EXPECT_EQ(Current<PopupEnterCode>()->inputField->text(), "");
}

// The parameter picks the way out of the linked alert: true taps the confirm button, false the
// close button. Both must lead to the same restart.
class LinkedDeviceRestart : public ConnectManagerLinkTest,
                            public ::testing::WithParamInterface<bool> {};

TEST_P(LinkedDeviceRestart, TheLinkedDeviceRestartsWhetherConfirmedOrClosed) {
    accounttest::TinyBootScene boot;
    // The restart loads another scene. Both objects are kept across it, because the manager is
    // still read after the tap.
    engine::DontDestroyOnLoad(connect->gameObject());
    engine::DontDestroyOnLoad(manager_->gameObject());
    // Set to connected beforehand, so that the false read at the end shows the restart took the
    // connection down.
    manager_->SetConnected(true);
    int announced = 0;
    Messenger::AddListener(ConnectManager::RELAUNCH_GAME_AFTER_LIKED, [&] { ++announced; });
    Reply(kLinked, core::Value::Table({{"success", true}}));
    // As a successful check leaves it: the account it named and the code.
    connect->newPID = 9;
    // Without a checked code ReplaceAccountLinked sends nothing and logs a warning, so both fields
    // are filled before it is called.
    connect->checkedLinkCode = "Q7R2 XK9P M3TW";
    connect->ReplaceAccountLinked();
    Settle();
    PopupAlertMultiText* linked = Current<PopupAlertMultiText>();
    ASSERT_NE(linked, nullptr);
    // The boot scene is put in place before the tap, since the tap itself starts the restart.
    boot.Use();
    Tap(GetParam() ? linked->confirmButton.get() : linked->closeButton.get());
    Settle();
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(manager_->IsConnected());
    EXPECT_TRUE(boot.Restarted());
}

INSTANTIATE_TEST_SUITE_P(ConfirmOrClose, LinkedDeviceRestart, ::testing::Bool());

}  // namespace
