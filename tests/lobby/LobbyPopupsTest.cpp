// The account screens' pop-ups on their shipped templates.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyPopupComponents.h"
#include "lobby/PopupConnect.h"
#include "ui/popups/PopupCodeGenerated.h"
#include "ui/popups/PopupConfirmChangeAccount.h"
#include "ui/popups/PopupConfirmDeleteAccount.h"
#include "ui/popups/PopupEnterCode.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

// Drives each account pop-up from its static Show through simulated taps, typing, the back key and
// passing time, then checks the texts shown, which action ran and whether the pop-up is still
// open. The fixture registers the lobby's pop-up components, and two derived fixtures open the
// code entry and code display pop-ups with fixed texts. Actions are lambdas that count their runs,
// so a test can tell confirming from closing. Most checks follow a ui.Frame(1) or an Advance,
// which lets the pop-up react first.
class LobbyPopupsTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Registration comes after the base set-up and before the test body, so the components are
        // known by the time a test shows its pop-up.
        RegisterLobbyPopupComponents();
    }
    // Takes the button itself, so a pop-up needs no known path in the scene. The ASSERT leaves
    // only this helper on a null button; the calling test goes on.
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ui.TapAt(CenterOf(button->gameObject()));
    }
    // Null when no pop-up is current, which is how the tests see that one has closed.
    static Popup* Shown() { return PopupManager::current().get(); }
};

// ---- Code entry ----

TEST(PopupEnterCodeGroups, GroupsLettersAndDigitsOnly) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Grouping drops everything but letters and digits, raises the case, then puts a space between
    // groups: "AB CD-EF.GH" becomes ABCDEFGH, then "ABCD EFGH". No space trails a full last group,
    // so "abcd" gives "ABCD". The accented letter is dropped whole, leaving only the 1.
    const Case cases[] = {
        {"", ""},
        {"abc", "ABC"},
        {"abcd", "ABCD"},
        {"abcde", "ABCD E"},
        {"ABCD EFGH JKLM", "ABCD EFGH JKLM"},
        {"AB CD-EF.GH", "ABCD EFGH"},
        {"abcdefghjklmnop", "ABCD EFGH JKLM"},  // letters past the code's are dropped
        {"é1", "1"},
    };
    for (const Case& c : cases) {
        // Groups of 4 and at most 12 characters, the spaces not counted: the 15 letters of the
        // longest case stop at M.
        EXPECT_EQ(PopupEnterCode::GroupCode(c.typed, 4, 12), c.shown) << c.typed;
    }
}

class PopupEnterCodeTest : public LobbyPopupsTest {
protected:
    // Opens a fresh entry pop-up and makes it the fixture's current one; a second call in the same
    // test replaces the pointer. Both actions may be empty.
    PopupEnterCode* ShowEntry(Popup::Action confirm = {}, Popup::Action back = {}) {
        // The name given here is the one the "Canvas/Code/..." paths of the tests look up.
        popup = Named(PopupEnterCode::Show("Link a device", "Enter the link code here :", "Okay",
                                           "(help)", std::move(confirm), std::move(back)),
                      "Code");
        // The length here counts the spaces, unlike GroupCode's: 12 characters in three groups of
        // 4 take 2 spaces, hence 14.
        popup->DisplayOfCodeInTheInpuflied(4, 14);
        ui.Frame(1);
        // Pressing the field first gives it the keyboard, which the ui.Key calls rely on since
        // they name no field.
        ui.Press("Canvas/Code/InputField");
        return popup;
    }
    void Type(const std::string& text) { ui.Type("Canvas/Code/InputField", text); }
    std::string Field() const { return popup->inputField->text(); }
    // Valid only while the pop-up is open; the tests stop reading it once it has closed.
    PopupEnterCode* popup = nullptr;
};

TEST_F(PopupEnterCodeTest, TypedCodeIsShownInGroupsAndConfirmOpensWhenComplete) {
    ShowEntry();
    EXPECT_EQ(popup->GetInfo(), "(help)");
    EXPECT_EQ(popup->GetConfirmText(), "Okay");
    EXPECT_FALSE(popup->confirmButton->enabled());
    // Five characters overflow the first group, so the X starts a second one; the next input
    // continues that group.
    Type("q7r2x");
    EXPECT_EQ(Field(), "Q7R2 X");
    Type("-k9pm3t");  // the dash is refused
    EXPECT_EQ(Field(), "Q7R2 XK9P M3T");
    // Eleven of the twelve characters are in, so the confirm button is still closed.
    EXPECT_FALSE(popup->confirmButton->enabled());
    Type("w");
    EXPECT_EQ(Field(), "Q7R2 XK9P M3TW");
    EXPECT_TRUE(popup->confirmButton->enabled());
    Type("z");  // complete: nothing more goes in
    EXPECT_EQ(Field(), "Q7R2 XK9P M3TW");
}

