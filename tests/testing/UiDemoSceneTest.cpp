#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TempAssets.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIRegistration.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"

namespace {

using engine::testing::DriverError;
using engine::testing::UIDriver;

constexpr const char* kList = "Canvas/List";
constexpr const char* kRows = "Canvas/List/Viewport/Content/";

// The demo scene under assets/, driven the way a player would drive it. The shipped build list
// does not name it, so it is loaded from a copy of its files with a build list of its own.
class UiDemoSceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUIComponents();
        assets_ = std::make_unique<scenetest::TempAssets>();
        for (const char* file : {"scenes/UiDemo.json", "templates/ui/ListRow.json"}) {
            assets_->Write(file, engine::Assets::ReadText(file));
        }
        assets_->Write("scenes/build.json", R"(["UiDemo"])");
        engine::Assets::SetRoot(assets_->root());
        ASSERT_NE(engine::SceneManager::LoadScene("UiDemo"), nullptr);
        ui_.Frame(2);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Assets::SetRoot({});
        assets_.reset();
    }

    std::unique_ptr<scenetest::TempAssets> assets_;
    UIDriver ui_;
};

TEST_F(UiDemoSceneTest, ButtonWiredInTheSceneReportsThePress) {
    EXPECT_EQ(ui_.TextOf("Canvas/Status"), "Ready");
    EXPECT_TRUE(ui_.IsInteractable("Canvas/StartButton"));
    EXPECT_EQ(ui_.TextOf("Canvas/StartButton"), "Start");
    ui_.Press("Canvas/StartButton");
    EXPECT_EQ(ui_.TextOf("Canvas/Status"), "Started");
}

TEST_F(UiDemoSceneTest, ToggleGroupStartsOnItsSceneChoiceAndSwitchesExclusively) {
    EXPECT_TRUE(ui_.IsOn("Canvas/Options/Normal"));
    EXPECT_FALSE(ui_.IsOn("Canvas/Options/Easy"));
    // The layout group put the three toggles side by side.
    EXPECT_LT(ui_.ScreenCenterOf("Canvas/Options/Easy").x,
              ui_.ScreenCenterOf("Canvas/Options/Normal").x);
    ui_.Toggle("Canvas/Options/Hard");
    EXPECT_TRUE(ui_.IsOn("Canvas/Options/Hard"));
    EXPECT_FALSE(ui_.IsOn("Canvas/Options/Normal"));
    EXPECT_EQ(ui_.TextOf("Canvas/Status"), "Difficulty: Hard");
    EXPECT_FLOAT_EQ(ui_.DisplayedColorOf("Canvas/Options/Normal/Box/Checkmark").a, 0.0f);
    EXPECT_FLOAT_EQ(ui_.DisplayedColorOf("Canvas/Options/Hard/Box/Checkmark").a, 1.0f);
    ui_.Toggle("Canvas/Options/Hard");  // the last one on stays on
    EXPECT_TRUE(ui_.IsOn("Canvas/Options/Hard"));
}

TEST_F(UiDemoSceneTest, NameFieldValidatesLimitsAndHandsTheNameOnAtEndEdit) {
    EXPECT_TRUE(ui_.IsActive("Canvas/NameField/Placeholder"));
    ui_.Type("Canvas/NameField", "ada lovelace-king");
    EXPECT_EQ(ui_.TextOf("Canvas/NameField"), "Ada Lovelace");  // capitalised, no '-', 12 at most
    EXPECT_EQ(ui_.TextOf("Canvas/NameField/Text"), "Ada Lovelace");
    EXPECT_EQ(ui_.TextOf("Canvas/Greeting"), "");
    ui_.EndEdit("Canvas/NameField");
    EXPECT_EQ(ui_.TextOf("Canvas/Greeting"), "Ada Lovelace");

    // The back key while editing cancels the edit.
    ui_.Type("Canvas/NameField", "x");
    ui_.Back();
    EXPECT_EQ(ui_.TextOf("Canvas/NameField"), "Ada Lovelace");
    EXPECT_FALSE(ui_.Get<engine::InputField>("Canvas/NameField").isFocused());
}

TEST_F(UiDemoSceneTest, ScrollListOfFiftyRowsScrollsToItsEnd) {
    engine::GameObject* content = ui_.Find("Canvas/List/Viewport/Content");
    ASSERT_EQ(content->transform()->childCount(), 50);
    EXPECT_EQ(ui_.TextOf(std::string(kRows) + "Row 1"), "Row 1");
    EXPECT_EQ(ui_.TextOf(std::string(kRows) + "Row 50"), "Row 50");
    auto& scroll = ui_.Get<engine::ScrollRect>(kList);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
    // 50 rows of 60, 49 gaps of 4 and 16 of padding.
    EXPECT_NEAR(scroll.contentBounds().height, 50 * 60 + 49 * 4 + 16, 1e-2f);

    // Row 50 lies below the viewport: the mask keeps it from the pointer.
    EXPECT_THROW(ui_.Press(std::string(kRows) + "Row 50"), DriverError);
    ui_.Press(std::string(kRows) + "Row 2");
    EXPECT_EQ(ui_.TextOf("Canvas/Status"), "Row 2");

    for (int i = 0; i < 10; ++i)
        ui_.Drag(kList, {0, 700}, 5);
    ui_.Frame(120);  // let any glide settle
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(ui_.ValueOf("Canvas/List/Scrollbar"), 0.0f, 1e-4f);
    ui_.Press(std::string(kRows) + "Row 50");
    EXPECT_EQ(ui_.TextOf("Canvas/Status"), "Row 50");

    // The wheel brings the top back.
    ui_.Scroll(kList, {0, 10000});
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(UiDemoSceneTest, SwitchingTheEventSystemOffStopsThePointer) {
    ui_.Get<engine::EventSystem>("EventSystem").SetEnabled(false);
    ui_.Press("Canvas/StartButton");
    EXPECT_EQ(ui_.TextOf("Canvas/Status"), "Ready");
}

}  // namespace
