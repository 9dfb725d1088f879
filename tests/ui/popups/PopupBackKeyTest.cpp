/*
 * Fixes what one press of the back key means for each kind of pop-up, and that no old back
 * function survives a close. A table holds a function that shows the pop-up, the callbacks
 * expected to run and whether it closes; one test body serves every row. The callbacks write words
 * into a list owned by the test, so a callback that should stay silent shows up as well. The tests
 * after the table follow the key over several presses, with a screen function waiting underneath.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupAlertMultiText.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupEnum.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupMultiChoices.h"
#include "ui/popups/PopupOpponentFound.h"

namespace {

using popuptest::PopupFixture;
using Calls = std::vector<std::string>;
using Action = Popup::Action;

// What the back key does to each kind: which of the caller's callbacks run, and whether the
// pop-up closes.
struct BackKeyCase {
    // Also becomes the test's name through the generator at the end of the table, so it has to be
    // unique and made of letters, digits or underscores.
    const char* name;
    // Takes the list as an argument because the table is built before the test that owns the list
    // runs.
    std::function<Popup*(Calls&)> show;
    Calls ran;
    bool closes;
};

// Holds a reference to the list, which must therefore still exist whenever the action runs.
Action Note(Calls& calls, const char* what) {
    return Action([&calls, what] { calls.push_back(what); });
}

class PopupBackKeyTable : public PopupFixture, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(PopupBackKeyTable, BackKeyRunsTheKindsCallbackAndCloses) {
    Calls calls;
    Popup* popup = GetParam().show(calls);
    ui.Frame(1);
    // Makes sure that the pop-up under test is the one in front, as otherwise the press would say
    // nothing about its kind.
    ASSERT_EQ(PopupManager::current().get(), popup);

    ui.Back();
    ui.Frame(1);
    EXPECT_EQ(calls, GetParam().ran);
    EXPECT_EQ(PopupManager::current().get() == nullptr, GetParam().closes);
    // Counts removals, so a pop-up that closed twice on one press would fail here even though
    // nothing is shown afterwards.
    EXPECT_EQ(removes, GetParam().closes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PopupBackKeyTable,
    ::testing::Values(
        BackKeyCase{"Confirmation",
                    [](Calls& c) {
                        // The key answers no: the negative action runs, and the separate close
                        // action stays silent.
                        return PopupConfirm::Show("T", "M", "Yes", "No", Note(c, "positive"),
                                                  Note(c, "negative"), false, false,
                                                  Note(c, "close"));
                    },
                    {"negative"},
                    true},
        BackKeyCase{"ConfirmationWithCloseButton",
                    [](Calls& c) {
                        // In close-button mode the key closes the confirmation without running the
                        // negative action, unlike a press on the close button itself.
                        return PopupConfirm::Show("T", "M", "Yes", "No", Note(c, "positive"),
                                                  Note(c, "negative"), true);
                    },
                    {},
                    true},
        BackKeyCase{"Alert",
                    [](Calls& c) {
                        // An alert has a single answer, so the key counts as confirming it and the
                        // close callback does not run.
                        PopupAlert* p = PopupAlert::Show("T", "M", Note(c, "confirm"));
                        p->SetCloseCallback(Note(c, "close"));
                        return p;
                    },
                    {"confirm"},
                    true},
        BackKeyCase{"BlockAlert",
                    [](Calls& c) {
                        // The close callback is set to show that the key does not reach it: the
                        // pop-up stays and the list remains empty.
                        PopupBlockAlert* p = PopupBlockAlert::Show("T", "M");
                        p->SetCloseCallback(Note(c, "close"));
                        return p;
                    },
                    {},
                    false},
        BackKeyCase{"OpponentFound",
                    [](Calls&) { return PopupOpponentFound::Show("T", "M", 1200); },
                    {},
                    false},
        BackKeyCase{"TextEntry",
                    [](Calls& c) {
                        // Going back abandons the entry, so the close action runs and the confirm
                        // action, which would use the text, does not.
                        return PopupAlertInputText::Show("T", "M", Note(c, "confirm"),
                                                         Note(c, "close"));
                    },
                    {"close"},
                    true},
        BackKeyCase{"Choices",
                    [](Calls& c) {
                        // When a back action is given it wins over the close action. The next row
                        // leaves it out, and the key falls back to close.
                        return PopupMultiChoices::Show("T", "M", "Pick", {{"One", Note(c, "one")}},
                                                       Note(c, "preview"), Note(c, "close"));
                    },
                    {"preview"},
                    true},
        BackKeyCase{"ChoicesWithoutBackAction",
                    [](Calls& c) {
                        return PopupMultiChoices::Show("T", "M", "Pick", {}, {}, Note(c, "close"));
                    },
                    {"close"},
                    true},
        BackKeyCase{"Paragraphs",
                    [](Calls& c) {
                        // The same preference holds here: of three actions just the preview runs.
                        // With no actions at all, as in the next row, the pop-up still closes.
                        return PopupAlertMultiText::Show("T", "H", {"a", "b"}, Note(c, "confirm"),
                                                         Note(c, "preview"), Note(c, "close"));
                    },
                    {"preview"},
                    true},
        BackKeyCase{"ParagraphsWithoutActions",
                    [](Calls&) { return PopupAlertMultiText::Show("T", "H", {"a"}); },
                    {},
                    true},
        BackKeyCase{"List",
                    [](Calls& c) {
                        return PopupEnum::Show("T", {core::Value(1)}, {}, {}, Note(c, "close"));
                    },
                    {"close"},
                    true}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return info.param.name; });

using PopupBackKeyTest = PopupFixture;

TEST_F(PopupBackKeyTest, ASecondPressOnABlockAlertGoesToTheNextEntry) {
    int screenBacks = 0;
    // Lies beneath the pop-up's function, so the counter tells when a press has got past the popup
    // stack.
    BackButtonHandler::AddBackFunctionToStack([&] { ++screenBacks; });
    PopupBlockAlert::Show("Wait", "");
    ui.Frame(1);

    ui.Back();  // the block alert's function is consumed and does nothing
    EXPECT_EQ(CurrentTitle(), "Wait");
    EXPECT_EQ(screenBacks, 0);
    // The first press used up the block alert's entry although the alert is still shown, so this
    // one reaches the screen function beneath it.
    ui.Back();
    EXPECT_EQ(CurrentTitle(), "Wait");
    EXPECT_EQ(screenBacks, 1);
}

TEST_F(PopupBackKeyTest, ClosingAForcedPopupAndThenTheOneBelowLeavesNoStaleBackFunction) {
    int aClosed = 0;
    int screenBacks = 0;
    BackButtonHandler::AddBackFunctionToStack([&] { ++screenBacks; });
    PopupAlert* a = Named(PopupAlert::Show("A", "", [&] { ++aClosed; }), "A");
    // Forced, so it covers A at once. Closing it brings A back, and A then pushes its back
    // function for the second time.
    PopupAlert* f = PopupAlert::Show("F", "", {}, true);
    ui.Frame(1);
    f->Close();
    ui.Frame(1);
    // Runs A's action through its button, which sets the count to one. Any later rise would come
    // from a leftover entry.
    ui.Press("Canvas/A/ConfirmButton");
    ui.Frame(1);
    EXPECT_EQ(aClosed, 1);
    EXPECT_EQ(CurrentTitle(), "<none>");

    // A's function was pushed twice (first show, shown again after F) and popped once by its
    // close: the leftover must not run A's action again, and the key must reach the screen.
    ui.Back();
    EXPECT_EQ(aClosed, 1);
    // A single press has to get past the leftover and still run the screen function; a press spent
    // on the leftover alone would leave this at zero.
    EXPECT_EQ(screenBacks, 1);
    (void)a;
}

}  // namespace
