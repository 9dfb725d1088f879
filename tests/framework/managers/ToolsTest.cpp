/*
 * Tests the small helpers for time texts, digests, immediate-mode controls, textures and timed
 * texts. Controls are driven by starting a GUI pass with the labels to be treated as pressed, then
 * calling the helper and reading its result or the recorded items. The texture tests work on
 * pixels in memory, and the component tests advance simulated frames. The GUI object is shared, so
 * a test starts a new pass before it inspects items.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "framework/managers/FrameworkTools.h"
#include "framework/managers/GUITools.h"
#include "framework/managers/ImmediateGui.h"
#include "framework/managers/UTools.h"
#include "support/EngineFixture.h"

using Ostrel::GUITools;
using Ostrel::ImmediateGui;
using Ostrel::UTools;

TEST(UToolsTest, TimeTexts) {
    struct Case {
        std::string (*fn)(float);
        float seconds;
        const char* text;
    };
    // Hours and minutes round down, also below zero: -5400 s is -1.5 h and gives -02. Minutes do
    // not wrap at 60, so 3725 s gives 62. Seconds take the remainder of 60 and round halves to
    // even: 5.5 gives 06 and 4.5 gives 04. Rounding carries nothing over, so 59.7 gives 60. The
    // remainder keeps its sign, so -125 gives -05, and the minus stands before the two padded
    // digits.
    const Case cases[] = {
        {&UTools::SecoundToHour, 5400.0f, "01"},
        {&UTools::SecoundToHour, 59.0f, "00"},
        {&UTools::SecoundToHour, -5400.0f, "-02"},
        {&UTools::SecoundToMinute, 3725.0f, "62"},
        {&UTools::SecoundToMinute, 59.9f, "00"},
        {&UTools::SecoundToMinute, -125.0f, "-03"},
        {&UTools::SecoundToSecound, 125.5f, "06"},
        {&UTools::SecoundToSecound, 124.5f, "04"},
        {&UTools::SecoundToSecound, 59.7f, "60"},
        {&UTools::SecoundToSecound, -125.0f, "-05"},
        {&UTools::SecoundToSecoundMs, 7.5f, "07.50"},
        {&UTools::SecoundToSecoundMs, 61.25f, "01.25"},
        {&UTools::SecoundToSecoundMs, -7.5f, "-07.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fn(c.seconds), c.text) << c.seconds;
    }
}

TEST(UToolsTest, DigestsInLowerCaseHex) {
    EXPECT_EQ(UTools::GetMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(UTools::GetSHA1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Feeds bytes outside ASCII and checks just the length: 16 digest bytes make 32 hex digits.
    EXPECT_EQ(UTools::GetMD5("\xc3\xa9").size(), 32u);
}

class GuiToolsTest : public testsupport::EngineFixture {};

TEST_F(GuiToolsTest, SteppersStayWithinTheirBounds) {
    ImmediateGui& gui = ImmediateGui::Current();
    gui.BeginPass({"+"});
    EXPECT_EQ(GUITools::NumStep(5, 0, 5), 5);
    gui.BeginPass({"-"});
    EXPECT_EQ(GUITools::NumStep(5, 0, 5), 4);
    // The pass still has "-" pressed, so this shows the lower bound holding at 0.
    EXPECT_EQ(GUITools::NumStep(0, 0, 5), 0);

    const std::vector<int32_t> keys = {10, 20, 30};
    // This is a position in the keys, while the call returns the key itself. At the last position
    // "+" stays on 30, and "-" gives 20.
    int32_t current = 2;
    gui.BeginPass({"+"});
    EXPECT_EQ(GUITools::NumStepArr(keys, current), 30);
    EXPECT_EQ(current, 2);
    gui.BeginPass({"-"});
    EXPECT_EQ(GUITools::NumStepArr(keys, current), 20);
    int32_t outside = 7;
    gui.BeginPass();
    // A position outside the keys throws even when no button is pressed.
    EXPECT_THROW(GUITools::NumStepArr(keys, outside), std::out_of_range);
}

TEST_F(GuiToolsTest, TheLabelledStepperPutsItsLabelOnTheChosenSide) {
    ImmediateGui& gui = ImmediateGui::Current();
    gui.BeginPass();
    GUITools::NumStep(3, "volume", 0, 9, 40, false);
    const auto& items = gui.Items();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1].text, "-");
    EXPECT_EQ(items[2].text, "3");
    EXPECT_EQ(items[2].width, 40.0f);
    // With false the label follows the value, at place 4. Without that argument it comes first, at
    // place 1, where "-" stood before.
    EXPECT_EQ(items[4].text, "volume");
    gui.BeginPass();
    GUITools::NumStep(3, "volume", 0, 9, 40);
    EXPECT_EQ(gui.Items()[1].text, "volume");
}

TEST_F(GuiToolsTest, RepeatTextureCoversTheScreenWithWholeTiles) {
    auto tile = engine::Texture2D::Create(64, 64);
    tile->SetPixel32(1, 2, core::Color32(255, 0, 0, 255));
    engine::Screen::SetResolution(1000, 600);
    auto result = GUITools::RepeatTexture(*tile);
    // The tile count is the whole quotient plus one: 1000 / 64 gives 15, so 16 tiles make 1024,
    // and 600 / 64 gives 9, so 10 tiles make 640.
    EXPECT_EQ(result->width(), 1024);
    EXPECT_EQ(result->height(), 640);
    // Reads the marked pixel in the last tile, column 15 and row 9, to show that the copy reaches
    // the far corner.
    EXPECT_EQ(result->GetPixel32(64 * 15 + 1, 64 * 9 + 2), core::Color32(255, 0, 0, 255));
    engine::Screen::SetResolution(1024, 640);
    result = GUITools::RepeatTexture(*tile);
    // An exact fit still gets one more tile each way: 17 * 64 is 1088 and 11 * 64 is 704.
    EXPECT_EQ(result->width(), 1088);
    EXPECT_EQ(result->height(), 704);
    engine::Texture2D empty;
    EXPECT_THROW(GUITools::RepeatTexture(empty), engine::TextureError);
}

TEST_F(GuiToolsTest, LerpTextureBlendsByTheSourceAlpha) {
    auto alpha = engine::Texture2D::Create(3, 1);
    auto texture = engine::Texture2D::Create(3, 1);
    alpha->SetPixel(0, 0, core::Color(1, 0, 0, 1));
    alpha->SetPixel(1, 0, core::Color(1, 0, 0, 0));
    // Half alpha blends all four channels, alpha included. Red becomes 0.5, or 128; blue stays 1,
    // or 255; alpha becomes 0.5 * 0.5 + 0.5 * 1 = 0.75, or 191.
    alpha->SetPixel(2, 0, core::Color(1, 1, 1, 0.5f));
    for (int x = 0; x < 3; ++x) {
        texture->SetPixel(x, 0, core::Color(0, 0, 1, 1));
    }
    GUITools::LerpTexture(*alpha, *texture);
    EXPECT_EQ(texture->GetPixel32(0, 0), core::Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel32(1, 0), core::Color32(0, 0, 255, 255));
    const core::Color32 mid = texture->GetPixel32(2, 0);
    EXPECT_NEAR(mid.r, 128, 1);
    EXPECT_NEAR(mid.b, 255, 1);
    EXPECT_NEAR(mid.a, 191, 1);
    auto small = engine::Texture2D::Create(1, 1);
    // The two textures must have the same size; 1 by 1 against 3 by 1 throws.
    EXPECT_THROW(GUITools::LerpTexture(*small, *texture), engine::TextureError);
}

TEST_F(GuiToolsTest, TwinManagerShowsTextsAtWholeSeconds) {
    auto* go = engine::GameObject::Create("twins");
    auto* text = go->AddComponent<engine::Text>();
    auto* twins = go->AddComponent<Ostrel::UTwinManager>();
    twins->twins = {"first", "second", "never"};
    // A text is paired with the key at the same position, so both lists must grow together. Keys
    // are matched against whole seconds, so 4.5 finds no match.
    twins->twinKeys = {3.0f, 7.0f, 4.5f};
    twins->target = text;
    twins->twinKeys.push_back(0.0f);
    twins->twins.push_back("at once");
    Step(0.1);  // Start runs the first view in the same frame
    EXPECT_EQ(text->text(), "at once");
    struct Case {
        double advance;
        const char* shown;
    };
    // Real time since start-up: 3.2, 3.9, 4.6, 7.3.
    const Case cases[] = {{3.1, "first"}, {0.7, "first"}, {0.7, "first"}, {2.7, "second"}};
    // At 3.2 the second is 3 and "first" appears. At 4.6 no key matches and the text stays; at 7.3
    // the key 7 brings "second".
    for (const Case& c : cases) {
        Step(c.advance);
        twins->TextView();
        EXPECT_EQ(text->text(), c.shown) << engine::Time::realtimeSinceStartup();
    }
}

TEST_F(GuiToolsTest, AdvertisingDrawsInEveryPassWhileEnabled) {
    auto* go = engine::GameObject::Create("ad");
    auto* ad = go->AddComponent<Ostrel::AdvertisingTools>();
    ImmediateGui& gui = ImmediateGui::Current();
    gui.BeginPass();
    Ostrel::GuiBehaviour::RunGuiPass();
    ASSERT_EQ(gui.Items().size(), 3u);
    EXPECT_EQ(gui.Items()[0].rect, core::Rect(0, 50, 300, 50));
    EXPECT_EQ(gui.Items()[1].text, "Advertising");
    ad->SetEnabled(false);
    // A new pass starts with no items, so an empty list afterwards means the disabled component
    // drew nothing.
    gui.BeginPass();
    Ostrel::GuiBehaviour::RunGuiPass();
    EXPECT_TRUE(gui.Items().empty());
}

TEST_F(GuiToolsTest, ScreenShootWithoutAnOffscreenRendererSaysSo) {
    core::LogCapture log;
    auto* go = engine::GameObject::Create("cam");
    auto* camera = go->AddComponent<engine::Camera>();
    // Without a renderer the helper returns null and logs the reason instead of throwing.
    EXPECT_EQ(GUITools::ScreenShoot(*camera, 8, 8), nullptr);
    EXPECT_TRUE(log.Contains("not available"));
}
