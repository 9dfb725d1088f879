/*
 * Checks the two-button confirmation: what it shows, which action a button runs and when it
 * closes. The chosen action runs while the confirmation is still the current pop-up, and the close
 * follows, so a pop-up opened from an action queues behind it first. One flag to Show swaps the
 * negative button for a close button that runs the same negative action. Taps on the background
 * are left without effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupManager.h"

namespace {

using popuptest::PopupFixture;
using Calls = std::vector<std::string>;

using PopupConfirmTest = PopupFixture;

TEST_F(PopupConfirmTest, ShowsTitleMessageAndLabelsAndHidesAnEmptyMessage) {
    PopupConfirm* p =
        Named(PopupConfirm::Show("Quit?", "You will leave", "Yes", "Cancel", {}, {}, false), "P");
    ui.Frame(1);
    EXPECT_EQ(ui.TextOf("Canvas/P/TitleBar/Title"), "Quit?");
    EXPECT_EQ(ui.TextOf("Canvas/P/Message"), "You will leave");
    EXPECT_EQ(ui.TextOf("Canvas/P/PositiveButton"), "Yes");
    EXPECT_EQ(ui.TextOf("Canvas/P/NegativeButton"), "Cancel");
    EXPECT_TRUE(ui.IsActive("Canvas/P/Message"));
    EXPECT_FALSE(ui.IsActive("Canvas/P/CloseButton"));
    EXPECT_FALSE(p->IsClosableByClient());

    // The empty text hides the whole message object, and a later text has to bring it back, so
    // visibility follows every call and not just the first.
    p->SetMessage("");
    EXPECT_FALSE(ui.IsActive("Canvas/P/Message"));
    p->SetMessage("Again");
    EXPECT_TRUE(ui.IsActive("Canvas/P/Message"));
}

TEST_F(PopupConfirmTest, EachButtonRunsItsCallbackWhileTheConfirmationIsStillShownThenCloses) {
    for (const char* button : {"PositiveButton", "NegativeButton"}) {
        Calls calls;
        PopupConfirm* p = nullptr;
        // Captures p by reference since it is still null when the actions are made. It is read at
        // the press, when Show has returned, and the suffix then tells whether the pop-up was
        // still current.
        auto record = [&](const char* what) {
            return Popup::Action([&calls, &p, what] {
                calls.push_back(std::string(what) +
                                (PopupManager::current().get() == p ? " while shown" : " after"));
            });
        };
        p = Named(PopupConfirm::Show("T", "M", "Yes", "No", record("positive"), record("negative"),
                                     false, false, record("close")),
                  "P");
        ui.Frame(1);
        ui.Press(std::string("Canvas/P/") + button);
        ui.Frame(1);
        const char* expected = std::string(button) == "PositiveButton" ? "positive while shown"
                                                                       : "negative while shown";
        // Compares the whole list, so a close action running as well, or an action running twice,
        // would fail too.
        EXPECT_EQ(calls, Calls{expected}) << button;
        EXPECT_EQ(PopupManager::current().get(), nullptr) << button;
    }
}

TEST_F(PopupConfirmTest, WithTheCloseButtonModeOnlyPositiveAndCloseShowAndCloseRunsTheNegative) {
    Calls calls;
    Named(PopupConfirm::Show(
              "T", "M", "Yes", "No", [&] { calls.push_back("positive"); },
              [&] { calls.push_back("negative"); }, true, false, [&] { calls.push_back("close"); }),
          "P");
    ui.Frame(1);
    EXPECT_TRUE(ui.IsActive("Canvas/P/PositiveButton"));
    EXPECT_FALSE(ui.IsActive("Canvas/P/NegativeButton"));
    EXPECT_TRUE(ui.IsActive("Canvas/P/CloseButton"));

    // The close button stands in for the hidden negative one: the list holds negative, and the
    // separate close action is not run.
    ui.Press("Canvas/P/CloseButton");
    EXPECT_EQ(calls, Calls{"negative"});
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

TEST_F(PopupConfirmTest, ABackgroundTapNeverClosesIt) {
    PopupConfirm* p = PopupConfirm::Show("T", "M", "Yes", "No", {}, {}, false);
    // Set to true on purpose, to show that a confirmation ignores even this permission.
    p->backgroundCanClose = true;
    ui.Frame(1);
    TapBackground();
    // Proves that the tap did reach the background, as a tap that missed would also leave the
    // pop-up open.
    EXPECT_EQ(backgroundPresses, 1);
    EXPECT_EQ(CurrentTitle(), "T");
}

TEST_F(PopupConfirmTest, APopupOpenedByACallbackWaitsAndShowsOnceTheConfirmationHasClosed) {
    PopupAlert* next = nullptr;
    Named(PopupConfirm::Show(
              "First", "", "Yes", "No",
              [&] {
                  // Opened in the middle of the press, while First is still current, so it has to
                  // wait. The title checked inside the callback would be Second if it had jumped
                  // ahead.
                  next = PopupAlert::Show("Second", "");
                  EXPECT_EQ(CurrentTitle(), "First");  // queued behind
              },
              {}, false),
          "P");
    ui.Frame(1);
    ui.Press("Canvas/P/PositiveButton");
    ui.Frame(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(CurrentTitle(), "Second");
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(PopupConfirmTest, TheSmallerTemplateIsUsedWhenPassed) {
    // This form of Show takes the template as its first argument; the size check below tells that
    // the smaller one was really used.
    PopupConfirm* p = PopupConfirm::Show(PopupTemplate("popups/PopupConfirmLittle"), "T", "M",
                                         "Yes", "No", {}, {}, false);
    EXPECT_EQ(p->gameObject()->name(), "Popup Positive Negative");
    const auto* rect = static_cast<const engine::RectTransform*>(p->transform());
    EXPECT_LT(rect->sizeDelta().x, 900.0f);
    EXPECT_EQ(CurrentTitle(), "T");
}

}  // namespace
