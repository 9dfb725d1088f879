#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupAlertMultiText.h"
#include "ui/popups/PopupManager.h"

namespace {

using popuptest::PopupFixture;
using PopupAlertMultiTextTest = PopupFixture;

TEST_F(PopupAlertMultiTextTest, ParagraphsLineUpInOrderUnderTheHeading) {
    auto* p = Named(
        PopupAlertMultiText::Show("Link", "Three steps",
                                  {"Open the game", "Go to settings", "Type the code"}, [] {}),
        "P");
    ui.Frame(1);
    EXPECT_EQ(ui.TextOf("Canvas/P/Message"), "Three steps");
    ASSERT_EQ(p->paragraphs.size(), 3u);
    const std::vector<std::string> expected{"Open the game", "Go to settings", "Type the code"};
    float lastY = 1e9f;
    for (size_t i = 0; i < expected.size(); ++i) {
        engine::Text* paragraph = p->paragraphs[i].get();
        ASSERT_NE(paragraph, nullptr);
        EXPECT_EQ(paragraph->text(), expected[i]);
        EXPECT_EQ(paragraph->transform()->parent(), p->panelText.get());
        EXPECT_EQ(paragraph->transform()->GetSiblingIndex(), static_cast<int32_t>(i));
        const float y = paragraph->transform()->position().y;
        EXPECT_LT(y, lastY);
        lastY = y;
    }
    // The template label stays hidden.
    EXPECT_FALSE(p->textToDuplicate->gameObject()->activeSelf());
}

TEST_F(PopupAlertMultiTextTest, ButtonsShowOnlyForTheActionsGiven) {
    Named(PopupAlertMultiText::Show("T", "H", {"a"}), "P");
    ui.Frame(1);
    EXPECT_FALSE(ui.IsActive("Canvas/P/ConfirmButton"));
    EXPECT_FALSE(ui.IsActive("Canvas/P/BackButton"));
    PopupManager::current()->Close();
    ui.Frame(1);

    std::vector<std::string> calls;
    Named(PopupAlertMultiText::Show(
              "T", "H", {"a"}, [&] { calls.push_back("confirm"); },
              [&] { calls.push_back("preview"); }),
          "Q");
    ui.Frame(1);
    EXPECT_TRUE(ui.IsActive("Canvas/Q/ConfirmButton"));
    EXPECT_TRUE(ui.IsActive("Canvas/Q/BackButton"));
    ui.Press("Canvas/Q/BackButton");
    EXPECT_EQ(calls, std::vector<std::string>{"preview"});
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

}  // namespace
