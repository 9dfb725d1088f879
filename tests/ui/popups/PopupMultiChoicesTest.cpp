/*
 * Checks the popup that offers a column of labelled buttons with an action behind each. The tests
 * show it with a fixed set of three choices, then look at the buttons, the optional back button
 * and the optional message. Actions write to a list owned by the test, so its contents tell which
 * one ran and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupMultiChoices.h"

namespace {

using popuptest::PopupFixture;
using Calls = std::vector<std::string>;

class PopupMultiChoicesTest : public PopupFixture {
protected:
    // The callbacks keep a reference to calls, so the caller's list must outlive the popup. The
    // popup is renamed "P" for use in driver paths, and the frame lets the layout settle before
    // positions are read.
    PopupMultiChoices* ShowChoices(Calls& calls, Popup::Action preview = {}) {
        PopupMultiChoices::ButtonCallbacks choices{
            {"Rate now", [&calls] { calls.push_back("rate"); }},
            {"Later", [&calls] { calls.push_back("later"); }},
            {"Never", [&calls] { calls.push_back("never"); }}};
        auto* p = Named(PopupMultiChoices::Show("Enjoying?", "Tell us", "Choose one", choices,
                                                std::move(preview)),
                        "P");
        ui.Frame(1);
        return p;
    }
};

TEST_F(PopupMultiChoicesTest, OneButtonPerLabelInTheTablesOrderEachRunningItsAction) {
    Calls calls;
    PopupMultiChoices* p = ShowChoices(calls);
    ASSERT_EQ(p->buttons.size(), 3u);
    engine::Transform* panel = p->panelButton.get();
    for (size_t i = 0; i < p->buttons.size(); ++i) {
        EXPECT_EQ(p->buttons[i]->transform()->parent(), panel);
        EXPECT_TRUE(p->buttons[i]->gameObject()->activeSelf());
    }
    // Laid out top to bottom in the order given.
    const float y0 = CenterOf(p->buttons[0]->gameObject()).y;
    const float y1 = CenterOf(p->buttons[1]->gameObject()).y;
    const float y2 = CenterOf(p->buttons[2]->gameObject()).y;
    EXPECT_GT(y0, y1);
    EXPECT_GT(y1, y2);
    EXPECT_EQ(p->GetConfirmText(0), "Rate now");
    EXPECT_EQ(p->GetConfirmText(1), "Later");
    EXPECT_EQ(p->GetConfirmText(2), "Never");
    EXPECT_EQ(p->buttonsCallback.size(), 3u);

    ui.TapAt(CenterOf(p->buttons[1]->gameObject()));
    EXPECT_EQ(calls, Calls{"later"});
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

TEST_F(PopupMultiChoicesTest, TheBackButtonShowsOnlyWithABackAction) {
    Calls calls;
    ShowChoices(calls);
    EXPECT_FALSE(ui.IsActive("Canvas/P/BackButton"));
    // An open popup would make the next one wait behind it. The frame after closing also clears
    // the old object away, as both are named "P" and share one path.
    PopupManager::current()->Close();
    ui.Frame(1);

    auto* p = ShowChoices(calls, [&calls] { calls.push_back("preview"); });
    EXPECT_TRUE(ui.IsActive("Canvas/P/BackButton"));
    ui.Press("Canvas/P/BackButton");
    EXPECT_EQ(calls, Calls{"preview"});
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    (void)p;
}

TEST_F(PopupMultiChoicesTest, NoMessageHidesTheLabelAndTheEmptyTextShowsAnEmptyOne) {
    // A missing message hides its label, whereas an empty string counts as a text and keeps the
    // label active. The empty choice table must give no buttons.
    auto* p = Named(PopupMultiChoices::Show("T", std::nullopt, std::string(), {}), "P");
    ui.Frame(1);
    EXPECT_FALSE(ui.IsActive("Canvas/P/Message"));
    EXPECT_TRUE(ui.IsActive("Canvas/P/MessageChoices"));
    EXPECT_EQ(p->GetMessageChoices(), "");
    EXPECT_TRUE(p->buttons.empty());
}

TEST_F(PopupMultiChoicesTest, AButtonThatDoesNotExistIsRefused) {
    Calls calls;
    PopupMultiChoices* p = ShowChoices(calls);
    // Three choices make 0 to 2 the valid indices, so 3 is the first one past the end and -1 the
    // first one before the start.
    EXPECT_THROW(p->SetConfirmText(3, "x"), std::out_of_range);
    EXPECT_THROW(p->SetButtonCallback(-1, {}), std::out_of_range);
    EXPECT_THROW(p->GetConfirmText(7), std::out_of_range);
}

}  // namespace
