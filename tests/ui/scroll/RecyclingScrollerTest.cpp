/*
 * Exercises a recycling list end to end: rows go in through Reload or LoadDataGrid, and the tests
 * read back the content size, the scroll index and which cell shows which row. Loads, jumps and
 * loop switches take effect at once, so their results are checked straight after the call. Moving
 * the content rectangle by hand does not: the scroll view reports the move during Step, and its
 * value-changed event reaches the scroller through the list's OnScrolled. Positions are given as
 * UIDs, fractional line numbers along the scrolling axis, so 1.5 is halfway through the second
 * row; in a loop they run on through three copies of the data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Runtime.h"
#include "support/EngineFixture.h"
#include "ui/scroll/ScrollListKit.h"

namespace {

using scrolltest::ListSpec;
using scrolltest::Rows;
using scrolltest::ScrollListKit;
using scrolltest::TestRow;
using ScrollbarMode = RecyclingScroller::ScrollbarDisplayMode;

class RecyclingScrollerTest : public testsupport::EngineFixture {
protected:
    // The component types and the event system have to exist before a kit is built, and the kits
    // of one test share that event system. This is why it is made here and not in Make.
    void SetUp() override {
        EngineFixture::SetUp();
        scrolltest::SetUpScene();
    }

    // Builds a kit with spacing 0, so that row n starts at exactly n x 100 with the default
    // template. The spacing has to be set before the first load, which lays the rows out with it.
    // Tests about the constructed spacing of -1 call MakeScrollList directly.
    ScrollListKit Make(const ListSpec& spec = {}) {
        ScrollListKit kit = scrolltest::MakeScrollList(spec);
        kit.scroller->spacing = 0.0f;
        return kit;
    }

    // Ids of the rows shown by active cells, in creation order of the cells.
    static std::vector<int32_t> ShownIds(const ScrollListKit& kit) {
        std::vector<int32_t> ids;
        // An active cell without a table reports -1, so a cell left on without data shows up in
        // the compared list instead of being skipped.
        for (TestRow* cell : kit.ActiveCells()) {
            ids.push_back(cell->RowId());
        }
        return ids;
    }
};

TEST_F(RecyclingScrollerTest, TenRowsOfAHundredInAViewOfThreeHundred) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);

    EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().y, 1020.0f);  // 10 x 100 + bottom padding
    EXPECT_FLOAT_EQ(kit.scroller->GetScrollValue(), 1.0f);       // the top
    EXPECT_FLOAT_EQ(kit.scroller->CalculateFirstScrollUID(), 0.0f);
    // The view ends at 300 / 100 = 3.0, exactly where row 3 begins. The end counts as included, so
    // four rows are shown although three fill the view.
    EXPECT_FLOAT_EQ(kit.scroller->CalculateLastScrollUID(0.0f), 3.0f);
    // Four cells show rows and the fifth is an inactive spare.
    ASSERT_EQ(kit.Cells().size(), 5u);
    // Among the active cells the one made first holds the highest row. A change in the order in
    // which a load hands out cells breaks this list even if the screen looks the same.
    EXPECT_EQ(ShownIds(kit), (std::vector<int32_t>{3, 2, 1, 0}));
    for (int32_t row = 0; row < 4; ++row) {
        TestRow* cell = kit.CellShowing(row);
        ASSERT_NE(cell, nullptr);
        // Rows run downwards from the top of the content, hence the negative y. The template is
        // stretched across the content, so a width delta of 0 means full width.
        EXPECT_EQ(cell->MainRectTransform()->anchoredPosition(),
                  core::Vector2(0.0f, -100.0f * static_cast<float>(row)));
        EXPECT_EQ(cell->MainRectTransform()->sizeDelta(), core::Vector2(0.0f, 100.0f));
        EXPECT_EQ(cell->Scroller(), kit.scroller);
    }
    std::vector<std::string> names;
    for (TestRow* cell : kit.Cells()) {
        names.push_back(cell->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Item_0", "Item_1", "Item_2", "Item_3", "Item_4"}));
}

TEST_F(RecyclingScrollerTest, ScrollingReusesCellsAndKeepsThoseStillInView) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    TestRow* second = kit.CellShowing(1);
    // SetData raises this count on every fill, so an unchanged value later proves that the cell
    // was left alone, which comparing the row id could not show.
    const int32_t secondFills = second->fills;

    kit.contentRect()->SetAnchoredPosition({0.0f, 150.0f});  // rows 1.5 to 4.5 in view
    Step(1.0 / 60.0);

    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 1.5f, 1e-3f);
    EXPECT_EQ(kit.CellShowing(1), second);
    EXPECT_EQ(second->fills, secondFills);  // kept, not filled again
    EXPECT_EQ(kit.CellShowing(0), nullptr);
    // Row 5 starts at 500 while the view ends at 150 + 300 = 450, so one row beyond the visible
    // ones is expected to be ready as well.
    for (int32_t row = 1; row <= 5; ++row) {
        EXPECT_NE(kit.CellShowing(row), nullptr) << row;
    }
    EXPECT_EQ(kit.Cells().size(), 6u);
}

TEST_F(RecyclingScrollerTest, DefaultSpacingOverlapsRowsByOneUnit) {
    ScrollListKit kit = scrolltest::MakeScrollList();  // spacing -1 as constructed
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    // Ten rows have nine gaps of -1 between them: 1000 - 9 + 20 of bottom padding = 1011.
    EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().y, 100.0f * 10 - 9 + 20);
    // Each row starts 99 after the one before, so row 3 is at 3 x 99 = 297.
    EXPECT_EQ(kit.CellShowing(3)->MainRectTransform()->anchoredPosition().y, -297.0f);
}

TEST_F(RecyclingScrollerTest, JumpPutsTheRowAtTheTopOfTheView) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10000), 100.0f, 0.0f);

    kit.scroller->JumpToIndex(5000.0f);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 5000.0f, 0.01f);
    TestRow* cell = kit.CellShowing(5000);
    ASSERT_NE(cell, nullptr);
    // Row top relative to the top of the view: the content moves up by about 500000 and the row
    // sits at -500000 inside it, so the two cancel. The tolerance leaves room for float rounding
    // at that magnitude.
    const float top =
        kit.contentRect()->anchoredPosition().y + cell->MainRectTransform()->anchoredPosition().y;
    EXPECT_NEAR(top, 0.0f, 0.5f);
    // The number of cells follows the view size, not the 10000 rows.
    EXPECT_LE(kit.Cells().size(), 6u);

    const int32_t fills = cell->fills;
    Step(1.0 / 60.0);  // the scroll view reports the jump's move: nothing changes
    EXPECT_EQ(cell->fills, fills);

    kit.scroller->JumpToIndex(12.5f);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 12.5f, 0.01f);
    // A fractional index lands inside a row: 12.5 x 100 = 1250, with the upper half of row 12
    // above the view.
    EXPECT_NEAR(kit.contentRect()->anchoredPosition().y, 1250.0f, 0.5f);
    EXPECT_NE(kit.CellShowing(12), nullptr);
}

TEST_F(RecyclingScrollerTest, HorizontalListRunsToTheRight) {
    ListSpec spec;
    spec.vertical = false;
    ScrollListKit kit = Make(spec);
    kit.scroller->Reload(Rows(20), 100.0f, 0.0f);

    EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().x, 2000.0f);  // no padding across
    EXPECT_EQ(kit.CellShowing(2)->MainRectTransform()->anchoredPosition(),
              core::Vector2(200.0f, 0.0f));
    kit.scroller->JumpToIndex(10.0f);
    // Scrolling forward moves a horizontal content to the left, so the sign is the opposite of the
    // vertical case: row 10 at the left edge means -1000.
    EXPECT_NEAR(kit.contentRect()->anchoredPosition().x, -1000.0f, 0.5f);
    EXPECT_NE(kit.CellShowing(12), nullptr);
    EXPECT_EQ(kit.CellShowing(9), nullptr);
}

TEST_F(RecyclingScrollerTest, ShortListFillsTheViewAndDoesNotMove) {
    struct Case {
        ScrollbarMode mode;
        bool scrollbarShown;
    };
    for (const Case& c : {Case{ScrollbarMode::ShowIfRelevant, false},
                          Case{ScrollbarMode::Always, true}, Case{ScrollbarMode::Never, false}}) {
        ScrollListKit kit = Make();
        engine::GameObject* bar = uitest::MakeRect("Bar", kit.canvas);
        kit.scroller->scrollbar = bar->AddComponent<engine::Scrollbar>();
        kit.scroller->scrollbarDisplayMode = c.mode;
        // A leftover offset, so that the zero expected below shows that the load resets the
        // position and does not merely leave it alone.
        kit.contentRect()->SetAnchoredPosition({0.0f, 40.0f});

        kit.scroller->Reload(Rows(2), 100.0f, 0.0f);
        // Two rows and the padding need only 220, so the content is stretched to the 300 of the
        // view and there is nothing to scroll.
        EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().y, 300.0f);
        EXPECT_EQ(kit.contentRect()->anchoredPosition(), core::Vector2(0.0f, 0.0f));
        EXPECT_EQ(kit.scrollRect->movementType, engine::MovementType::Clamped);
        EXPECT_EQ(bar->activeSelf(), c.scrollbarShown) << static_cast<int>(c.mode);

        // Row 1 starts at 100, but moving there would pull the content off the end of the view, so
        // the jump leaves it at 0.
        kit.scroller->JumpToIndex(1.0f);
        EXPECT_EQ(kit.contentRect()->anchoredPosition(), core::Vector2(0.0f, 0.0f));
        EXPECT_EQ(ShownIds(kit), (std::vector<int32_t>{1, 0}));
    }
}

TEST_F(RecyclingScrollerTest, LongListShowsTheScrollbarUnlessNever) {
    for (ScrollbarMode mode :
         {ScrollbarMode::ShowIfRelevant, ScrollbarMode::Always, ScrollbarMode::Never}) {
        ScrollListKit kit = Make();
        engine::GameObject* bar = uitest::MakeRect("Bar", kit.canvas);
        kit.scroller->scrollbar = bar->AddComponent<engine::Scrollbar>();
        kit.scroller->scrollbarDisplayMode = mode;
        kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
        EXPECT_EQ(bar->activeSelf(), mode != ScrollbarMode::Never) << static_cast<int>(mode);
        // The setter acts on the bar immediately, without a load or a frame; the field assigned
        // above is picked up by the Reload after it.
        kit.scroller->SetScrollBarDisplayMode(ScrollbarMode::Never);
        EXPECT_FALSE(bar->activeSelf());
        kit.scroller->SetScrollBarDisplayMode(ScrollbarMode::ShowIfRelevant);
        EXPECT_TRUE(bar->activeSelf());
    }
}

TEST_F(RecyclingScrollerTest, OneRowFillsOnlyTheFirstCell) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(1), 100.0f, 0.0f);
    EXPECT_EQ(ShownIds(kit), (std::vector<int32_t>{0}));
    // Sums over inactive cells too, since filling a spare cell would go unnoticed in ShownIds.
    int32_t fills = 0;
    for (TestRow* cell : kit.Cells()) {
        fills += cell->fills;
    }
    EXPECT_EQ(fills, 1);
}

TEST_F(RecyclingScrollerTest, NoRowsHidesEveryCell) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    // An empty load over a filled list: the old cells must be switched off, or they would keep
    // showing rows that are gone.
    kit.scroller->Reload(Rows(0), 100.0f, 0.0f);
    EXPECT_TRUE(kit.ActiveCells().empty());
    EXPECT_EQ(kit.Cells().size(), 5u);  // kept for the next load
    EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().y, 300.0f);
    EXPECT_EQ(kit.scrollRect->movementType, engine::MovementType::Clamped);
}

TEST_F(RecyclingScrollerTest, PerRowSizesPlaceRowsEndToEnd) {
    ScrollListKit kit = Make();
    std::vector<float> sizes{50.0f, 0.0f, -3.0f, 150.0f, 200.0f, 100.0f};
    kit.scroller->Reload(Rows(6), sizes, 0.0f);

    // Sizes of 0 or less count as 1.
    EXPECT_EQ(kit.scroller->listItemSizes(),
              (std::vector<float>{50.0f, 1.0f, 1.0f, 150.0f, 200.0f, 100.0f}));
    EXPECT_FLOAT_EQ(kit.scroller->ListSize(), 502.0f);
    // 50 + 1 + 1 + 150 + 200 + 100 = 502, plus the bottom padding of 20.
    EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().y, 522.0f);
    // Rows 0 to 2 take 50 + 1 + 1 = 52, which is where row 3 starts.
    EXPECT_FLOAT_EQ(kit.CellShowing(3)->MainRectTransform()->anchoredPosition().y, -52.0f);
    EXPECT_FLOAT_EQ(kit.CellShowing(3)->MainRectTransform()->sizeDelta().y, 150.0f);
    // Row 4 starts at 52 + 150 = 202, so the end of the view at 300 lies 98 into its 200. The
    // fraction is measured against the size of that row, not an average.
    EXPECT_NEAR(kit.scroller->CalculateLastScrollUID(0.0f), 4.0f + 98.0f / 200.0f, 1e-4f);

    // 127 - 52 = 75 is half of row 3's 150, hence index 3.5. The view then ends at 427, past the
    // start of row 5 at 402.
    kit.contentRect()->SetAnchoredPosition({0.0f, 127.0f});  // 75 into row 3
    Step(1.0 / 60.0);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 3.5f, 1e-3f);
    EXPECT_EQ(kit.CellShowing(2), nullptr);
    EXPECT_NE(kit.CellShowing(5), nullptr);
}

TEST_F(RecyclingScrollerTest, JumpMarkersEveryThousandRows) {
    struct Case {
        int32_t rows;
        std::vector<int32_t> markers;
    };
    // One marker per full thousand rows, spread evenly over the list: 2500 rows give two markers
    // 2500 / 2 = 1250 apart, not 1000, and below 1000 rows there are none.
    for (const Case& c :
         {Case{999, {}}, Case{1000, {0}}, Case{2500, {0, 1250}}, Case{3000, {0, 1000, 2000}}}) {
        ScrollListKit kit = Make();
        // Equal sizes are still passed as a vector, because this picks the per-row overload, the
        // one whose markers are tested here.
        kit.scroller->Reload(Rows(c.rows), std::vector<float>(static_cast<size_t>(c.rows), 10.0f),
                             0.0f);
        std::vector<int32_t> indices;
        for (int32_t i = 0; i < kit.scroller->jumpMarkerCount(); ++i) {
            const RecyclingScroller::JumpMarker& marker = kit.scroller->jumpMarkers()[i];
            indices.push_back(marker.dataIndex);
            // A marker stores the distance from the start of the list to its row, so with rows of
            // 10 it is ten times the index.
            EXPECT_FLOAT_EQ(marker.offset, 10.0f * static_cast<float>(marker.dataIndex));
        }
        EXPECT_EQ(indices, c.markers) << c.rows << " rows";
    }
}

TEST_F(RecyclingScrollerTest, PerRowJumpFindsTheRowPastTheMarkers) {
    ScrollListKit kit = Make();
    std::vector<float> sizes;
    for (int32_t i = 0; i < 2500; ++i) {
        // The size changes at row 1250, where the second marker of 2500 rows falls. Row 1800 lies
        // 550 rows beyond it, so the jump has to add up the sizes of 40 from there.
        sizes.push_back(i < 1250 ? 20.0f : 40.0f);
    }
    kit.scroller->Reload(Rows(2500), sizes, 0.0f);
    kit.scroller->JumpToIndex(1800.0f);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 1800.0f, 0.01f);
    TestRow* cell = kit.CellShowing(1800);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->MainRectTransform()->anchoredPosition().y, -(1250 * 20.0f + 550 * 40.0f));
}

TEST_F(RecyclingScrollerTest, MismatchedSizesAreRefusedAndTheListStays) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    // Created after the good load, so that only messages of the refused one are captured.
    core::LogCapture capture;
    kit.scroller->Reload(Rows(3), std::vector<float>{10.0f, 20.0f}, 0.0f);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error,
                                 "The data (3) and listItemSizes (2) counts are not equal"));
    // The refusal must come before anything is stored: rows, constant size and shown cells are all
    // still those of the first load.
    EXPECT_EQ(kit.scroller->data().size(), 10u);
    EXPECT_FLOAT_EQ(kit.scroller->constantSize(), 100.0f);
    EXPECT_EQ(ShownIds(kit).size(), 4u);
}

TEST_F(RecyclingScrollerTest, GridCellsPerLineFromSpacing) {
    struct Case {
        float side;
        float spacing;
        int32_t perLine;
        float spacingInEffect;
        float padding;
    };
    // With cells of 100, spacing -1 shares the space left over: 450 holds 4 cells, and the
    // remaining 50 makes 5 gaps of 10, the outer two being the padding. A spacing of 10 is kept as
    // given: in 500, 4 cells and 3 gaps take 430 and the remaining 70 is split into 35 on each
    // side, since a fifth cell would need 540.
    for (const Case& c :
         {Case{500.0f, -1.0f, 5, 0.0f, 0.0f}, Case{500.0f, 10.0f, 4, 10.0f, 35.0f},
          Case{450.0f, -1.0f, 4, 10.0f, 10.0f}, Case{100.0f, 10.0f, 1, 10.0f, 0.0f}}) {
        ListSpec spec;
        spec.grid = true;
        spec.viewCross = c.side;
        ScrollListKit kit = scrolltest::MakeScrollList(spec);
        kit.scroller->spacing = c.spacing;
        kit.scroller->CalculateNbDataForGrid(0);
        EXPECT_EQ(kit.scroller->GetNbItemInMainSide(), c.perLine) << c.spacing;
        EXPECT_FLOAT_EQ(kit.scroller->spacingInEffect(), c.spacingInEffect);
        EXPECT_FLOAT_EQ(kit.scroller->padding(), c.padding);
    }
}

TEST_F(RecyclingScrollerTest, CellWiderThanTheGridGetsALineOfItsOwn) {
    ListSpec spec;
    spec.grid = true;
    spec.viewCross = 80.0f;
    ScrollListKit kit = scrolltest::MakeScrollList(spec);
    core::LogCapture capture;
    kit.list->LoadDataGrid(Rows(3), 0);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "wider than its grid"));
    EXPECT_EQ(kit.scroller->GetNbItemInMainSide(), 1);
    // The cell of 100 is centred in a width of 80, so it sticks out by 10 on both sides. The count
    // per line stays at 1 rather than 0, which could not hold any row.
    EXPECT_FLOAT_EQ(kit.CellShowing(1)->MainRectTransform()->anchoredPosition().x, -10.0f);
    EXPECT_NE(kit.CellShowing(2), nullptr);
}

TEST_F(RecyclingScrollerTest, UnevenSpacingSpreadsCellsEvenly) {
    ListSpec spec;
    spec.grid = true;
    spec.viewCross = 450.0f;
    ScrollListKit kit = scrolltest::MakeScrollList(spec);
    kit.scroller->CalculateNbDataForGrid(0);  // spacing -1: 4 cells, 5 gaps of 10
    EXPECT_EQ(kit.scroller->GetNbItemInMainSide(), 4);
    kit.list->LoadDataGrid(Rows(8), 0);
    EXPECT_EQ(kit.CellShowing(5)->MainRectTransform()->anchoredPosition(),
              core::Vector2(10.0f + 110.0f, -110.0f));
}

TEST_F(RecyclingScrollerTest, GridLastLineHidesTheCellsPastTheRows) {
    ListSpec spec;
    spec.grid = true;
    spec.viewLength = 400.0f;
    ScrollListKit kit = Make(spec);  // 400 across: 4 cells of 100 per line
    // The cells per line have to be known before ReloadInGrid, which cuts the rows into lines by
    // that number.
    kit.scroller->CalculateNbDataForGrid(10);
    ASSERT_EQ(kit.scroller->GetNbItemInMainSide(), 4);
    kit.scroller->ReloadInGrid(Rows(10), uitest::RectOf(kit.rowTemplate), 0.0f);

    EXPECT_FLOAT_EQ(kit.scroller->ListSize(), 300.0f);  // 3 lines
    for (int32_t row = 0; row < 10; ++row) {
        TestRow* cell = kit.CellShowing(row);
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->MainRectTransform()->anchoredPosition(),
                  core::Vector2(100.0f * static_cast<float>(row % 4),
                                -100.0f * static_cast<float>(row / 4)));
    }
    int32_t hidden = 0;
    for (TestRow* cell : kit.Cells()) {
        if (cell->UID() == 2 && cell->DataIndex() >= 10) {
            ++hidden;
            EXPECT_FALSE(cell->Show());
            EXPECT_FALSE(cell->gameObject()->activeSelf());
        }
    }
    EXPECT_EQ(hidden, 2);
}

TEST_F(RecyclingScrollerTest, LoopRecentresIntoTheMiddleCopy) {
    ScrollListKit kit = Make();
    // Set before the load, so that the load lays out three copies of the rows; StartLoop then
    // moves to the start of the middle one, UID 5.
    kit.scroller->loop = true;
    kit.scroller->Reload(Rows(5), 100.0f, 0.0f);
    kit.scroller->StartLoop();

    EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().y, 3 * 500.0f + 20.0f);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 5.0f, 0.01f);

    // UID 10.3 is in the third copy, so the content moves back by one copy of 500 to 530. The same
    // rows stay in view, so the shift cannot be seen.
    kit.contentRect()->SetAnchoredPosition({0.0f, 1030.0f});  // first UID 10.3
    Step(1.0 / 60.0);
    EXPECT_NEAR(kit.contentRect()->anchoredPosition().y, 530.0f, 0.5f);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 5.3f, 0.01f);
    // Row 0 is now shown by UID 5, the first of the middle copy, at 5 x 100.
    EXPECT_EQ(kit.CellShowing(0)->MainRectTransform()->anchoredPosition().y, -500.0f);

    // UID 4.2 is in the first copy, so this time the content moves forward by 500, to 920. The
    // view then starts in row 4 and runs on into the third copy.
    kit.contentRect()->SetAnchoredPosition({0.0f, 420.0f});  // first UID 4.2
    Step(1.0 / 60.0);
    EXPECT_NEAR(kit.contentRect()->anchoredPosition().y, 920.0f, 0.5f);
    EXPECT_NE(kit.CellShowing(4), nullptr);
    EXPECT_NE(kit.CellShowing(0), nullptr);  // the next copy's first row follows row 4
    EXPECT_LE(kit.Cells().size(), 6u);
}

TEST_F(RecyclingScrollerTest, LoopOnAShortListStaysPut) {
    ScrollListKit kit = Make();
    kit.scroller->loop = true;
    kit.scroller->Reload(Rows(2), 100.0f, 0.0f);
    kit.scroller->StartLoop();
    // Nothing to re-centre: the content stays at its start, and the copies show in the view.
    EXPECT_EQ(kit.contentRect()->anchoredPosition(), core::Vector2(0.0f, 0.0f));
    // UIDs 3, 2, 1, 0 taken modulo 2 rows. CellShowing would find only the first of two equal
    // rows, so the full list is compared.
    EXPECT_EQ(ShownIds(kit), (std::vector<int32_t>{1, 0, 1, 0}));
    Step(1.0 / 60.0);
    EXPECT_EQ(kit.contentRect()->anchoredPosition(), core::Vector2(0.0f, 0.0f));
}

TEST_F(RecyclingScrollerTest, ToggleLoopSwitchesTheLayout) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    kit.scroller->ToggleLoop(true);
    // Switching lays out the rows already loaded again, with no new Reload: 3 x 1000 + 20,
    // starting at the middle copy.
    EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().y, 3020.0f);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 10.0f, 0.01f);
    kit.scroller->ToggleLoop(false);
    EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().y, 1020.0f);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 0.0f, 0.01f);
}

TEST_F(RecyclingScrollerTest, ResizedViewIsReLaidNextFrame) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    ASSERT_EQ(kit.ActiveCells().size(), 4u);
    // The viewport is stretched over the view and grows with it. A length of 500 ends at exactly
    // 5.0, which counts row 5 in.
    uitest::RectOf(kit.view)->SetSizeDelta({400.0f, 500.0f});
    Step(1.0 / 60.0);
    EXPECT_EQ(kit.ActiveCells().size(), 6u);  // rows 0 to 5
    EXPECT_NE(kit.CellShowing(5), nullptr);
}

TEST_F(RecyclingScrollerTest, ClearedCellsAreMadeAgainByTheNextLoad) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    // Held as Ref because these turn false when their object is destroyed, while raw pointers
    // would dangle.
    std::vector<engine::Ref<TestRow>> old;
    for (TestRow* cell : kit.Cells()) {
        old.emplace_back(cell);
    }
    kit.scroller->ClearListIntem();
    EXPECT_EQ(kit.scroller->listItems().Count, 0);
    // The scroller's list is empty at once, but the cells themselves are only expected to be gone
    // after a frame.
    Step(1.0 / 60.0);
    for (const auto& cell : old) {
        EXPECT_FALSE(cell);
    }
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    EXPECT_EQ(kit.Cells().size(), 5u);
    EXPECT_EQ(ShownIds(kit).size(), 4u);

    kit.scroller->ClearListUIAndDatas();
    EXPECT_TRUE(kit.scroller->data().empty());
}

TEST_F(RecyclingScrollerTest, CellsReportSelectionsToTheirHandlers) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    std::vector<std::string> calls;
    // The handlers are set after the load, and cells that already exist must still reach them.
    // They capture calls by reference, so it has to outlive every selection made here.
    kit.scroller->itemSelected =
        RecyclingScroller::ItemSelectedDelegate([&calls](ListItemBase* cell) {
            calls.push_back("plain " + std::to_string(cell->DataIndex()));
        });
    kit.scroller->itemSelectedString = RecyclingScroller::ItemSelectedStringDelegate(
        [&calls](ListItemBase* cell, std::string arg) {
            calls.push_back(arg + " " + std::to_string(cell->DataIndex()));
        });
    TestRow* cell = kit.CellShowing(2);
    cell->ItemSelected();
    cell->ItemSelected(std::string("picked"));
    cell->ItemSelected(7);  // no int handler: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"plain 2", "picked 2"}));
    EXPECT_EQ(kit.scroller->FindListItemBaseWithDataIndex(2), cell);
    // Row 9 exists in the data but is out of view. The lookup searches the cells, not the rows.
    EXPECT_EQ(kit.scroller->FindListItemBaseWithDataIndex(9), nullptr);
}

TEST_F(RecyclingScrollerTest, CopyItemTakesTheOtherCellsPlace) {
    ScrollListKit kit = Make();
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    std::vector<TestRow*> cells = kit.Cells();
    TestRow* spare = nullptr;
    for (TestRow* cell : cells) {
        // The load makes five cells and shows four, so one inactive cell is there to be found.
        if (!cell->gameObject()->activeSelf()) {
            spare = cell;
        }
    }
    ASSERT_NE(spare, nullptr);
    TestRow* shown = kit.CellShowing(2);
    spare->CopyItem(*shown);
    EXPECT_EQ(spare->DataIndex(), 2);
    EXPECT_EQ(spare->UID(), shown->UID());
    EXPECT_EQ(spare->ItemIndex(), shown->ItemIndex());
    // Copying from a shown cell also switches the spare on, so two active cells now stand for row
    // 2.
    EXPECT_TRUE(spare->gameObject()->activeSelf());
}

TEST_F(RecyclingScrollerTest, ScrollbarCarriesThePositionWhenPresent) {
    ScrollListKit kit = Make();
    engine::GameObject* bar = uitest::MakeRect("Bar", kit.canvas);
    auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
    scrollbar->direction = engine::SliderDirection::BottomToTop;
    // The bar is attached twice: the scroll view drives the content with it, and the scroller
    // reads and writes its position through it.
    kit.scrollRect->verticalScrollbar = scrollbar;
    kit.scrollRect->SetEnabled(false);  // re-enabled to hook the scrollbar
    kit.scrollRect->SetEnabled(true);
    kit.scroller->scrollbar = scrollbar;
    kit.scroller->Reload(Rows(100), 100.0f, 0.0f);

    kit.scroller->SetScrollValue(0.5f);
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
    EXPECT_FLOAT_EQ(kit.scroller->GetScrollValue(), 0.5f);
    // The value covers the hidden length only, 10020 - 300 = 9720. Half of that is 4860, which
    // puts row 48.6 at the top and row 49 in view.
    EXPECT_NEAR(kit.contentRect()->anchoredPosition().y, 0.5f * (10020.0f - 300.0f), 0.5f);
    Step(1.0 / 60.0);  // the scroll view reports the move; the list follows
    EXPECT_NE(kit.CellShowing(49), nullptr);
}

TEST_F(RecyclingScrollerTest, SlaveScrollbarMirrorsPositionAndSize) {
    ScrollListKit kit = Make();
    engine::GameObject* bar = uitest::MakeRect("Mirror", kit.canvas);
    auto* mirror = bar->AddComponent<engine::Scrollbar>();
    // The mirror is not connected to the scroll view, so the scroller alone has to pass it the
    // position, and without waiting for a frame.
    kit.scroller->scrollbarSlave = mirror;
    kit.scroller->Reload(Rows(10), 100.0f, 0.0f);
    kit.scroller->SetScrollValue(0.25f);
    EXPECT_FLOAT_EQ(mirror->value(), 0.25f);
    // The handle size is the visible share of the content, 300 of 1020.
    EXPECT_FLOAT_EQ(mirror->size(), 300.0f / 1020.0f);
}

TEST_F(RecyclingScrollerTest, ToggleMaskSwitchesTheViewportMask) {
    ScrollListKit kit = Make();
    auto* mask = kit.scrollRect->viewport->GetComponent<engine::Mask>();
    kit.scroller->ToggleMask(false);
    EXPECT_FALSE(mask->enabled());
    kit.scroller->ToggleMask(true);
    EXPECT_TRUE(mask->enabled());
}

}  // namespace
