/*
 * Types into the text entry pop-up through the UI driver and checks when its confirm button opens.
 * Two gates can be put on the button after the pop-up is shown: one wants a text length and also
 * sets the field's character limit, the other wants an exact word. Both show their state twice, in
 * the button's colours and in whether it reacts, and ConfirmOpen checks that the two agree.
 * Without a gate the button can be pressed at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "PopupFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupManager.h"

namespace {

using popuptest::PopupFixture;

// These paths hold only for a pop-up named P, which ShowEntry takes care of.
constexpr const char* kField = "Canvas/P/InputField";
constexpr const char* kConfirm = "Canvas/P/ConfirmButton";
const core::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const core::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

class PopupAlertInputTextTest : public PopupFixture {
protected:
    // Keeps the pop-up in the fixture so that the helpers and the callbacks can reach it, then
    // runs one frame before the test types.
    PopupAlertInputText* ShowEntry(Popup::Action confirm = {}, Popup::Action close = {}) {
        popup = Named(PopupAlertInputText::Show("Name", "Your team's name", std::move(confirm),
                                                std::move(close)),
                      "P");
        ui.Frame(1);
        return popup;
    }

    engine::Button& confirmButton() { return *popup->confirmButton; }
    // A check as well as a query: it fails the test if the three colours are not all green or all
    // grey, or if a green button is disabled or a grey one enabled. The answer is true for green
    // and enabled.
    bool ConfirmOpen() {
        const engine::ColorBlock& c = confirmButton().colors;
        const bool green =
            c.normalColor == kGreen && c.highlightedColor == kGreen && c.pressedColor == kGreen;
        const bool grey =
            c.normalColor == kGrey && c.highlightedColor == kGrey && c.pressedColor == kGrey;
        EXPECT_TRUE(green || grey) << "confirm button neither green nor grey";
        EXPECT_EQ(confirmButton().enabled(), green) << "colour and reaction disagree";
        return green && confirmButton().enabled();
    }
    void Erase(int count) {
        for (int i = 0; i < count; ++i) {
            ui.Key(engine::KeyCode::Backspace);
        }
    }

    PopupAlertInputText* popup = nullptr;
};

TEST_F(PopupAlertInputTextTest, ConfirmReadsTheTypedTextThenCloses) {
    std::string read;
    // The callback reads the live field, so the action has to run before the pop-up is closed.
    ShowEntry([&] { read = popup->inputField->text(); });
    ui.Type(kField, "Red Dragons");
    ui.Press(kConfirm);
    EXPECT_EQ(read, "Red Dragons");
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

TEST_F(PopupAlertInputTextTest, TheFieldIsMultiLineAndStartsWithTheDefaultText) {
    popup = Named(PopupAlertInputText::Show("Chat", "", {}, {}, false, "Hello"), "P");
    ui.Frame(1);
    EXPECT_EQ(popup->inputField->text(), "Hello");
    ui.Type(kField, "!");
    ui.Key(engine::KeyCode::Return);
    ui.Type(kField, "Bye");
    EXPECT_EQ(popup->inputField->text(), "Hello!\nBye");
    EXPECT_EQ(CurrentTitle(), "Chat");  // Enter did not end or confirm anything
}

// The grouped code's character limit: size + 1 - size / group.
struct LimitCase {
    int32_t group;
    int32_t size;
    int32_t limit;
};

class CodeLimitTable : public PopupAlertInputTextTest,
                       public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CodeLimitTable, TheFieldTakesTheLettersOfTheGroupedCode) {
    ShowEntry();
    popup->ButtonChangeColorOnInputSize(GetParam().group, GetParam().size);
    EXPECT_EQ(popup->inputField->characterLimit(), GetParam().limit);
    // Three letters more than the limit are typed to show that the surplus is dropped: for a limit
    // of 12, 15 go in and 12 stay.
    ui.Type(kField, std::string(static_cast<size_t>(GetParam().limit) + 3, 'A'));
    EXPECT_EQ(popup->inputField->text().size(), static_cast<size_t>(GetParam().limit));
}

// With whole-number division the rows give 14 + 1 - 3 = 12, 11 + 1 - 3 = 9, 5 + 1 - 1 = 5 and 6 +
// 1 - 6 = 1.
INSTANTIATE_TEST_SUITE_P(Codes, CodeLimitTable,
                         ::testing::Values(LimitCase{4, 14, 12}, LimitCase{3, 11, 9},
                                           LimitCase{5, 5, 5}, LimitCase{1, 6, 1}));

TEST_F(PopupAlertInputTextTest, TheLengthGateOpensExactlyAtTheSizeAndStaysShutToTheBackground) {
    ShowEntry();
    // One group of 14 gives 14 + 1 - 1 = 14, so typing alone can reach the size. Thirteen letters
    // keep the gate shut and the fourteenth opens it.
    popup->ButtonChangeColorOnInputSize(14, 14);  // no separators: the limit is the size
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_TRUE(popup->backgroundCanClose);

    ui.Type(kField, "ABCDEFGHIJKLM");
    EXPECT_FALSE(ConfirmOpen());
    ui.Type(kField, "N");
    EXPECT_TRUE(ConfirmOpen());
    EXPECT_FALSE(popup->backgroundCanClose);

    // Dropping back to 13 letters shuts the button again, but backgroundCanClose stays false after
    // the gate has once been open.
    Erase(1);
    EXPECT_FALSE(ConfirmOpen());
    TapBackground();
    EXPECT_EQ(CurrentTitle(), "Name");  // met once: a tap no longer throws the text away
}

TEST_F(PopupAlertInputTextTest, WithTheGroupedLimitTwelveTypedLettersDoNotOpenAFourteenCode) {
    ShowEntry();
    popup->ButtonChangeColorOnInputSize(4, 14);
    ui.Type(kField, "ABCDEFGHIJKLMN");
    EXPECT_EQ(popup->inputField->text(), "ABCDEFGHIJKL");
    EXPECT_FALSE(ConfirmOpen());
    // The limit divides by the group size, so a group of zero is refused with an exception.
    EXPECT_THROW(popup->ButtonChangeColorOnInputSize(0, 14), std::invalid_argument);
}

TEST_F(PopupAlertInputTextTest, TheWordGateWantsTheExactWord) {
    bool confirmed = false;
    ShowEntry([&] { confirmed = true; });
    popup->ButtonChangeColorOnInputString("CONFIRM");
    EXPECT_FALSE(ConfirmOpen());

    ui.Type(kField, "confirm");
    EXPECT_FALSE(ConfirmOpen());
    // Adding a letter and erasing it makes the gate judge the text again; the lower-case word
    // still does not match.
    ui.Type(kField, "!");
    Erase(1);
    EXPECT_FALSE(ConfirmOpen());
    ui.Press(kConfirm);  // an inert button does nothing
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(CurrentTitle(), "Name");

    // Text set from code passes through the gate as typed text does. Here the wanted word is
    // merely the beginning of the text, which is not enough.
    popup->inputField->SetText("CONFIRMED");
    EXPECT_FALSE(ConfirmOpen());
    popup->inputField->SetText("CONFIRM");
    EXPECT_TRUE(ConfirmOpen());
    ui.Press(kConfirm);
    EXPECT_TRUE(confirmed);
}

TEST_F(PopupAlertInputTextTest, SetMessageWithAColourColoursTheLine) {
    ShowEntry();
    popup->SetMessage("Name taken", {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(ui.TextOf("Canvas/P/Message"), "Name taken");
    EXPECT_EQ(ui.ColorOf("Canvas/P/Message"), (core::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
