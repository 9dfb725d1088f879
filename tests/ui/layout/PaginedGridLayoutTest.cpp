/*
 * Checks a grid that shows one page of its children at a time, with previous and next buttons and
 * children that can be virtualized. The fixture makes a 300 x 200 group, and Build adds the grid,
 * its buttons and its children. Frames lets the grid work out its columns, rows and pages and
 * switch children on or off. Page numbers start at 1, and page changes made through the grid's
 * methods are checked against the active children and the buttons.
 */
#include "ui/layout/PaginedGridLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"
#include "ui/layout/LayoutTestKit.h"
#include "ui/layout/VirtualizableElement.h"

namespace {

using layouttest::Box;
using layouttest::BoxIn;
using layouttest::ExpectBox;

// Counts its transitions.
class CountingElement : public VirtualizableElement {
public:
    int virtualized = 0;
    int unvirtualized = 0;

protected:
    void OnVirtualize() override { ++virtualized; }
    // The name must match the base class's spelling exactly, or override stops the build.
    void OnUnvirtualiaze() override { ++unvirtualized; }
};

class PaginedGridLayoutTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        canvas_ = uitest::MakeCanvas();
        group_ = layouttest::GroupRect(canvas_, 300, 200);
    }

    // A 300 x 200 grid of 90 x 90 cells with gaps of 10 (3 columns, 2 rows) and n children.
    void Build(int n) {
        // Fills children and elements in step, so one index means the same child in both. Tests
        // that add children later extend children alone, so elements covers just the first n.
        grid = group_->AddComponent<PaginedGridLayout>();
        grid->cellSize = {90, 90};
        grid->spacing = {10, 10};
        previous = uitest::MakeImage("Previous", canvas_)->AddComponent<engine::Button>();
        next = uitest::MakeImage("Next", canvas_)->AddComponent<engine::Button>();
        grid->previousPageButton = previous;
        grid->nextPageButton = next;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* c = uitest::MakeRect("C" + std::to_string(i), group_);
            elements.push_back(c->AddComponent<CountingElement>());
            children.push_back(c);
        }
    }

    // Returns creation indexes in ascending order. It looks at a child's own active flag, so the
    // state of its parents plays no part.
    std::vector<int> ActiveChildren() const {
        std::vector<int> out;
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i]->activeSelf())
                out.push_back(static_cast<int>(i));
        }
        return out;
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* group_ = nullptr;
    PaginedGridLayout* grid = nullptr;
    engine::Button* previous = nullptr;
    engine::Button* next = nullptr;
    std::vector<engine::GameObject*> children;
    std::vector<CountingElement*> elements;
};