TEST_F(PopupEnterCodeTest, ErasingRegroupsAndClosesTheConfirmAgain) {
    ShowEntry();
    Type("Q7R2XK9PM3TW");
    ASSERT_TRUE(popup->confirmButton->enabled());
    ui.Key(engine::KeyCode::Backspace);
    EXPECT_EQ(Field(), "Q7R2 XK9P M3T");
    EXPECT_FALSE(popup->confirmButton->enabled());
    // From "Q7R2 XK9P M3T" the four erasures give "M3", "M", nothing left of the third group, then
    // XK9P cut to XK9.
    for (int i = 0; i < 4; ++i) {
        ui.Key(engine::KeyCode::Backspace);
    }
    // The last group goes with its space; the fourth erases a letter of the group before.
    EXPECT_EQ(Field(), "Q7R2 XK9");
    // Typing again goes on after the last letter, in its group.
    Type("ab");
    EXPECT_EQ(Field(), "Q7R2 XK9A B");
}

TEST_F(PopupEnterCodeTest, AGroupedCodeSetByCodeFitsTheField) {
    ShowEntry();
    // Text set from code goes through the same grouping as typed text, and the spaces it already
    // holds are not doubled or counted as code characters.
    popup->inputField->SetText("q7r2 xk9p m3tw");
    EXPECT_EQ(Field(), "Q7R2 XK9P M3TW");
    EXPECT_TRUE(popup->confirmButton->enabled());
}

