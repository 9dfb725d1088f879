/*
 * Covers the notices: the alert with a confirm button, the block alert that the player cannot
 * dismiss, and the opponent notice with a score. The tests show a pop-up, act through the UI
 * driver or from code, and then ask PopupManager or CurrentTitle what is shown. A forced alert may
 * cover a block alert, which waits hidden and returns when the alert closes. Items handed to an
 * alert are moved from their old parent into its container.
 */
#include <gtest/gtest.h>

#include <string>

#include "PopupFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupOpponentFound.h"

namespace {

using popuptest::PopupFixture;
using PopupAlertTest = PopupFixture;

TEST_F(PopupAlertTest, ConfirmRunsTheCallbackThenCloses) {
    bool shownDuringCallback = false;
    // Declared before the call because the callback captures it by reference. It is compared when
    // the button is pressed, by which time Show has returned and p is set.
    PopupAlert* p = nullptr;
    p = Named(PopupAlert::Show("Done", "Saved",
                               [&] { shownDuringCallback = PopupManager::current().get() == p; }),
              "P");
    p->SetConfirmText("Great");
    ui.Frame(1);
    EXPECT_EQ(ui.TextOf("Canvas/P/TitleBar/Title"), "Done");
    EXPECT_EQ(ui.TextOf("Canvas/P/Message"), "Saved");
    EXPECT_EQ(ui.TextOf("Canvas/P/ConfirmButton"), "Great");

    ui.Press("Canvas/P/ConfirmButton");
    EXPECT_TRUE(shownDuringCallback);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    // The manager lets go of the pop-up during the press, but its object is looked for only after
    // one more frame.
    ui.Frame(1);
    EXPECT_EQ(ui.TryFind("Canvas/P"), nullptr);
}

TEST_F(PopupAlertTest, TheCloseButtonCanBeHidden) {
    PopupAlert* p = Named(PopupAlert::Show("T", "M"), "P");
    EXPECT_TRUE(ui.IsActive("Canvas/P/CloseButton"));
    p->SetActiveCloseButton(false);
    EXPECT_FALSE(ui.IsActive("Canvas/P/CloseButton"));
}

TEST_F(PopupAlertTest, ItemsMoveUnderTheContainerWhichLaysThemOutInsideThePopup) {
    engine::GameObject* item = engine::GameObject::CreateUI("Item", canvas->transform());
    static_cast<engine::RectTransform*>(item->transform())->SetSizeDelta({200.0f, 50.0f});
    // Puts the item at a position of its own first, so that ending up inside the container is the
    // work of the layout.
    item->transform()->SetPosition({100.0f, 100.0f, 0.0f});

    // The null entry in the list must be skipped without disturbing the real item.
    PopupAlert* p = Named(PopupAlert::Show("T", "M", {}, false, {item, nullptr}), "P");
    ASSERT_TRUE(p->itemContainer);
    EXPECT_EQ(item->transform()->parent(), p->itemContainer->transform());
    ui.Frame(1);
    EXPECT_TRUE(ui.ScreenRectOf("Canvas/P/Items").Contains(CenterOf(item)));
}

TEST_F(PopupAlertTest, WithoutAContainerOrItemsNothingMoves) {
    engine::GameObject* item = engine::GameObject::CreateUI("Item", canvas->transform());
    PopupAlert* p = PopupAlert::Show("T", "M");
    const int32_t children = p->itemContainer->transform()->childCount();
    p->SetItemContainer({});
    EXPECT_EQ(p->itemContainer->transform()->childCount(), children);

    // With no container there is nowhere to put the item, so the call leaves it under the canvas.
    p->itemContainer = nullptr;
    p->SetItemContainer({item});
    EXPECT_EQ(item->transform()->parent(), canvas->transform());
}

TEST_F(PopupAlertTest, AForcedAlertOverABlockAlertShowsAtOnceAndTheBlockAlertComesBack) {
    PopupBlockAlert* wait = Named(PopupBlockAlert::Show("Wait", "Searching"), "Wait");
    PopupAlert* alert = Named(PopupAlert::Show("Lost", "Connection lost", {}, true), "Alert");
    ui.Frame(1);
    EXPECT_EQ(CurrentTitle(), "Lost");
    EXPECT_FALSE(ui.IsActive("Canvas/Wait"));

    ui.Press("Canvas/Alert/ConfirmButton");
    // No frame is run between the press and this check: the block alert is current and active
    // again as part of the close.
    EXPECT_EQ(CurrentTitle(), "Wait");
    EXPECT_TRUE(ui.IsActive("Canvas/Wait"));
    (void)wait;
    (void)alert;
}

TEST_F(PopupAlertTest, TheBlockAlertStaysUntilCodeClosesIt) {
    PopupBlockAlert* p = Named(PopupBlockAlert::Show("Wait", "Loading"), "P");
    ui.Frame(1);
    EXPECT_EQ(ui.TextOf("Canvas/P/Message"), "Loading");
    TapBackground();
    // Neither the tap nor the key closes it; the Close call below does.
    ui.Back();
    EXPECT_EQ(CurrentTitle(), "Wait");
    p->Close();
    EXPECT_EQ(CurrentTitle(), "<none>");
}

TEST_F(PopupAlertTest, TheOpponentFoundNoticeShowsTheScoreAsADecimalNumber) {
    // A negative score shows that the minus sign is kept and that no digit grouping is added. The
    // pop-up is not renamed, so the paths use the name that Show gave it.
    PopupOpponentFound* p = PopupOpponentFound::Show("Opponent found", "Get ready", -1250);
    EXPECT_EQ(p->gameObject()->name(), "Popup Block Alert");
    ui.Frame(1);
    EXPECT_EQ(ui.TextOf("Canvas/Popup Block Alert/PlayerScore"), "-1250");
    EXPECT_EQ(ui.TextOf("Canvas/Popup Block Alert/Message"), "Get ready");
    // The number has its caption beside it (the caller says what it counts).
    ASSERT_TRUE(p->scoreCaption);
    EXPECT_TRUE(p->scoreCaption->gameObject()->activeInHierarchy());
}

}  // namespace
