// The recycling scroller over 10,000 rows: however the list moves, the cells stay few and
// every row that lies in the view is shown, at its place, by an active cell holding its table.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "ui/scroll/ScrollListKit.h"

namespace {

using scrolltest::ListSpec;
using scrolltest::ScrollListKit;
using scrolltest::TestRow;

constexpr int32_t kRows = 10000;
constexpr int kFrames = 600;

enum class Mode { List, PerRow, Grid, Loop, LoopPerRow };

struct SweepCase {
    std::string name;
    Mode mode;
    float speed;  // content units per frame
};

// Per-row sizes that vary along the list: 60, 85, 110, 135, 60, ...
float PerRowSize(int32_t row) {
    return 60.0f + 25.0f * static_cast<float>(row % 4);
}

// Computes the place of each line from the sizes alone, without asking the scroller, and compares
// the cells against it. Offsets grow downwards, and line numbers run on through the copies of a
// loop.
class RecyclingScrollerSweepTest : public testsupport::EngineFixture,
                                   public ::testing::WithParamInterface<SweepCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scrolltest::SetUpScene();
        const Mode mode = GetParam().mode;
        ListSpec spec;
        spec.grid = mode == Mode::Grid;
        kit_ = scrolltest::MakeScrollList(spec);
        // Spacing 0 makes list line i start at exactly 100 * i. The grid has -1, yet LineStart
        // counts on whole steps of 100 there as well, so the value makes no overlap between its
        // lines.
        kit_.scroller->spacing = mode == Mode::Grid ? -1.0f : 0.0f;
        kit_.scroller->loop = mode == Mode::Loop || mode == Mode::LoopPerRow;
        perRow_ = mode == Mode::PerRow || mode == Mode::LoopPerRow;
        if (perRow_) {
            std::vector<float> sizes;
            float sum = 0.0f;
            // starts_ holds the sum of the sizes before each row: 0, 60, 145, 255, 390. 2,500
            // groups of 390 make a list of 975,000, and whole numbers of this size are exact in a
            // float, also for three copies.
            for (int32_t i = 0; i < kRows; ++i) {
                sizes.push_back(PerRowSize(i));
                starts_.push_back(sum);
                sum += sizes.back();
            }
            listLength_ = sum;
            kit_.list->LoadData(scrolltest::Rows(kRows), sizes);
        } else if (spec.grid) {
            kit_.list->LoadDataGrid(scrolltest::Rows(kRows), 0);
        } else {
            kit_.list->LoadData(scrolltest::Rows(kRows));
        }
        columns_ = spec.grid ? kit_.scroller->GetNbItemInMainSide() : 1;
        Step(1.0 / 60.0);
    }

    int32_t Lines() const { return (kRows + columns_ - 1) / columns_; }
    float LineStart(int32_t line) const {
        if (perRow_) {
            return listLength_ * static_cast<float>(line / kRows) + starts_[line % kRows];
        }
        return 100.0f * static_cast<float>(line);
    }
    float LineSize(int32_t line) const { return perRow_ ? PerRowSize(line % kRows) : 100.0f; }

    // Cells that may exist: the lines a view can touch, plus the spares of the recycling.
    int32_t CellBound() const {
        // A 300 view over rows of 100 can touch 3 + 1 = 4 lines, cut at both ends, and 2 spare
        // lines make 6. Rows of 60 give 5 + 1 + 2 = 8. The bound does not depend on the 10,000
        // rows.
        const float smallest = perRow_ ? 60.0f : 100.0f;
        const int32_t visibleLines = static_cast<int32_t>(std::ceil(300.0f / smallest)) + 1;
        return (visibleLines + 2) * columns_;
    }

    void ExpectViewCovered(int frame) {
        const float offset = kit_.contentRect()->anchoredPosition().y;
        const int32_t copies = kit_.scroller->loop ? 3 : 1;
        const int32_t totalLines = Lines() * copies;
        ASSERT_LE(static_cast<int32_t>(kit_.Cells().size()), CellBound()) << "frame " << frame;
        // The first line at or before the offset, found by bisection over the line starts.
        int32_t lo = 0;
        int32_t hi = totalLines - 1;
        while (lo < hi) {
            // Rounding up is needed: with lo 4 and hi 5, rounding down would give mid 4, and lo =
            // mid would never end the loop.
            const int32_t mid = (lo + hi + 1) / 2;
            if (LineStart(mid) <= offset) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        for (int32_t line = lo; line < totalLines && LineStart(line) < offset + 300.0f; ++line) {
            if (LineStart(line) + LineSize(line) <= offset) {
                continue;
            }
            for (int32_t column = 0; column < columns_; ++column) {
                const int32_t row = (line % Lines()) * columns_ + column;
                if (row >= kRows) {
                    break;
                }
                TestRow* cell = kit_.CellShowing(row);
                ASSERT_NE(cell, nullptr) << "frame " << frame << ": row " << row << " not shown";
                const core::Vector2 at = cell->MainRectTransform()->anchoredPosition();
                // Content positions go down as negative y, hence the sign. In a loop this also
                // tells which copy the cell stands in.
                EXPECT_NEAR(-at.y, LineStart(line), 0.5f) << "frame " << frame << " row " << row;
                EXPECT_NEAR(at.x, 100.0f * static_cast<float>(column), 0.5f) << "row " << row;
                EXPECT_EQ(cell->DataIndex(), row);
            }
        }
    }

    ScrollListKit kit_;
    bool perRow_ = false;
    int32_t columns_ = 1;
    std::vector<float> starts_;
    float listLength_ = 0.0f;
};