TEST_F(PopupEnterCodeTest, ConfirmReadsTheShownCodeAndBackRunsTheBackAction) {
    std::string read;
    int backs = 0;
    // The confirm action reads the field itself, so the pop-up must still hold its text when the
    // action runs.
    ShowEntry([&] { read = popup->inputField->text(); }, [&] { ++backs; });
    Type("q7r2xk9pm3tw");
    ui.Press("Canvas/Code/ConfirmButton");
    EXPECT_EQ(read, "Q7R2 XK9P M3TW");
    EXPECT_EQ(Shown(), nullptr);

    ShowEntry({}, [&] { ++backs; });
    ui.Back();
    ui.Frame(1);
    // One run over both pop-ups: confirming the first did not run its back action, and the back
    // key ran the second's once.
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(PopupEnterCodeTest, AGroupOfNothingIsRefused) {
    ShowEntry();
    // The pop-up already has a valid grouping from ShowEntry; a group size of zero throws instead
    // of replacing it.
    EXPECT_THROW(popup->DisplayOfCodeInTheInpuflied(0, 14), std::invalid_argument);
}

// ---- Code shown with its countdown ----

class PopupCodeGeneratedTest : public LobbyPopupsTest {
protected:
    PopupCodeGenerated* ShowCode(Popup::Action back = {}) {
        popup = PopupCodeGenerated::Show("Link a device", "Leave this open",
                                         "Enter this code : ", "ABCD EFGH JKLM",
                                         "Code valid : ", "unused", "Warning", std::move(back));
        ui.Frame(1);
        return popup;
    }
    PopupCodeGenerated* popup = nullptr;
};

TEST_F(PopupCodeGeneratedTest, CountsDownInMinutesThenSecondsAndEndsOnceAtZero) {
    ShowCode();
    EXPECT_EQ(popup->GetCode(), "ABCD EFGH JKLM");
    int ended = 0;
    popup->StartCountdown(120, [&] { ++ended; });
    struct Mark {
        int elapsed;
        const char* shown;
    };
    // Minutes are rounded down: after 1 second 119 remain, shown as "1 m". Exactly 60 left still
    // reads "1 m", and seconds begin at 59.
    const Mark marks[] = {{0, "2 m"}, {1, "1 m"}, {60, "1 m"}, {61, "59 s"}, {119, "1 s"}};
    int elapsed = 0;
    for (const Mark& m : marks) {
        // The elapsed count carries over from mark to mark, so each mark advances only the
        // difference, one second at a time.
        for (; elapsed < m.elapsed; ++elapsed) {
            Advance(1.0);
        }
        EXPECT_EQ(popup->GetTimeLeft(), m.shown) << m.elapsed;
        EXPECT_EQ(ended, 0) << m.elapsed;
    }
    Advance(1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(popup->IsCountingDown());
    // Time running on past zero must not run the end action again.
    Advance(5.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(PopupCodeGeneratedTest, ClosingStopsTheCountdown) {
    ShowCode();
    int ended = 0;
    popup->StartCountdown(3, [&] { ++ended; });
    popup->Close();
    // Goes well past the 3 seconds, so a countdown that outlived its pop-up would show up in the
    // count.
    Advance(5.0);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(PopupCodeGeneratedTest, AnEndActionThatClosesThePopupEndsCleanly) {
    ShowCode();
    // The action closes the pop-up from inside its own countdown, so the countdown must not depend
    // on the pop-up staying open after the call.
    popup->StartCountdown(1, [this] { popup->Close(); });
    Advance(2.0);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(PopupCodeGeneratedTest, BackRunsTheBackAction) {
    int backs = 0;
    ShowCode([&] { ++backs; });
    Tap(popup->backButton.get());
    ui.Frame(1);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Shown(), nullptr);
}

// ---- Account confirmations ----

TEST_F(LobbyPopupsTest, ChangeAccountShowsTheOtherAccountAndItsTypedGate) {
    int confirmed = 0;
    int closed = 0;
    PopupConfirmChangeAccount* popup = PopupConfirmChangeAccount::Show(
        "Are you sure ?", "Replace with :", "Okay", 12, "Bob", "Type CONFIRM", [&] { ++confirmed; },
        [&] { ++closed; }, true);
    // Sets the word that opens the confirm button. The match is exact, case included: "confirm"
    // leaves it closed, "CONFIRM" opens it.
    popup->ButtonChangeColorOnInputString("CONFIRM");
    ui.Frame(1);
    EXPECT_EQ(popup->GetRank(), "Level 12");
    EXPECT_EQ(popup->GetNickname(), "Bob");
    EXPECT_EQ(popup->GetTypeIn(), "Type CONFIRM");
    EXPECT_EQ(popup->GetConfirmText(), "Okay");
    EXPECT_FALSE(popup->inputField->multiLine());
    popup->inputField->SetText("confirm");
    EXPECT_FALSE(popup->confirmButton->enabled());
    popup->inputField->SetText("CONFIRM");
    ASSERT_TRUE(popup->confirmButton->enabled());
    Tap(popup->confirmButton.get());
    ui.Frame(1);
    EXPECT_EQ(confirmed, 1);
    // Confirming closes the pop-up without running the close action.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(LobbyPopupsTest, DeleteAccountShowsTheReplacingAccountAndCancelOnlyCloses) {
    int replaced = 0;
    // The last action is left empty, so the pop-up has to cope with having nothing to run there.
    PopupConfirmDeleteAccount* popup = PopupConfirmDeleteAccount::Show(
        "Link a device", "Replace with :", 5, "Vet", "Okay", "Cancel", [&] { ++replaced; }, {});
    ui.Frame(1);
    EXPECT_EQ(popup->GetRank(), "Level 5");
    EXPECT_EQ(popup->GetNickname(), "Vet");
    EXPECT_EQ(popup->GetPositiveText(), "Okay");
    EXPECT_EQ(popup->GetNegativeText(), "Cancel");
    EXPECT_FALSE(popup->IsForced());
    Tap(popup->negativeButton.get());
    ui.Frame(1);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(Shown(), nullptr);
}

// ---- Sign-in ----

TEST_F(LobbyPopupsTest, ConnectConfirmRunsItsActionAndLeavesThePopupOpen) {
    int confirmed = 0;
    int closed = 0;
    int signedIn = 0;
    PopupConnect* popup = PopupConnect::Show(
        "Sign in", "Your account", [&] { ++confirmed; }, [&] { ++closed; });
    ui.Frame(1);
    EXPECT_EQ(popup->titleText->text(), "Sign in");
    EXPECT_EQ(popup->GetMessage(), "Your account");
    EXPECT_FALSE(popup->inputField->multiLine());
    // The game-services button waits for an action.
    EXPECT_FALSE(popup->buttonConnectGameServices->gameObject()->activeSelf());
    // Two taps in a row both count, since confirming here does not close the pop-up, unlike in the
    // account confirmations.
    Tap(popup->confirmButton.get());
    Tap(popup->confirmButton.get());
    ui.Frame(1);
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(Shown(), popup);

    // Giving the button its action also makes it appear; DesactivateGameServicesConnect hides it
    // again.
    popup->ActivateGameServicesConnect([&] { ++signedIn; });
    popup->SetTextGSButton("Game services");
    ui.Frame(1);
    EXPECT_EQ(popup->GetTextGSButton(), "Game services");
    Tap(popup->buttonConnectGameServices.get());
    ui.Frame(1);
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(Shown(), popup);
    popup->DesactivateGameServicesConnect();
    EXPECT_FALSE(popup->buttonConnectGameServices->gameObject()->activeSelf());

    Tap(popup->closeButton.get());
    ui.Frame(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(LobbyPopupsTest, ConnectShownWithoutItsFormsClosesOnConfirm) {
    PopupConnect* popup = PopupConnect::Create();
    // The qualified call reaches the base's Show without arguments, skipping PopupConnect::Show
    // and so the texts and actions it sets. With no confirm action, the confirm button closes the
    // pop-up.
    popup->Popup::Show();
    ui.Frame(1);
    ASSERT_EQ(Shown(), popup);
    Tap(popup->confirmButton.get());
    ui.Frame(1);
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
