/*
 * Drives a drag-and-snap scroller over a panel of four evenly spaced places with one item each at
 * the start. Drags call the scroller's handlers directly with hand-made pointer events, while the
 * snap after a release moves only as frames run, so a test can look at the roll between the two.
 * Two listeners count roll steps and snaps. Tests that measure part of a snap set the frame step
 * first.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/EventData.h"
#include "ui/curves/CarouselKit.h"

namespace {

class QGCurvePanelScrollerTest : public carouseltest::CarouselFixture {
protected:
    void SetUp() override {
        CarouselFixture::SetUp();
        Build({0.0f, 0.25f, 0.5f, 0.75f});
        AddScroller();
        scroller->onRoll.AddListener([this] { ++rolls; });
        scroller->onSnap.AddListener([this] { ++snaps; });
    }

    // A drag from x0 to x1 through the handlers, as the event system would send it.
    void DragBy(float x0, float x1, bool release = true) {
        engine::PointerEventData e;
        e.position = {x0, 300.0f};
        scroller->OnBeginDrag(e);
        EXPECT_TRUE(e.used());
        // One event object serves the whole gesture. It is reset between handlers so that the
        // check after OnEndDrag speaks for that handler and not for an earlier one.
        e.Reset();
        // The pointer also moves 10 up, yet the expected rolls come from x alone: 100 pixels x
        // 0.002 = 0.2.
        e.position = {x1, 310.0f};
        scroller->OnDrag(e);
        if (release) {
            e.Reset();
            scroller->OnEndDrag(e);
            EXPECT_TRUE(e.used());
        }
    }

    int rolls = 0;
    int snaps = 0;
};

TEST_F(QGCurvePanelScrollerTest, DragsRollByTwoThousandthsPerPixel) {
    const struct {
        bool inverse;
        float from, to, roll;
    } cases[] = {
        {false, 500.0f, 600.0f, 0.2f},
        {true, 500.0f, 600.0f, -0.2f},
        {false, 600.0f, 550.0f, -0.1f},
    };
    for (const auto& c : cases) {
        // Each case starts from 0 again, or the rolls would add up from case to case.
        panel->SetRollPosition(0.0f);
        scroller->inverseTranslation = c.inverse;
        DragBy(c.from, c.to, false);
        EXPECT_NEAR(panel->GetRollPosition(), c.roll, 1e-6f);
        EXPECT_EQ(scroller->lastMousePosition.x, c.to);
        EXPECT_TRUE(scroller->isDown);
        EXPECT_FALSE(scroller->IsSnaping());
    }
    // Three drag steps give three rolls. The direct SetRollPosition calls are not counted, and
    // without a release nothing snaps.
    EXPECT_EQ(rolls, 3);
    EXPECT_EQ(snaps, 0);
}

TEST_F(QGCurvePanelScrollerTest, NoSnappingWhileTheDragHolds) {
    DragBy(500.0f, 562.5f, false);
    const float roll = panel->GetRollPosition();
    Frames(10);
    EXPECT_EQ(panel->GetRollPosition(), roll);
}

TEST_F(QGCurvePanelScrollerTest, ReleaseHalfWaySnapsToTheNextPlaceAtPointEightPerSecond) {
    Frames(1);  // the scroller starts: its target is the first place
    EXPECT_EQ(scroller->snapTarget.get(), Place(0));
    DragBy(500.0f, 562.5f);  // roll 0.125: the first item is 0.125 from both its neighbours
    EXPECT_NEAR(ItemPercent(0), 0.125f, 1e-6f);
    // Places 0 and 1 are equally far from the item, and the tie goes to the one ahead.
    EXPECT_EQ(scroller->snapTarget.get(), Place(1));
    EXPECT_EQ(snaps, 1);
    EXPECT_TRUE(scroller->IsSnaping());

    runtime().SetStepSize(0.025);
    Frames(2);  // 0.05 s at 0.8 a second
    EXPECT_NEAR(panel->GetRollPosition(), 0.125f + 0.04f, 1e-5f);
    // The rest takes about 0.106 s at 0.8 a second, so the last step has to stop on the place
    // instead of running past it.
    Advance(0.5);  // far longer than the 0.085 left
    EXPECT_NEAR(panel->GetRollPosition(), 0.25f, 1e-6f);
    EXPECT_NEAR(ItemPercent(0), 0.25f, 1e-6f);
    // Item 3 went from 0.75 to 1, which is 0 again.
    EXPECT_NEAR(ItemPercent(3), 0.0f, 1e-6f);
    Frames(5);  // on target it stays put
    EXPECT_NEAR(panel->GetRollPosition(), 0.25f, 1e-6f);
}

TEST_F(QGCurvePanelScrollerTest, ReleaseNearerThePreviousPlaceSnapsBack) {
    Frames(1);
    DragBy(500.0f, 550.0f);  // roll 0.1
    // At 0.1 the item is 0.1 from place 0 and 0.15 from place 1.
    EXPECT_EQ(scroller->snapTarget.get(), Place(0));
    Advance(1.0);
    EXPECT_NEAR(panel->GetRollPosition(), 0.0f, 1e-6f);
}

TEST_F(QGCurvePanelScrollerTest, SnapsTowardsTheFirstPlaceFromTheFirstFrame) {
    panel->SetRollPosition(0.9f);  // the first item is 0.1 short of the first place
    runtime().SetStepSize(0.025);
    Frames(1);
    // One frame moves 0.8 x 0.025 = 0.02.
    EXPECT_NEAR(panel->GetRollPosition(), 0.92f, 1e-5f);  // forwards through 1, the short way
    Advance(0.5);
    EXPECT_NEAR(ItemPercent(0), 0.0f, 1e-6f);
}

TEST_F(QGCurvePanelScrollerTest, PausedGameTimeFreezesTheSnap) {
    panel->SetRollPosition(0.1f);
    // Frames still run, but scaled time stands still, so each of them adds no distance.
    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(panel->GetRollPosition(), 0.1f, 1e-6f);
}

TEST_F(QGCurvePanelScrollerTest, ItemAtAPlaceCountsFromTheSnapTarget) {
    scroller->snapTarget = Place(1);  // item 0 goes to place 1, item 1 to place 2...
    // The item index is the asked place less the target's index, wrapped: 1 - 1 = 0, and below 0 -
    // 1 = -1 gives item 3.
    EXPECT_EQ(scroller->GetItemAt(1), Item(0));
    EXPECT_EQ(scroller->GetItemAt(2), Item(1));
    EXPECT_EQ(scroller->GetItemAt(0), Item(3));
    EXPECT_EQ(scroller->GetItemAt(5), Item(0));  // place indices wrap
    EXPECT_EQ(scroller->GetItemAt(-1), Item(2));
    scroller->snapTarget = Item(2);  // not a place
    EXPECT_EQ(scroller->GetItemAt(1), nullptr);
    scroller->snapTarget = nullptr;
    EXPECT_EQ(scroller->GetItemAt(1), nullptr);
}

TEST_F(QGCurvePanelScrollerTest, ItemAtAPlaceWithFewerItemsIsNone) {
    panel->items.resize(2);
    scroller->snapTarget = Place(0);
    EXPECT_EQ(scroller->GetItemAt(1), Item(1));
    // Counted from place 0, place 3 would need item 3, and just two items are left.
    EXPECT_EQ(scroller->GetItemAt(3), nullptr);
}

}  // namespace
