/*
 * Shows the pop-up that lists several paragraphs under a heading and checks their order, its
 * buttons and whether long text fits. The paragraphs are separate labels placed under panelText,
 * while the label they are modelled on stays hidden. A frame is run after showing and before
 * positions or drawn text are checked. The last test draws the paragraphs with a real font, so it
 * needs one installed on the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/DrawnText.h"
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
    // Starts far above any position on the screen, so the first paragraph passes and each later
    // one has to be lower than the one before.
    float lastY = 1e9f;
    for (size_t i = 0; i < expected.size(); ++i) {
        engine::Text* paragraph = p->paragraphs[i].get();
        ASSERT_NE(paragraph, nullptr);
        EXPECT_EQ(paragraph->text(), expected[i]);
        EXPECT_EQ(paragraph->transform()->parent(), p->panelText.get());
        // Sibling index and height are checked apart: the first gives the order in the hierarchy,
        // the second what the layout made of it on screen.
        EXPECT_EQ(paragraph->transform()->GetSiblingIndex(), static_cast<int32_t>(i));
        const float y = paragraph->transform()->position().y;
        EXPECT_LT(y, lastY);
        lastY = y;
    }
    // The template label stays hidden.
    EXPECT_FALSE(p->textToDuplicate->gameObject()->activeSelf());
}

TEST_F(PopupAlertMultiTextTest, ButtonsShowOnlyForTheActionsGiven) {
    // Neither action is passed, so the pop-up offers no button of its own for them and is closed
    // from code below.
    Named(PopupAlertMultiText::Show("T", "H", {"a"}), "P");
    ui.Frame(1);
    EXPECT_FALSE(ui.IsActive("Canvas/P/ConfirmButton"));
    EXPECT_FALSE(ui.IsActive("Canvas/P/BackButton"));
    // The first pop-up has to go before the next is shown, because one that is opened behind
    // another waits its turn. The new name Q also keeps the paths of the two apart.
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
    // The back button runs the second action given, not the confirm action, and then closes the
    // pop-up.
    ui.Press("Canvas/Q/BackButton");
    EXPECT_EQ(calls, std::vector<std::string>{"preview"});
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

// The device link's paragraphs, drawn in the shipped pop-up with the font the window draws with,
// show every line inside the heights the pop-up's layout group gave them, at the window's sizes
// and in both languages.
TEST_F(PopupAlertMultiTextTest, LongParagraphsAreDrawnWholeInTheHeightsTheLayoutGaveThem) {
    testsupport::InstalledDrawer drawer;
    // Stops the test here when no font was found, since the drawer is dereferenced further down.
    ASSERT_NE(drawer.get(), nullptr) << "no system font (the README installs DejaVu Sans)";
    const std::vector<std::vector<std::string>> bodies{
        {"Please sign into Google Play to perform the device link. To do this, tap the Google "
         "Play Sign-In button in the settings screen. Then try again.",
         "You have successfully linked this device to your account. To start playing, just tap "
         "OK and your account will be loaded. Have fun !"},
        {"Connecte-toi \u00e0 Google Play pour lier un appareil. Pour cela, touche le bouton de "
         "connexion Google Play dans l'\u00e9cran des r\u00e9glages, puis r\u00e9essaie.",
         "Cet appareil est maintenant li\u00e9 \u00e0 ton compte. Pour jouer, touche OK et ton "
         "compte sera charg\u00e9. Amuse-toi bien !"}};
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        // The size is set before the pop-up is shown, so its layout is worked out for that size.
        // Two sizes and two bodies make four pop-ups, shown one after the other.
        engine::Screen::SetResolution(width, height);
        for (const std::vector<std::string>& body : bodies) {
            auto* p = PopupAlertMultiText::Show("Link", "Not signed to Google Play", body, [] {});
            ui.Frame(1);
            // Without this count a missing paragraph would go unnoticed, as the loop below checks
            // just those that exist.
            ASSERT_EQ(p->paragraphs.size(), body.size());
            for (const auto& paragraph : p->paragraphs)
                testsupport::ExpectDrawnWhole(*drawer.get(), *paragraph.get(), width, height);
            // Closing and running a frame leaves nothing in front of the next body's pop-up.
            PopupManager::current()->Close();
            ui.Frame(1);
        }
    }
}

}  // namespace
