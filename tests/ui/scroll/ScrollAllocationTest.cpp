// Steady scrolling of a long list allocates nothing: the scroll view's value-changed event,
// the list, the scroller's recycling and the cells it re-fills and switches on and off, once
// the cells and the bookkeeping have grown to their working size; nor does the rest of the
// frame around it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "alloc/AllocationCounter.h"
#include "support/EngineFixture.h"
#include "ui/scroll/ScrollListKit.h"

namespace {

using scrolltest::ScrollListKit;

struct Motion {
    std::string name;
    float speed;  // content units a frame
    bool loop;
};

class ScrollAllocationTest : public testsupport::EngineFixture,
                             public ::testing::WithParamInterface<Motion> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scrolltest::SetUpScene();
        kit_ = scrolltest::MakeScrollList();
        kit_.scroller->spacing = 0.0f;
        kit_.scroller->loop = GetParam().loop;
        // The scroll handling as the scene wires it, inside a counting window.
        kit_.scrollRect->onValueChanged.persistent.calls.clear();
        kit_.scrollRect->onValueChanged.AddListener([this](core::Vector2 position) {
            testsupport::AllocationCounter counter;
            kit_.list->OnScrolled(position);
            allocations_ += counter.count();
            ++events_;
        });
        kit_.list->LoadData(scrolltest::Rows(10000));
    }

    void Frames(int count) {
        const float hidden = kit_.contentRect()->sizeDelta().y - 300.0f;
        for (int i = 0; i < count; ++i) {
            core::Vector2 p = kit_.contentRect()->anchoredPosition();
            p.y += GetParam().speed;
            if (!kit_.scroller->loop && (p.y > hidden || p.y < 0.0f)) {
                p.y = std::fmod(p.y + hidden, hidden);  // wrap to keep moving
            }
            kit_.contentRect()->SetAnchoredPosition(p);
            testsupport::AllocationCounter frame;
            Step(1.0 / 60.0);
            frameAllocations_ += frame.count();
        }
    }

    ScrollListKit kit_;
    int64_t allocations_ = 0;
    int64_t frameAllocations_ = 0;  // in whole frames (the scroll handling included)
    int events_ = 0;
};

TEST_P(ScrollAllocationTest, SixHundredFramesAfterWarmUpAllocateNothing) {
    Frames(60);  // warm-up: the cells are made, the lists reach their size
    allocations_ = 0;
    events_ = 0;
    Frames(600);
    EXPECT_EQ(events_, 600);
    EXPECT_EQ(allocations_, 0) << "allocations in 600 frames of scrolling";
    EXPECT_LE(kit_.scroller->listItems().Count, 6);
}

// The whole frame around the list (hooks, layout pass, the scroll view's event, the event
// system) allocates nothing either once warm.
TEST_P(ScrollAllocationTest, WholeFramesAfterWarmUpAllocateNothing) {
    Frames(60);
    frameAllocations_ = 0;
    events_ = 0;
    Frames(600);
    EXPECT_EQ(events_, 600);
    EXPECT_EQ(frameAllocations_, 0) << "allocations in 600 whole frames";
}

INSTANTIATE_TEST_SUITE_P(
    Motions, ScrollAllocationTest,
    ::testing::Values(Motion{"Slow", 13.0f, false}, Motion{"RowAligned", 100.0f, false},
                      Motion{"HalfRows", 37.5f, false},
                      Motion{"WholeViewEachFrame", 1700.0f, false},
                      Motion{"Upwards", -41.7f, false}, Motion{"LoopPastTheEnd", 2500.0f, true}),
    [](const ::testing::TestParamInfo<Motion>& info) { return info.param.name; });

}  // namespace
