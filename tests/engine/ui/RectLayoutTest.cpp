/*
 * Checks how anchors, pivots, offsets and the canvas scale turn into positions on screen, and how
 * screen points map back. The fixture puts a panel that fills the canvas on a screen at twice the
 * reference size, so expected pixels are canvas units times two. Tests hang a box on that panel,
 * run an update by a stepped frame or a forced canvas update where needed, and compare local,
 * anchored and screen values. The scale factor's arithmetic is tested apart, on a bare scaler that
 * takes the screen size and dpi as arguments.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using core::Rect;
using core::Vector2;
using engine::RectTransformUtility;
using uitest::RectSpec;

// Canvas units and screen pixels differ here on purpose: a mix-up of the two shows as a factor of
// two.
class RectLayoutTest : public testsupport::EngineFixture {
protected:
    // A 1600 x 1200 screen under a canvas scaled from an 800 x 600 reference: one canvas unit is
    // two pixels.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1600, 1200);
        canvas_ = uitest::MakeCanvas();
        auto* scaler = canvas_->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {800.0f, 600.0f};
        // Anchored to all four canvas edges with no size of its own added, so the panel measures
        // 800 x 600 units and its centre is its origin.
        panel_ = uitest::MakeRect("Panel", canvas_,
                                  RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // Applies the scale before a test adds its own objects.
        engine::Canvas::ForceUpdateCanvases();
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* panel_ = nullptr;
};

// A placement in canvas units paired with the screen rectangle it must produce. The name labels
// failures and also names the object.
struct PlacementCase {
    const char* name;
    RectSpec spec;
    // Measured from the bottom-left corner of the screen, with y up.
    Rect screen;  // pixels
};

TEST_F(RectLayoutTest, AnchorsAndPivotsPlaceRectsUnderAScaledCanvas) {
    // Taking the top bar: the anchors span the full 800 width, and the pivot on the top edge sits
    // at 600 - 5 = 595 units. At 60 high its bottom is at 535, so 1070 pixels, and its height is
    // 120 pixels. In the stretched case a size of (-20, -40) leaves 780 x 560 units, with margins
    // of 10 and 20 on either side.
    const PlacementCase cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
         {700, 550, 200, 100}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {20, 40, 200, 100}},
        {"top-right corner",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
         {1380, 1060, 200, 100}},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         {20, 40, 1560, 1120}},
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}}, {0, 1070, 1600, 120}},
        {"pivot at its bottom-right",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}},
         {600, 600, 200, 100}},
        {"inner quarter anchors",
         {{0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {5, 5}, {0, 0}},
         {410, 310, 800, 600}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes from earlier cases stay on the panel. They do not disturb this one, since the
        // panel has no layout group and each box is placed from the panel's rectangle alone.
        engine::GameObject* child = uitest::MakeRect(c.name, panel_, c.spec);
        engine::Canvas::ForceUpdateCanvases();
        const Rect r = RectTransformUtility::ScreenRect(*uitest::RectOf(child));
        EXPECT_NEAR(r.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(r.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(r.width, c.screen.width, 1e-3f);
        EXPECT_NEAR(r.height, c.screen.height, 1e-3f);
    }
}

TEST_F(RectLayoutTest, ScreenPointMapsToLocalPointAndContainment) {
    engine::GameObject* box = uitest::MakeRect(
        "Box", panel_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
    engine::RectTransform* rt = uitest::RectOf(box);
    Vector2 local;
    // ASSERT ends the test if the mapping fails, so local is not examined without a result. The
    // box covers pixels 700 to 900 by 550 to 650, which makes this point its bottom-left corner.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {700, 550}, local));
    // 100 pixels left of the centre is 50 units, and 50 pixels below it is 25.
    EXPECT_NEAR(local.x, -50.0f, 1e-3f);
    EXPECT_NEAR(local.y, -25.0f, 1e-3f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {800, 600}, local));
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(*rt, {700, 550}));  // on the corner
    // Just inside the corner opposite, at (900, 650).
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {899.9f, 649.9f}));
    // One pixel beyond the left edge; the next check lies one pixel above the top.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {699, 600}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {800, 651}));
}

TEST_F(RectLayoutTest, ScaledRotatedParentMapsPointsThroughItsTransform) {
    engine::GameObject* box = uitest::MakeRect(
        "Box", panel_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
    engine::RectTransform* rt = uitest::RectOf(box);
    // A quarter turn makes the box's x axis point up the screen, so a mapping that ignored
    // rotation would swap the axes in the checks below.
    rt->SetLocalEulerAngles({0, 0, 90});
    rt->SetLocalScale({2, 2, 1});
    Vector2 local;
    // Canvas centre is screen (800, 600); one local unit right is 2 canvas units up = 4 pixels.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {800, 640}, local));
    // 40 pixels up is 20 canvas units, which the scale of 2 halves to 10 along the box's own x.
    EXPECT_NEAR(local.x, 10.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    const Rect screen = RectTransformUtility::ScreenRect(*rt);
    EXPECT_NEAR(screen.width, 200.0f, 1e-3f);  // 50 high x 2 x 2 px, turned on its side
    // The width of 100, times 2 for the box and 2 for the canvas, now stands upright.
    EXPECT_NEAR(screen.height, 400.0f, 1e-3f);
}

// The local position counts from the panel's centre, the anchored one from its top-right corner at
// (400, 300). Each step changes one side and checks the other.
TEST_F(RectLayoutTest, LocalAndAnchoredPositionsStayInStep) {
    engine::GameObject* box =
        uitest::MakeRect("Box", panel_, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    engine::RectTransform* rt = uitest::RectOf(box);
    Step(0.02);
    EXPECT_NEAR(rt->localPosition().x, 390.0f, 1e-3f);  // right edge of an 800-wide panel, less 10
    EXPECT_NEAR(rt->localPosition().y, 290.0f, 1e-3f);

    // Code moving the local position moves the anchored position with it.
    rt->SetLocalPosition({300, 200, 0});
    Step(0.02);
    // 300 - 400 = -100 across and 200 - 300 = -100 up.
    EXPECT_NEAR(rt->anchoredPosition().x, -100.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -100.0f, 1e-3f);

    // A parent that shrinks carries its right-anchored child along.
    uitest::RectOf(panel_)->SetSizeDelta({-200, 0});
    Step(0.02);
    // The panel is now 600 wide, so its right edge is at 300 and the box, still 100 to the left of
    // it, at 200.
    EXPECT_NEAR(rt->localPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().x, -100.0f, 1e-3f);
}

// A move by code is taken up by the anchored position and then placed from the anchors again
// in the same pass, so the local position reads what the anchors give, to the bit (here not
// the value written: 0.1 less 400 and back is 0.1000061), and the next pass keeps it.
TEST_F(RectLayoutTest, AMoveByCodeSettlesOnTheAnchorsInThePassThatMeetsIt) {
    engine::GameObject* box =
        uitest::MakeRect("Box", panel_, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    engine::RectTransform* rt = uitest::RectOf(box);
    Step(0.02);
    rt->SetLocalPosition({0.1f, 200, 0});
    Step(0.02);
    const Rect parent = RectTransformUtility::GetRect(*uitest::RectOf(panel_));
    // Works out the expected position from the anchors by the helper, so the comparison below can
    // be exact.
    const Vector2 anchored = RectTransformUtility::AnchoredToLocal(*rt, parent);
    // Guards the test itself: if rounding gave back 0.1, the checks below could not tell a
    // position taken from the anchors from the one written.
    ASSERT_NE(anchored.x, 0.1f);
    // Exact equality is intended. A tolerance would hide the tiny difference this test is about.
    EXPECT_EQ(rt->localPosition().x, anchored.x);
    EXPECT_EQ(rt->localPosition().y, anchored.y);
    // A pass with no new move must leave the settled values alone.
    Step(0.02);
    EXPECT_EQ(rt->localPosition().x, anchored.x);
    EXPECT_EQ(rt->anchoredPosition().x, 0.1f - 400.0f);
}

TEST_F(RectLayoutTest, SizeHelpersKeepTheAnchors) {
    engine::GameObject* box =
        uitest::MakeRect("Box", panel_, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::RectTransform* rt = uitest::RectOf(box);
    // The anchors span half the panel, 400 units, so a width of 300 is stored as a size delta of
    // 300 - 400 = -100. The size reads back at once, with no update in between.
    RectTransformUtility::SetSizeWithCurrentAnchors(*rt, engine::RectAxis::Horizontal, 300.0f);
    EXPECT_NEAR(RectTransformUtility::GetSize(*rt).x, 300.0f, 1e-3f);
    EXPECT_NEAR(rt->sizeDelta().x, -100.0f, 1e-3f);  // half of 800 is 400
    RectTransformUtility::SetInsetAndSizeFromParentEdge(*rt, engine::RectEdge::Top, 20.0f, 40.0f);
    engine::Canvas::ForceUpdateCanvases();
    const Rect screen = RectTransformUtility::ScreenRect(*rt);
    // An inset of 20 units is 40 pixels below the top of the 1200-pixel screen.
    EXPECT_NEAR(screen.yMax(), 1200.0f - 40.0f, 1e-3f);
    // 40 units high, at two pixels each.
    EXPECT_NEAR(screen.height, 80.0f, 1e-3f);
}

// Inputs for one scale computation and the factor expected. For matchWidthOrHeight, 0 follows the
// width, 1 the height, and values between blend the two.
struct ScalerCase {
    const char* name;
    engine::ScaleMode mode;
    engine::ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 screen;
    float dpi;
    float expected;
};

// Needs no fixture: the scaler stands on no object.
TEST(CanvasScalerTest, ScaleFactorFollowsModeAndScreen) {
    using engine::ScaleMode;
    using engine::ScreenMatchMode;
    // A 1600 x 600 screen against the 800 x 600 reference gives ratios of 2 for the width and 1
    // for the height, which keeps the match modes apart. Halfway, the blend is of logarithms: 2 to
    // the power 0.5 is 1.41421356, where a plain average would give 1.5.
    const ScalerCase cases[] = {
        {"constant pixel size",
         ScaleMode::ConstantPixelSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {1600, 600},
         96,
         1.5f},
        {"match width, same aspect",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {1600, 1200},
         96,
         2.0f},
        {"match width, wide screen",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {1600, 600},
         96,
         2.0f},
        {"match height, wide screen",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         1,
         {1600, 600},
         96,
         1.0f},
        {"halfway blends in log space",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         {1600, 600},
         96,
         1.41421356f},
        {"expand takes the smaller ratio",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::Expand,
         0,
         {1600, 600},
         96,
         1.0f},
        {"shrink takes the larger ratio",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::Shrink,
         0,
         {1600, 600},
         96,
         2.0f},
        {"physical size at 192 dpi",
         ScaleMode::ConstantPhysicalSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {800, 600},
         192,
         2.0f},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        // Set for every mode, but only constant pixel size expects it. No other case expects 1.5,
        // so a mode that wrongly used this value would fail.
        scaler.scaleFactor = 1.5f;
        scaler.referenceResolution = {800, 600};
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen, c.dpi), c.expected, 1e-5f);
    }
}

// Starts from the fixture's factor of 2 and drops the screen to the reference size, where both
// ratios are 1.
TEST_F(RectLayoutTest, CanvasFollowsAScreenResize) {
    engine::Screen::SetResolution(800, 600);
    // The new resolution reaches the canvas during this frame.
    Step(0.02);
    engine::Canvas* canvas = canvas_->GetComponent<engine::Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-6f);
    const Rect r = RectTransformUtility::ScreenRect(*uitest::RectOf(panel_));
    // The panel is stretched over the canvas, so its screen rectangle shows that the canvas took
    // the new size too.
    EXPECT_NEAR(r.width, 800.0f, 1e-3f);
    EXPECT_NEAR(r.height, 600.0f, 1e-3f);
}

}  // namespace