TEST_F(PaginedGridLayoutTest, ShowsOnePageOfCellsAndFollowsPageChanges) {
    Build(14);
    Frames(2);
    // Three cells and two gaps take 290 of 300, two cells and one gap take 190 of 200. At 6 cells
    // a page, 14 children make pages of 6, 6 and 2.
    EXPECT_EQ(grid->nbColumns, 3);
    EXPECT_EQ(grid->nbRows, 2);
    EXPECT_EQ(grid->nbPages, 3);
    EXPECT_EQ(ActiveChildren(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ExpectBox(BoxIn(group_, children[0]), Box{0, 0, 90, 90}, "C0");
    ExpectBox(BoxIn(group_, children[4]), Box{100, 100, 90, 90}, "C4");
    EXPECT_TRUE(next->interactable());
    EXPECT_FALSE(previous->interactable());

    grid->SetPage(3);
    EXPECT_EQ(grid->currentPage, 3);
    // No frame has run since SetPage: the active flags and the buttons change within the call,
    // starting from child (3 - 1) * 6 = 12. Positions are checked after the next frame.
    EXPECT_EQ(ActiveChildren(), (std::vector<int>{12, 13}));
    EXPECT_FALSE(next->interactable());
    EXPECT_TRUE(previous->interactable());
    Frames(1);
    // The page's children fill the grid from its first cell.
    ExpectBox(BoxIn(group_, children[12]), Box{0, 0, 90, 90}, "C12");
    ExpectBox(BoxIn(group_, children[13]), Box{100, 0, 90, 90}, "C13");

    // Stepping past either end leaves the page unchanged, and SetPage brings 0 up to 1 and 99 down
    // to the last page, 3.
    grid->NextPage();
    EXPECT_EQ(grid->currentPage, 3);
    grid->PreviousPage();
    EXPECT_EQ(grid->currentPage, 2);
    EXPECT_EQ(ActiveChildren(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    grid->SetPage(0);
    EXPECT_EQ(grid->currentPage, 1);
    grid->PreviousPage();
    EXPECT_EQ(grid->currentPage, 1);
    grid->SetPage(99);
    EXPECT_EQ(grid->currentPage, 3);
}

TEST_F(PaginedGridLayoutTest, ChildrenOfOtherPagesAreVirtualizedOncePerChange) {
    Build(8);
    // More frames than the grid needs, so a transition repeated on each frame would push the
    // counts above 1.
    Frames(3);
    // They start virtualized: the first page is unvirtualized, the others are left alone.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(elements[i]->unvirtualized, i < 6 ? 1 : 0) << i;
        EXPECT_EQ(elements[i]->virtualized, 0) << i;
        EXPECT_EQ(elements[i]->IsVirtualized(), i >= 6) << i;
    }
    grid->SetPage(2);
    Frames(3);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(elements[i]->virtualized, i < 6 ? 1 : 0) << i;
        // Children 0 to 5 keep their count from the first page, while 6 and 7 are unvirtualized
        // now for the first time, so the expected count is 1 for all eight.
        EXPECT_EQ(elements[i]->unvirtualized, 1) << i;
        EXPECT_EQ(elements[i]->IsVirtualized(), i < 6) << i;
    }
}

TEST_F(PaginedGridLayoutTest, ChildrenAddedLaterAreHiddenOrShownAtTheNextFrameNotInTheLayout) {
    Build(6);
    Frames(2);
    engine::GameObject* late = uitest::MakeRect("Late", group_);
    children.push_back(late);
    // A layout pass places children but never switches them on or off.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(uitest::RectOf(group_));
    EXPECT_TRUE(late->activeSelf());
    Frames(1);
    // It is the seventh child, the first on page 2, while page 1 is showing.
    EXPECT_FALSE(late->activeSelf());
    EXPECT_EQ(grid->nbPages, 2);
    EXPECT_TRUE(next->interactable());
    grid->NextPage();
    EXPECT_EQ(ActiveChildren(), (std::vector<int>{6}));
}

TEST_F(PaginedGridLayoutTest, AGridEmptyWhenItsPageWasSetShowsItsFirstPageOnceFilled) {
    Build(0);
    Frames(2);
    EXPECT_EQ(grid->nbPages, 0);
    // With no pages, the current page stays at 1 instead of dropping to 0, which is why the
    // children added next appear without another page change.
    grid->SetPage(1);
    EXPECT_EQ(grid->currentPage, 1);
    for (int i = 0; i < 3; ++i)
        children.push_back(uitest::MakeRect("C" + std::to_string(i), group_));
    Frames(2);
    EXPECT_EQ(ActiveChildren(), (std::vector<int>{0, 1, 2}));
}

TEST_F(PaginedGridLayoutTest, KeepsItsDimensionsWhenACellDimensionIsNotPositive) {
    Build(4);
    // These frames compute 3 columns and 2 rows with the valid cell size. They are the values the
    // grid falls back on once the width is 0, so 4 children still fit one page.
    Frames(2);
    grid->cellSize = {0, 90};
    Frames(2);
    EXPECT_EQ(grid->nbColumns, 3);
    EXPECT_EQ(grid->nbRows, 2);
    EXPECT_EQ(grid->nbPages, 1);
}

TEST_F(PaginedGridLayoutTest, WithRoomForNoCellThereIsNoPageAndNothingIsShown) {
    Build(4);
    // A width of 50 has no room for a 90-wide cell, which gives zero columns and so zero cells on
    // a page.
    uitest::RectOf(group_)->SetSizeDelta({50, 200});
    Frames(2);
    EXPECT_EQ(grid->nbColumns, 0);
    EXPECT_EQ(grid->nbPages, 0);
    EXPECT_TRUE(ActiveChildren().empty());
    EXPECT_FALSE(next->interactable());
    EXPECT_FALSE(previous->interactable());
}

TEST_F(PaginedGridLayoutTest, PaddingAndAlignmentPlaceTheBlockOfCells) {
    Build(2);
    grid->padding.left = 5;
    grid->padding.top = 20;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    Frames(2);
    // 300 - 5 leaves room for 3 columns (a block 290 wide), 200 - 20 for 1 row (90 high); the
    // block is centred in what the padding leaves.
    EXPECT_EQ(grid->nbColumns, 3);
    EXPECT_EQ(grid->nbRows, 1);
    // The block is centred as 3 full columns even though there are 2 children: x is 5 + (295 -
    // 290) / 2 = 7.5 and y is 20 + (180 - 90) / 2 = 65. C1 follows 90 + 10 further right.
    ExpectBox(BoxIn(group_, children[0]), Box{7.5f, 65, 90, 90}, "C0");
    ExpectBox(BoxIn(group_, children[1]), Box{107.5f, 65, 90, 90}, "C1");
}

}  // namespace
