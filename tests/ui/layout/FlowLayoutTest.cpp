/*
 * Checks how a flow layout breaks fixed-size children into lines, aligns them and reports its
 * preferred size. A test makes the group through Make, adds children whose layout elements give
 * their sizes, then forces a canvas update, which runs the layout. Settings and children have to
 * be in place before that update. Results are read from the component's optional line data, from
 * the children's boxes measured from the group's top-left corner with y down, and from
 * LayoutUtility.
 */
#include "ui/layout/FlowLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"
#include "ui/layout/LayoutTestKit.h"

namespace {

using layouttest::Box;
using layouttest::BoxIn;
using layouttest::ExpectBox;
using layouttest::SizedChild;
using Align = FlowLayout::CellAlignement;

class FlowLayoutTest : public testsupport::EngineFixture {
protected:
    // The screen size is fixed before the canvas is made, so the canvas is created with an 800 x
    // 600 screen already in place.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        canvas_ = uitest::MakeCanvas();
    }

    // Stores the new group in group_, where the tests hang their children, so a second call in one
    // test would lose the first group. The horizontal gap of 10 set here is part of the expected
    // line widths and x positions below.
    FlowLayout* Make(float w, float h) {
        group_ = layouttest::GroupRect(canvas_, w, h);
        FlowLayout* flow = group_->AddComponent<FlowLayout>();
        flow->spacingX = 10;
        return flow;
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* group_ = nullptr;
};

TEST_F(FlowLayoutTest, WrapsChildrenIntoLinesThatFit) {
    FlowLayout* flow = Make(100, 100);
    engine::GameObject* a = SizedChild(group_, "A", 40, 20);
    engine::GameObject* b = SizedChild(group_, "B", 40, 30);
    engine::GameObject* c = SizedChild(group_, "C", 40, 10);
    engine::Canvas::ForceUpdateCanvases();
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(flow->lineWidth.has_value());
    // A and B take 40 + 10 + 40 = 90 of the 100 available. C would bring that to 140, so it opens
    // a second line of 40.
    EXPECT_EQ(*flow->lineWidth, (std::vector<float>{90, 40}));
    // Centred in their 30-high line by default; the second line follows without a gap.
    ExpectBox(BoxIn(group_, a), Box{0, 5, 40, 20}, "A");
    ExpectBox(BoxIn(group_, b), Box{50, 0, 40, 30}, "B");
    ExpectBox(BoxIn(group_, c), Box{0, 30, 40, 10}, "C");
    // The line lists live only through one layout pass.
    EXPECT_FALSE(flow->lines.has_value());
    EXPECT_FALSE(flow->lineHeights.has_value());
    // The line heights add up to 30 + 10. The width below is the group's own 100, not the 90 of
    // its longest line.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(*uitest::RectOf(group_)), 40);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*uitest::RectOf(group_)), 100);
}

struct AlignCase {
    const char* name;
    Align cell;
    engine::TextAnchor group;
    Box a;  // 40 x 20 next to a 40 x 30 child, then a 40 x 10 child on line 2
    Box c;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AlignCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class FlowLayoutAlignTest : public FlowLayoutTest,
                            public ::testing::WithParamInterface<AlignCase> {};

TEST_P(FlowLayoutAlignTest, AlignsLinesInTheGroupAndChildrenInTheirLine) {
    const AlignCase& k = GetParam();
    FlowLayout* flow = Make(100, 100);
    flow->cellAlignement = k.cell;
    flow->childAlignment = k.group;
    engine::GameObject* a = SizedChild(group_, "A", 40, 20);
    SizedChild(group_, "B", 40, 30);
    engine::GameObject* c = SizedChild(group_, "C", 40, 10);
    engine::Canvas::ForceUpdateCanvases();
    ExpectBox(BoxIn(group_, a), k.a, "A");
    ExpectBox(BoxIn(group_, c), k.c, "C");
}

// Lines are 90 and 40 wide; the lines together are 40 high.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowLayoutAlignTest,
    ::testing::Values(AlignCase{"UpperInUpperLeft", Align::Upper, engine::TextAnchor::UpperLeft,
                                Box{0, 0, 40, 20}, Box{0, 30, 40, 10}},
                      AlignCase{"LowerInUpperLeft", Align::Lower, engine::TextAnchor::UpperLeft,
                                Box{0, 10, 40, 20}, Box{0, 30, 40, 10}},
                      AlignCase{"CenterInMiddleCenter", Align::Center,
                                engine::TextAnchor::MiddleCenter, Box{5, 35, 40, 20},
                                Box{30, 60, 40, 10}},
                      AlignCase{"UpperInLowerRight", Align::Upper, engine::TextAnchor::LowerRight,
                                Box{10, 60, 40, 20}, Box{60, 90, 40, 10}}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST_F(FlowLayoutTest, AChildWiderThanTheGroupFollowsAnEmptyLine) {
    FlowLayout* flow = Make(100, 100);
    flow->cellAlignement = Align::Upper;
    engine::GameObject* wide = SizedChild(group_, "Wide", 120, 20);
    engine::GameObject* next = SizedChild(group_, "Next", 30, 15);
    engine::Canvas::ForceUpdateCanvases();
    // Wide does not fit in 100 even on a fresh line, so the line open at that moment is closed
    // with width 0 and Wide overflows a line of its own. Next then needs a third line.
    EXPECT_EQ(*flow->lineWidth, (std::vector<float>{0, 120, 30}));
    // The empty line has no height, so Wide still starts at y 0.
    ExpectBox(BoxIn(group_, wide), Box{0, 0, 120, 20}, "Wide");
    ExpectBox(BoxIn(group_, next), Box{0, 20, 30, 15}, "Next");
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(*uitest::RectOf(group_)), 35);
}

TEST_F(FlowLayoutTest, PaddingNarrowsTheLinesButIsNotAddedToTheHeight) {
    FlowLayout* flow = Make(100, 100);
    flow->padding.left = 10;
    flow->padding.top = 5;
    engine::GameObject* a = SizedChild(group_, "A", 40, 20);
    engine::GameObject* b = SizedChild(group_, "B", 40, 20);
    engine::Canvas::ForceUpdateCanvases();
    // 90 of room: 40 + 40 + 10 fits exactly on one line.
    EXPECT_EQ(*flow->lineWidth, (std::vector<float>{90}));
    ExpectBox(BoxIn(group_, a), Box{10, 5, 40, 20}, "A");
    // Left padding 10, A's 40 and the gap of 10 put B at x 60.
    ExpectBox(BoxIn(group_, b), Box{60, 5, 40, 20}, "B");
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(*uitest::RectOf(group_)), 20);
}

TEST_F(FlowLayoutTest, WithoutChildrenKeepsNoLinesAndReportsNoHeight) {
    FlowLayout* flow = Make(100, 100);
    engine::GameObject* only = SizedChild(group_, "Only", 40, 20);
    // This first pass gives the layout a line and a height, so the checks after the second pass
    // show that they are cleared and not merely unset.
    engine::Canvas::ForceUpdateCanvases();
    only->SetActive(false);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(flow->lines.has_value());
    // Unlike after a pass with children, the line widths are gone too.
    EXPECT_FALSE(flow->lineWidth.has_value());
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(*uitest::RectOf(group_)), 0);
}

}  // namespace