TEST_P(RecyclingScrollerSweepTest, FewCellsShowEveryVisibleRowWhileScrolling) {
    ExpectViewCovered(0);
    const float hidden = kit_.contentRect()->sizeDelta().y - 300.0f;
    for (int frame = 1; frame <= kFrames; ++frame) {
        // The position is read again on each frame because a loop may have moved it back to the
        // middle copy. The cap at the end is enough without one at 0, since only a loop runs
        // backwards.
        core::Vector2 p = kit_.contentRect()->anchoredPosition();
        p.y += GetParam().speed;
        if (!kit_.scroller->loop) {
            p.y = std::fmin(p.y, hidden);
        }
        kit_.contentRect()->SetAnchoredPosition(p);
        Step(1.0 / 60.0);
        ExpectViewCovered(frame);
        // A fatal failure leaves only ExpectViewCovered, so the test has to stop itself or it
        // would run on through the remaining frames.
        if (HasFatalFailure()) {
            return;
        }
    }
    if (!kit_.scroller->loop) {
        // The whole list went by at the fast speeds: the view ends on the last rows.
        const float offset = kit_.contentRect()->anchoredPosition().y;
        EXPECT_GT(offset, 0.0f);
    } else {
        // A loop keeps the view inside the middle copy.
        EXPECT_GE(kit_.scroller->GetCurrentIndex(), static_cast<float>(Lines()));
        // With 10,000 rows the middle copy is index 10,000 up to but not including 20,000. 2,500 a
        // frame is 25 rows of 100, so 600 frames pass 15,000 rows and have to wrap.
        EXPECT_LT(kit_.scroller->GetCurrentIndex(), 2.0f * static_cast<float>(Lines()));
    }
}

// 1,700 units a frame takes a list of 10,000 rows of 100 past the view within 600 frames.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RecyclingScrollerSweepTest,
    ::testing::Values(SweepCase{"ListSlow", Mode::List, 37.5f},
                      SweepCase{"ListWhole", Mode::List, 1700.0f},
                      SweepCase{"PerRowSlow", Mode::PerRow, 41.0f},
                      SweepCase{"PerRowWhole", Mode::PerRow, 1500.0f},
                      SweepCase{"GridSlow", Mode::Grid, 33.0f},
                      SweepCase{"GridWhole", Mode::Grid, 450.0f},
                      SweepCase{"LoopPastTheEnd", Mode::Loop, 2500.0f},
                      SweepCase{"LoopBackwards", Mode::Loop, -2500.0f},
                      SweepCase{"LoopPerRowPastTheEnd", Mode::LoopPerRow, 2500.0f}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

}  // namespace
