/*
 * Checks when the rating prompt appears, what its three buttons do and how text is escaped for an
 * address. The fixture gives each test an empty data directory and a recorder in place of the
 * device, so opened addresses end up in a list. Rater is driven through CheckRater or Show, and
 * the prompt it puts up is then pressed through simulated taps. The stored counter links the
 * steps: it sets the next victory count that asks, and -1 ends the asking.
 */
#include "ui/popups/Rater.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "platform/DeviceActions.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupMultiChoices.h"

namespace {

constexpr const char* kStore = "market://details?id=com.example.arena";

class RaterTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // mkdtemp writes the unique suffix into its argument, so the pattern has to be a local
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/arena-rater-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        platform::Files::SetPersistentDataPath(dataDir_);
        actions = &platform::RecordingDeviceActions::Install();
        rater = engine::GameObject::Create("Rater")->AddComponent<Rater>();
        rater->Init(kStore, "123456", "support@example.com", "Vornhal Arena");
    }
    void TearDown() override {
        PopupFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    int32_t Counter() const { return platform::Prefs::GetInt(Rater::PREF_RATER, 0); }
    bool Shown() const { return PopupManager::current().get() != nullptr; }

    // Presses the prompt's button with that index.
    void PressButton(size_t index) {
        // A failed assertion in this helper leaves only the helper; the calling test goes on to
        // its own checks.
        ui.Frame(1);
        PopupMultiChoices* popup = rater->popup.get();
        ASSERT_NE(popup, nullptr);
        ASSERT_GT(popup->buttons.size(), index);
        ui.TapAt(CenterOf(popup->buttons[index]->gameObject()));
        ui.Frame(1);
    }

    Rater* rater = nullptr;
    platform::RecordingDeviceActions* actions = nullptr;
    std::filesystem::path dataDir_;
};

TEST_F(RaterTest, AsksAtEachMultipleOfTheModuloTimesTheCounter) {
    struct Check {
        int32_t victories;
        bool shows;
        int32_t counterAfter;
    };
    // With modulo 5 a prompt is due at 5 times the counter, and showing it adds one. Counter 1
    // asks at 5 and becomes 2, so 6 and 9 stay silent and 10 asks. The second 10 finds counter 3,
    // due at 15, and stays silent too.
    const std::vector<Check> checks = {
        {1, false, 1}, {4, false, 1},  {5, true, 2},  {6, false, 2},  {9, false, 2},
        {10, true, 3}, {10, false, 3}, {15, true, 4}, {16, false, 4},
    };
    EXPECT_FALSE(platform::Prefs::HasKey(Rater::PREF_RATER));
    for (const Check& c : checks) {
        rater->CheckRater(c.victories, 5);
        EXPECT_EQ(Shown(), c.shows) << c.victories << " victories";
        EXPECT_EQ(Counter(), c.counterAfter) << c.victories << " victories";
        if (Shown()) {
            rater->Hide();
            ui.Frame(1);
        }
    }
}

TEST_F(RaterTest, AZeroModuloOrNoVictoryNeverAsksButStartsTheCounter) {
    rater->CheckRater(5, 0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Counter(), 1);
    rater->CheckRater(0, 5);
    // -5 is a multiple of 5 as well, so the remainder alone would not rule it out.
    rater->CheckRater(-5, 5);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Counter(), 1);
}

TEST_F(RaterTest, ThePromptOffersThreeRatingsInOrder) {
    rater->Show();
    ui.Frame(1);
    PopupMultiChoices* popup = rater->popup.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTitle(), "Rate Your Experience");
    EXPECT_EQ(popup->GetMessage(), "You like Vornhal Arena? Let everyone know! ");
    ASSERT_EQ(popup->buttons.size(), 3u);
    EXPECT_EQ(popup->GetConfirmText(0), "Give 5 stars");
    EXPECT_EQ(popup->GetConfirmText(1), "Give 4 stars or less");
    EXPECT_EQ(popup->GetConfirmText(2), "I'll rate it later");
    EXPECT_TRUE(popup->IsForced());
}

TEST_F(RaterTest, FiveStarsOpensTheStoreAndStopsTheReminders) {
    rater->CheckRater(5, 5);
    PressButton(0);
    EXPECT_EQ(actions->opened, std::vector<std::string>{kStore});
    EXPECT_EQ(Counter(), -1);
    EXPECT_FALSE(Shown());
    for (int32_t victories : {10, 15, 20, 100}) {
        rater->CheckRater(victories, 5);
    }
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Counter(), -1);
}

TEST_F(RaterTest, FourStarsPreparesAMailWithSpacesAsPercentTwenty) {
    rater->CheckRater(5, 5);
    PressButton(1);
    ASSERT_EQ(actions->opened.size(), 1u);
    const std::string& mail = actions->opened[0];
    EXPECT_EQ(mail,
              "mailto:support@example.com?subject=Vornhal%20Arena%20Notation%20&body=You%20do%20"
              "not%20want%20to%20give%205%20stars%20to%20Vornhal%20Arena.%20Could%20you%20tell%20"
              "us%20why%3F%20");
    // A plus sign stands for a space in form data only; in a mailto address it would appear in the
    // mail as typed.
    EXPECT_EQ(mail.find('+'), std::string::npos);
    EXPECT_EQ(Counter(), -1);
    EXPECT_FALSE(Shown());
}

TEST_F(RaterTest, LaterOnlyClosesAndTheNextPromptWaitsForTheNextMultiple) {
    rater->CheckRater(5, 5);
    PressButton(2);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(actions->requested.empty());
    EXPECT_EQ(Counter(), 2);
    // The counter went to 2 when the prompt was shown, so the same 5 victories are below the 10
    // now due.
    rater->CheckRater(5, 5);
    EXPECT_FALSE(Shown());
    rater->CheckRater(10, 5);
    EXPECT_TRUE(Shown());
}

TEST_F(RaterTest, EscapesTextForAnAddress) {
    // Escaping works on UTF-8 bytes: é is C3 A9 and gives two escapes, and the line break 0A keeps
    // its leading zero.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"x&y=z?#", "x%26y%3Dz%3F%23"},
        {"été", "%C3%A9t%C3%A9"},
        {"line\nbreak", "line%0Abreak"},
        {"keep-_.*()~", "keep-_.*()~"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(Rater::MyEscapeURL(text), escaped) << text;
    }
}

}  // namespace
