/*
 * Loads scenes from JSON to check that the layout components can be created by type name, take
 * their fields from the scene and be driven by buttons wired there. The fixture registers the
 * components and points the asset root at a temporary folder whose build list names the scene
 * Layouts. A test then writes that scene file and loads it. The first test reads the configured
 * fields and pages through a grid with UIDriver, the second expects the load to fail.
 */
#include "ui/layout/LayoutComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TempAssets.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/layout/FlowLayout.h"
#include "ui/layout/GridBestFitLayout.h"
#include "ui/layout/LayoutDynamicScrollerHelper.h"
#include "ui/layout/PaginedGridLayout.h"

namespace {

class LayoutComponentsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Scenes refer to components by type string, so registration has to come before a test
        // loads one.
        RegisterLayoutComponents();
        engine::Screen::SetResolution(800, 600);
        assets_ = std::make_unique<scenetest::TempAssets>();
        assets_->Write("scenes/build.json", R"(["Layouts"])");
        engine::Assets::SetRoot(assets_->root());
    }
    // The asset root is cleared before assets_ is released, so it does not go on naming a folder
    // whose owner is gone.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Assets::SetRoot({});
        assets_.reset();
    }

    std::unique_ptr<scenetest::TempAssets> assets_;
};

// Returns the objects separated by commas but without the surrounding brackets, so the result can
// be placed inside a JSON array. Zero cells give an empty string, which leaves a valid empty
// array.
std::string Cells(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::string(i ? "," : "") + R"({"name": "Cell)" + std::to_string(i) +
               R"(", "rectTransform": {}})";
    return out;
}

TEST_F(LayoutComponentsTest, ScenesConfigureTheGroupsAndWireThePageButtons) {
    // An unfinished fragment that stops just after the opening quote of the method name. Both uses
    // below append PreviousPage or NextPage and then close the quote and all open brackets, so a
    // change in nesting here has to be matched in both places. The target refers to the grid's id,
    // not its object name.
    const std::string button =
        R"("components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [)"
        R"({"target": {"ref": "#grid", "component": "PaginedGridLayout"}, "method": ")";
    assets_->Write("scenes/Layouts.json", R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
       "children": [
         {"name": "Grid", "id": "grid",
          "rectTransform": {"pivot": [0, 1], "sizeDelta": [300, 200]},
          "components": [{"type": "PaginedGridLayout", "fields": {
              "cellSize": [90, 90], "spacing": [10, 10], "padding": [0, 0, 0, 0],
              "previousPageButton": {"ref": "#previous"}, "nextPageButton": {"ref": "#next"}}}],
          "children": [)" + Cells(8) + R"(]},
         {"name": "Previous", "id": "previous", "rectTransform": {"anchoredPosition": [-300, -250], "sizeDelta": [80, 40]},
          )" + button + R"(PreviousPage"}]}}]},
         {"name": "Next", "id": "next", "rectTransform": {"anchoredPosition": [300, -250], "sizeDelta": [80, 40]},
          )" + button + R"(NextPage"}]}}]},
         {"name": "Flow", "rectTransform": {},
          "components": [{"type": "FlowLayout", "fields": {"cellAlignement": "Lower", "spacingX": 4, "spacingY": 7,
                                                           "childAlignment": "MiddleCenter"}}]},
         {"name": "Best", "rectTransform": {},
          "components": [{"type": "GridBestFitLayout", "fields": {"spacing": [3, 5]}}]},
         {"name": "Scroll", "rectTransform": {},
          "components": [{"type": "ScrollRect"}, {"type": "LayoutDynamicScrollerHelper", "fields": {"padding": [1, 2, 3, 4]}}]}
       ]}
    ]})");
    // An assertion, since the lookups that follow need the loaded scene.
    ASSERT_NE(engine::SceneManager::LoadScene("Layouts"), nullptr);
    engine::testing::UIDriver ui;

    auto* flow = &ui.Get<FlowLayout>("Canvas/Flow");
    EXPECT_EQ(flow->cellAlignement, FlowLayout::CellAlignement::Lower);
    EXPECT_EQ(flow->spacingX, 4);
    EXPECT_EQ(flow->spacingY, 7);
    EXPECT_EQ(flow->childAlignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(ui.Get<GridBestFitLayout>("Canvas/Best").spacing, core::Vector2(3, 5));
    // The fourth number of the padding list is the bottom one.
    EXPECT_EQ(ui.Get<LayoutDynamicScrollerHelper>("Canvas/Scroll").padding.bottom, 4);

    // Cells are switched on and off as frames run, so the page state is read only after some have
    // passed.
    ui.Frame(2);
    auto& grid = ui.Get<PaginedGridLayout>("Canvas/Grid");
    // A page holds 3 x 2 = 6 cells of 90 with gaps of 10 in 300 x 200, so 8 cells need 2 pages and
    // Cell6 is the first on the second.
    EXPECT_EQ(grid.nbPages, 2);
    EXPECT_FALSE(ui.IsInteractable("Canvas/Previous"));
    EXPECT_TRUE(ui.IsActive("Canvas/Grid/Cell5"));
    EXPECT_FALSE(ui.IsActive("Canvas/Grid/Cell6"));
    // The page changes through the onClick entry in the scene, which tests both the object
    // reference and the method name.
    ui.Press("Canvas/Next");
    EXPECT_EQ(grid.currentPage, 2);
    EXPECT_FALSE(ui.IsActive("Canvas/Grid/Cell5"));
    EXPECT_TRUE(ui.IsActive("Canvas/Grid/Cell6"));
    EXPECT_FALSE(ui.IsInteractable("Canvas/Next"));
    ui.Press("Canvas/Previous");
    EXPECT_EQ(grid.currentPage, 1);
}

TEST_F(LayoutComponentsTest, AnUnknownCellAlignmentIsASceneError) {
    assets_->Write("scenes/Layouts.json", R"({"objects": [
      {"name": "Flow", "rectTransform": {}, "components": [{"type": "FlowLayout", "fields": {"cellAlignement": "Middle"}}]}
    ]})");
    // Caught by hand because the message is checked as well as the type. If the load succeeds,
    // FAIL records the failure and leaves the test.
    try {
        engine::SceneManager::LoadScene("Layouts");
        FAIL() << "loaded";
    } catch (const engine::SceneLoadError& e) {
        // Searches for a part of the message, so other text may surround it.
        EXPECT_NE(std::string(e.what()).find("unknown CellAlignement 'Middle'"), std::string::npos)
            << e.what();
    }
}

}  // namespace
