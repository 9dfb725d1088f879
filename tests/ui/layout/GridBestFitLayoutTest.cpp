/*
 * Checks how a grid chooses the column count whose columns-to-rows ratio best matches its
 * rectangle, then sizes square cells to fit. Make builds the group and its children, a test may
 * adjust spacing, padding or alignment, and a forced canvas update runs the search. The chosen
 * counts and cell size are read from the component, the placement from the children's boxes.
 */
#include "ui/layout/GridBestFitLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"
#include "ui/layout/LayoutTestKit.h"

namespace {

using layouttest::Box;
using layouttest::BoxIn;
using layouttest::ExpectBox;

class GridBestFitLayoutTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        canvas_ = uitest::MakeCanvas();
    }

    // Children are appended to children_ in creation order, so children_[i] is the one named C
    // followed by i and takes the i-th cell, row by row.
    GridBestFitLayout* Make(float w, float h, int n) {
        group_ = layouttest::GroupRect(canvas_, w, h);
        auto* grid = group_->AddComponent<GridBestFitLayout>();
        for (int i = 0; i < n; ++i)
            children_.push_back(uitest::MakeRect("C" + std::to_string(i), group_));
        return grid;
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* group_ = nullptr;
    std::vector<engine::GameObject*> children_;
};

TEST_F(GridBestFitLayoutTest, PicksTheColumnCountThatMatchesTheAspect) {
    // Aspect 2: 1, 2, 3 and 4 columns come ever closer (4 / 2 rows is exact), 5 do not.
    GridBestFitLayout* grid = Make(400, 200, 8);
    engine::Canvas::ForceUpdateCanvases();
    // For 8 children the ratios are 1/8, 2/4, 3/3 and 4/2, and 5 columns give 5/2, which is off by
    // 0.5 again.
    EXPECT_EQ(grid->currentNbColumns, 4);
    EXPECT_EQ(grid->currentNbRows, 2);
    // Both directions agree here: 400 / 4 and 200 / 2.
    EXPECT_FLOAT_EQ(grid->cellSize, 100);
    ExpectBox(BoxIn(group_, children_[0]), Box{0, 0, 100, 100}, "C0");
    ExpectBox(BoxIn(group_, children_[3]), Box{300, 0, 100, 100}, "C3");
    ExpectBox(BoxIn(group_, children_[5]), Box{100, 100, 100, 100}, "C5");
}

TEST_F(GridBestFitLayoutTest, StopsWhenTheNextCountIsOnlyAsGoodAndAlignsTheBlock) {
    // 3 children, aspect 2: 2 columns miss by 1, 3 columns (one row) also by 1: stay at 2.
    GridBestFitLayout* grid = Make(400, 200, 3);
    grid->spacing = {10, 10};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(grid->currentNbColumns, 2);
    EXPECT_EQ(grid->currentNbRows, 2);
    // min((400 - 10) / 2, (200 - 10) / 2); the block is 200 x 200, centred.
    EXPECT_FLOAT_EQ(grid->cellSize, 95);
    // The block starts at x (400 - 200) / 2 = 100, and the next column follows after 95 + 10.
    ExpectBox(BoxIn(group_, children_[0]), Box{100, 0, 95, 95}, "C0");
    ExpectBox(BoxIn(group_, children_[1]), Box{205, 0, 95, 95}, "C1");
    // The last row is not centred by itself: its single child stays under the first column.
    ExpectBox(BoxIn(group_, children_[2]), Box{100, 105, 95, 95}, "C2");
}

TEST_F(GridBestFitLayoutTest, PaddingIsLeftOutOfTheFittedArea) {
    GridBestFitLayout* grid = Make(220, 120, 2);
    grid->padding.left = 10;
    grid->padding.right = 10;
    grid->padding.top = 10;
    grid->padding.bottom = 10;
    engine::Canvas::ForceUpdateCanvases();
    // 200 x 100 inside: 2 columns of 100.
    EXPECT_EQ(grid->currentNbColumns, 2);
    EXPECT_EQ(grid->currentNbRows, 1);
    EXPECT_FLOAT_EQ(grid->cellSize, 100);
    // Left padding 10 plus one cell of 100 gives x 110, and top padding gives y 10.
    ExpectBox(BoxIn(group_, children_[1]), Box{110, 10, 100, 100}, "C1");
}

TEST_F(GridBestFitLayoutTest, ADegenerateRectangleEndsTheSearchAtTheCap) {
    // The aspect is about 400000, so more columns keep coming closer and only the cap ends the
    // search.
    GridBestFitLayout* grid = Make(400, 0.001f, 2);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(grid->currentNbColumns, GridBestFitLayout::kMaxColumns);
    EXPECT_EQ(grid->currentNbRows, 1);
    // The height leaves almost nothing for a cell, so just the sign is checked.
    EXPECT_GE(grid->cellSize, 0.0f);
}

TEST_F(GridBestFitLayoutTest, WithoutChildrenPlacesNothing) {
    GridBestFitLayout* grid = Make(400, 200, 0);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(grid->currentNbColumns, 0);
    EXPECT_EQ(grid->currentNbRows, 0);
}

}  // namespace
