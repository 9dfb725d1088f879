/*
 * Runs a scroll list on a small scene and checks which row tables its cells show and where they
 * lie. Each test builds a kit of canvas, scroller, list and row template, sets the options it
 * needs, loads rows and may then move the view by a jump, a drag or a direct position. Options are
 * set before loading, so that the load takes them in. A second fixture adds outlines to the cells
 * and a registry on the content, which turns the outlines off while the view moves fast and on
 * again when it slows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/bus/Messenger.h"
#include "engine/ui/InputField.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/scroll/Outline.h"
#include "ui/scroll/QGScrollListContent.h"
#include "ui/scroll/ScrollListKit.h"

namespace {

using scrolltest::ListSpec;
using scrolltest::Rows;
using scrolltest::ScrollListKit;
using scrolltest::TestRow;

class QGScrollListTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scrolltest::SetUpScene();
    }

    // Builds the untyped form of a list, which may also hold values that are not tables; the
    // tables themselves stay shared with the caller's vector.
    static core::ListPtr ListOf(const std::vector<core::TablePtr>& rows) {
        auto list = core::List::Make();
        for (const auto& row : rows) {
            list->Add(core::Value(row));
        }
        return list;
    }
};

TEST_F(QGScrollListTest, LoadsAnUntypedListWithTheTemplatesRowSize) {
    ScrollListKit kit = scrolltest::MakeScrollList();
    auto list = ListOf(Rows(3));
    list->Insert(1, core::Value(42));  // not a table: an empty row
    kit.list->LoadData(list);

    EXPECT_FLOAT_EQ(kit.scroller->constantSize(), 100.0f);  // the template's height
    ASSERT_EQ(kit.scroller->data().size(), 4u);
    EXPECT_EQ(kit.scroller->data()[1], nullptr);
    EXPECT_EQ(kit.scroller->data()[2], list->At(2).AsTable());  // the caller's tables, shared
    // The loop alone would pass if no cell stood at index 1, so the empty row is also counted.
    int32_t emptyRows = 0;
    for (TestRow* cell : kit.ActiveCells()) {
        if (cell->DataIndex() == 1) {
            EXPECT_EQ(cell->GetData(), nullptr);
            ++emptyRows;
        }
    }
    EXPECT_EQ(emptyRows, 1);
    EXPECT_NE(kit.CellShowing(2), nullptr);  // table {"id": 2} now at data index 3
    EXPECT_EQ(kit.CellShowing(2)->DataIndex(), 3);
}

TEST_F(QGScrollListTest, HorizontalListTakesTheTemplatesWidth) {
    ListSpec spec;
    spec.vertical = false;
    // 140 differs from the template height of 100 that the default kit has, so the result shows
    // which size was read.
    spec.rowSize = 140.0f;
    ScrollListKit kit = scrolltest::MakeScrollList(spec);
    kit.list->LoadData(core::Value(ListOf(Rows(10))));
    EXPECT_FLOAT_EQ(kit.scroller->constantSize(), 140.0f);
    EXPECT_NE(kit.CellShowing(2), nullptr);
}

TEST_F(QGScrollListTest, EmptyListFillsNoCellAndTakesTheViewSize) {
    ScrollListKit kit = scrolltest::MakeScrollList();
    kit.list->LoadData(core::List::Make());
    EXPECT_TRUE(kit.ActiveCells().empty());
    EXPECT_FLOAT_EQ(kit.contentRect()->sizeDelta().y, 300.0f);

    kit.list->LoadData(core::Value("not a list"));
    EXPECT_TRUE(kit.scroller->data().empty());
}

TEST_F(QGScrollListTest, TappingARowBroadcastsItsTable) {
    ScrollListKit kit = scrolltest::MakeScrollList();
    std::vector<core::TablePtr> rows = Rows(20);
    kit.list->LoadData(rows);
    std::vector<core::TablePtr> taps;
    Messenger::AddListener(QGScrollList::ON_ITEM_CLICK,
                           [&taps](core::TablePtr row) { taps.push_back(row); });
    engine::testing::UIDriver driver;
    driver.Frame();

    driver.Press("Canvas/Scroll/Viewport/Content/" + kit.CellShowing(2)->name());
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], rows[2]);

    // Row 15 goes to the top of the view, which puts row 16 one row below it and well inside the
    // view for the tap.
    kit.scroller->JumpToIndex(15.0f);
    driver.Frame();
    driver.Press("Canvas/Scroll/Viewport/Content/" + kit.CellShowing(16)->name());
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[1], rows[16]);  // a re-used cell reports the row it shows now
}

TEST_F(QGScrollListTest, DraggingTheViewBringsTheNextRowsIn) {
    ScrollListKit kit = scrolltest::MakeScrollList();
    kit.list->LoadData(Rows(100));
    engine::testing::UIDriver driver;
    driver.Frame();
    driver.Drag("Canvas/Scroll", {0.0f, 450.0f}, 10);
    driver.Frame(30);  // inertia settles

    const float offset = kit.contentRect()->anchoredPosition().y;
    ASSERT_GT(offset, 300.0f);
    // An offset of 450 gives 450 / 99 = 4.5 and top row 4. Rows 4 to 6 start at 396, 495 and 594,
    // all before the view's lower edge at 750; a 300 view reaches at least two rows past the top
    // one.
    const int32_t top = static_cast<int32_t>(offset / 99.0f);  // rows overlap by 1 (spacing -1)
    for (int32_t row = top; row <= top + 2; ++row) {
        ASSERT_NE(kit.CellShowing(row), nullptr) << row;
    }
    EXPECT_EQ(kit.CellShowing(0), nullptr);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), offset / 99.0f, 0.05f);
}

TEST_F(QGScrollListTest, ScrollbarOptionFollowsLoopAndShowScrollBar) {
    struct Case {
        bool loop;
        bool showScrollBar;
        bool shown;
    };
    // All four combinations: a loop hides the bar whatever showScrollBar says. 30 rows of about 99
    // are far longer than the 300 view, so ShowIfRelevant has a reason to show it.
    for (const Case& c : {Case{false, false, false}, Case{false, true, true},
                          Case{true, true, false}, Case{true, false, false}}) {
        ScrollListKit kit = scrolltest::MakeScrollList();
        engine::GameObject* bar = uitest::MakeRect("Bar", kit.canvas);
        kit.scroller->scrollbar = bar->AddComponent<engine::Scrollbar>();
        kit.scroller->loop = c.loop;
        kit.scroller->showScrollBar = c.showScrollBar;
        kit.list->LoadData(Rows(30));
        EXPECT_EQ(bar->activeSelf(), c.shown) << c.loop << c.showScrollBar;
        EXPECT_EQ(kit.scroller->scrollbarDisplayMode,
                  c.loop            ? RecyclingScroller::ScrollbarDisplayMode::Never
                  : c.showScrollBar ? RecyclingScroller::ScrollbarDisplayMode::ShowIfRelevant
                                    : RecyclingScroller::ScrollbarDisplayMode::Never);
    }
}

TEST_F(QGScrollListTest, LoopListStartsInTheMiddleCopy) {
    ScrollListKit kit = scrolltest::MakeScrollList();
    kit.scroller->loop = true;
    kit.scroller->spacing = 0.0f;
    kit.list->LoadData(Rows(10));
    // The loop lays the 10 rows out several times and starts at index 10, row 0 of the second
    // copy, so there are rows to scroll to on both sides.
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 10.0f, 0.01f);
    EXPECT_NE(kit.CellShowing(0), nullptr);
}

TEST_F(QGScrollListTest, PerRowForm) {
    ScrollListKit kit = scrolltest::MakeScrollList();
    kit.list->LoadData(ListOf(Rows(3)), {40.0f, 80.0f, 120.0f});
    // -1 marks that there is no common size and each row has its own. Row 2 then starts at 40 + 80
    // = 120, with no overlap deducted.
    EXPECT_FLOAT_EQ(kit.scroller->constantSize(), -1.0f);
    EXPECT_FLOAT_EQ(kit.CellShowing(2)->MainRectTransform()->anchoredPosition().y, -120.0f);
    EXPECT_FLOAT_EQ(kit.CellShowing(2)->MainRectTransform()->sizeDelta().y, 120.0f);
}

TEST_F(QGScrollListTest, GridReloadWithMinusOneKeepsThePosition) {
    ListSpec spec;
    spec.grid = true;
    ScrollListKit kit = scrolltest::MakeScrollList(spec);
    kit.list->LoadDataGrid(ListOf(Rows(100)), 0);  // 4 per line, 25 lines
    ASSERT_EQ(kit.scroller->GetNbItemInMainSide(), 4);
    kit.contentRect()->SetAnchoredPosition({0.0f, 750.0f});
    Step(1.0 / 60.0);
    ASSERT_NEAR(kit.scroller->GetCurrentIndex(), 7.5f, 0.01f);

    kit.list->LoadDataGrid(Rows(100), -1);
    EXPECT_NEAR(kit.scroller->GetCurrentIndex(), 7.5f, 0.01f);
    EXPECT_NEAR(kit.contentRect()->anchoredPosition().y, 750.0f, 0.5f);
    EXPECT_NE(kit.CellShowing(31), nullptr);  // line 7, last column

    // A start before the present position keeps the present one; a later start jumps.
    kit.list->LoadDataGrid(Rows(100), 2);
    EXPECT_NEAR(kit.contentRect()->anchoredPosition().y, 750.0f, 0.5f);
    kit.list->LoadDataGrid(Rows(100), 10);
    EXPECT_NEAR(kit.contentRect()->anchoredPosition().y, 1000.0f, 0.5f);
}

TEST_F(QGScrollListTest, JumpsToTheTypedRow) {
    ScrollListKit kit = scrolltest::MakeScrollList();
    kit.scroller->spacing = 0.0f;
    kit.list->LoadData(Rows(100));
    engine::GameObject* field = uitest::MakeRect("Jump", kit.canvas);
    auto* input = field->AddComponent<engine::InputField>();

    // None of these is a number from end to end: 12abc must not count as 12, and NaN, which a
    // float parser may accept, must not reach the offset. Index 0 is also where the list starts,
    // so these texts come before 42.
    for (const char* text : {"", "abc", "12abc", "NaN"}) {
        input->SetText(text);
        kit.list->JumpToIndex(input);
        EXPECT_NEAR(kit.list->GetCurrentIndex(), 0.0f, 0.01f) << text;
    }
    input->SetText("42");
    kit.list->JumpToIndex(input);
    EXPECT_NEAR(kit.list->GetCurrentIndex(), 42.0f, 0.01f);
    EXPECT_NE(kit.CellShowing(42), nullptr);
}

TEST_F(QGScrollListTest, ScrollEventsTakeTheAxisOfTheList) {
    for (bool vertical : {true, false}) {
        ListSpec spec;
        spec.vertical = vertical;
        ScrollListKit kit = scrolltest::MakeScrollList(spec);
        engine::GameObject* bar = uitest::MakeRect("Mirror", kit.canvas);
        auto* mirror = bar->AddComponent<engine::Scrollbar>();
        kit.scroller->scrollbarSlave = mirror;
        kit.list->LoadData(Rows(30));
        // x and y differ, so a value taken from the wrong axis shows up.
        kit.list->OnScrolled({0.3f, 0.8f});
        EXPECT_FLOAT_EQ(mirror->value(), vertical ? 0.8f : 0.3f);
        kit.list->OnScrolled({1.5f, -2.0f});  // clamped
        EXPECT_FLOAT_EQ(mirror->value(), vertical ? 0.0f : 1.0f);
    }
}

// Cells with an outline on a child, under a content that carries the outline registry.
class QGScrollListOutlineTest : public QGScrollListTest {
protected:
    void SetUp() override {
        QGScrollListTest::SetUp();
        kit_ = scrolltest::MakeScrollList();
        // Cells are made from the template, so the outline has to be on it before the load creates
        // them.
        engine::GameObject* label = uitest::MakeRect("Label", kit_.rowTemplate);
        label->AddComponent<Outline>();
        root_ = kit_.content->AddComponent<QGScrollListContent>();
        kit_.list->outlineOptimization = true;
        kit_.list->LoadData(Rows(50));
        Step(1.0 / 60.0);  // the list finds the registry; the cells get their child records
    }

    std::vector<Outline*> ActiveOutlines() const {
        std::vector<Outline*> outlines;
        for (TestRow* cell : kit_.ActiveCells()) {
            outlines.push_back(cell->GetComponentInChildren<Outline>(true));
        }
        return outlines;
    }
    // The speed is set again for each frame, because inertia slows the scroll rect down between
    // steps.
    void FrameAtSpeed(float speed) {
        kit_.scrollRect->SetVelocity({0.0f, speed});
        Step(1.0 / 60.0);
    }

    ScrollListKit kit_;
    QGScrollListContent* root_ = nullptr;
};

TEST_F(QGScrollListOutlineTest, EveryShownCellIsRegistered) {
    EXPECT_EQ(kit_.list->content, root_);
    EXPECT_EQ(root_->children.size(), kit_.ActiveCells().size());
    for (TestRow* cell : kit_.ActiveCells()) {
        auto* child = cell->GetComponent<QGScrollListContent>();
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->isChild);
        EXPECT_EQ(child->parentContent, root_);
        ASSERT_NE(child->childRegistration, nullptr);
        EXPECT_EQ(child->childRegistration->outlines.size(), 1u);
    }
}

TEST_F(QGScrollListOutlineTest, FastScrollingSwitchesOutlinesOff) {
    FrameAtSpeed(400.0f);
    EXPECT_FALSE(root_->outlineEnabled);
    for (Outline* outline : ActiveOutlines()) {
        EXPECT_FALSE(outline->enabled());
    }
    kit_.scrollRect->StopMovement();
    Step(1.0 / 60.0);
    EXPECT_TRUE(root_->outlineEnabled);
    for (Outline* outline : ActiveOutlines()) {
        EXPECT_TRUE(outline->enabled());
    }
}

TEST_F(QGScrollListOutlineTest, AtTheThresholdOutlinesAreOff) {
    // The limit itself counts as fast: 10 turns the outlines off, 9.5 turns them on.
    FrameAtSpeed(10.0f);
    EXPECT_FALSE(root_->outlineEnabled);
    FrameAtSpeed(9.5f);
    EXPECT_TRUE(root_->outlineEnabled);
}

TEST_F(QGScrollListOutlineTest, RecordsAlreadyInTheStateAreNotTouched) {
    FrameAtSpeed(400.0f);
    Outline* first = ActiveOutlines().front();
    first->SetEnabled(true);  // changed behind the registry's back
    // The registry is already off, so this second fast frame changes no record and the outline
    // switched on by hand stays on. Writing every outline on each frame would turn it off.
    FrameAtSpeed(400.0f);
    EXPECT_TRUE(first->enabled());
}

TEST_F(QGScrollListOutlineTest, AHiddenCellLeavesAndReturnsWithTheCurrentState) {
    FrameAtSpeed(400.0f);
    TestRow* cell = kit_.ActiveCells().front();
    auto* child = cell->GetComponent<QGScrollListContent>();
    // Deactivating drops the cell's registration, and with it the entry in the root's list;
    // activating makes a new one that takes over the off state at once, with no frame in between.
    cell->gameObject()->SetActive(false);
    EXPECT_EQ(child->childRegistration, nullptr);
    EXPECT_EQ(root_->children.size(), kit_.ActiveCells().size());
    cell->gameObject()->SetActive(true);
    ASSERT_NE(child->childRegistration, nullptr);
    EXPECT_FALSE(cell->GetComponentInChildren<Outline>(true)->enabled());
}

}  // namespace
