/*
 * Drives a scroll view with queued pointer and wheel events, one frame per event, and checks where
 * its content ends up. The fixture records each reported vertical position, so tests can count
 * events as well as read places. The content's anchored y runs from 0 at the top to 800 at the
 * end, while the normalized position runs the other way, from 1 to 0. Each test sets its own
 * movement type and inertia where they matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using core::Vector2;
using uitest::At;
using uitest::RectSpec;

// A 200 x 200 view at (100, 100) on an 800 x 600 screen over a 1000-high list anchored at its
// top: 800 of it hidden.
class ScrollRectTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        uitest::MakeEventSystem();
        engine::GameObject* canvas = uitest::MakeCanvas();
        engine::GameObject* view = uitest::MakeImage("Scroll", canvas, At(100, 100, 200, 200));
        engine::GameObject* viewport =
            uitest::MakeRect("Viewport", view, {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
        viewport->AddComponent<engine::Mask>();
        content_ =
            uitest::MakeRect("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
        scroll_ = view->AddComponent<engine::ScrollRect>();
        scroll_->content = uitest::RectOf(content_);
        scroll_->viewport = uitest::RectOf(viewport);
        scroll_->horizontal = false;
        scroll_->onValueChanged.AddListener([this](Vector2 p) { positions_.push_back(p.y); });
        // The first frame settles the view; whatever it reported is then dropped, so tests count
        // only their own changes.
        Step(0.02);
        positions_.clear();
    }

    float ContentY() const { return uitest::RectOf(content_)->anchoredPosition().y; }

    // Each event gets a frame of its own, so a drag is seen as separate moves over time.
    void Pointer(engine::InputEvent::Type type, Vector2 p) {
        engine::Input::Queue(engine::InputEvent{type, 0, p, {}, engine::KeyCode::None, {}});
        Step(0.02);
    }
    // Drags by dy pixels in equal steps, one a frame, and lets go unless told not to.
    void DragBy(float dy, int steps, bool release = true) {
        // The middle of the view, which covers 100 to 300 on both axes.
        Vector2 p(200, 200);
        Pointer(engine::InputEvent::Type::PointerDown, p);
        for (int i = 0; i < steps; ++i) {
            // The pointer may run far past the view or the screen; the drag goes on until the
            // release.
            p.y += dy / static_cast<float>(steps);
            Pointer(engine::InputEvent::Type::PointerMove, p);
        }
        if (release)
            Pointer(engine::InputEvent::Type::PointerUp, p);
    }

    engine::GameObject* content_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    std::vector<float> positions_;
};

TEST_F(ScrollRectTest, NormalisedPositionMovesTheContentAndReadsBack) {
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f, 1e-5f);  // at the top
    scroll_->SetVerticalNormalizedPosition(0.0f);
    // The y is (1 - n) x 800: 800 for n = 0, and 600 for n = 0.25 below.
    EXPECT_NEAR(ContentY(), 800.0f, 1e-3f);
    scroll_->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 600.0f, 1e-3f);
    uitest::RectOf(content_)->SetAnchoredPosition({0, 200});
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.75f, 1e-5f);
    const core::Rect bounds = scroll_->contentBounds();
    EXPECT_NEAR(bounds.height, 1000.0f, 1e-3f);
    EXPECT_NEAR(bounds.yMax(), 200.0f, 1e-3f);  // view space: the view's top edge is y = 0
    Step(0.02);
    // Three moves came before this frame, yet only the final position is reported.
    EXPECT_EQ(positions_.size(), 1u);  // one change seen by the next late update
    EXPECT_NEAR(positions_.back(), 0.75f, 1e-5f);
    Step(0.02);
    EXPECT_EQ(positions_.size(), 1u);  // nothing moves: no event
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheView) {
    scroll_->movementType = engine::MovementType::Clamped;
    // Without inertia the content stays where the drag left it, so the ends can be checked right
    // after the release.
    scroll_->inertia = false;
    DragBy(2000, 4);  // pushing the content up past its end
    EXPECT_NEAR(ContentY(), 800.0f, 1e-3f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.0f, 1e-5f);
    DragBy(-3000, 4);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    // The wheel too: wheel down moves the content up by the delta times the sensitivity.
    scroll_->scrollSensitivity = 300;
    engine::Input::QueueScroll({200, 200}, {0, -1});
    Step(0.02);
    EXPECT_NEAR(ContentY(), 300.0f, 1e-3f);
    // Ten times 300 would be 3000; the content stops at 800.
    engine::Input::QueueScroll({200, 200}, {0, -10});
    Step(0.02);
    EXPECT_NEAR(ContentY(), 800.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticContentOvershootsWithResistanceAndSpringsBack) {
    scroll_->movementType = engine::MovementType::Elastic;
    scroll_->inertia = false;
    // The pointer stays down, so the overshoot can be measured before the spring takes over.
    DragBy(-100, 4, false);  // pulling the top of the list down into the view
    const float pulled = ContentY();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f);  // resisted: less than the pointer moved
    // Let go where the drag ended, 200 - 100 = 100, so the release adds no movement.
    Pointer(engine::InputEvent::Type::PointerUp, {200, 100});
    float previous = ContentY();
    for (int i = 0; i < 10; ++i) {
        Step(0.02);
        // Content may rest but not slip back towards the overshoot; the small slack is for
        // rounding.
        EXPECT_GE(ContentY(), previous - 1e-4f);  // always on its way back
        previous = ContentY();
    }
    Advance(1.0);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
    EXPECT_NEAR(scroll_->velocity().y, 0.0f, 1e-6f);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAfterARelease) {
    scroll_->movementType = engine::MovementType::Clamped;
    DragBy(200, 4);
    const float released = ContentY();
    EXPECT_GT(scroll_->velocity().y, 0.0f);
    Step(0.02);
    EXPECT_GT(ContentY(), released);
    Advance(5.0);
    const float settled = ContentY();
    // Exactly zero, not merely small: the slowing must come to a full stop, or the next frame
    // would still move the content.
    EXPECT_EQ(scroll_->velocity().y, 0.0f);
    Step(0.02);
    EXPECT_EQ(ContentY(), settled);

    scroll_->inertia = false;
    // Back to the top, so that the second drag of 200 has room.
    scroll_->SetVerticalNormalizedPosition(1.0f);
    DragBy(200, 4);
    const float stopped = ContentY();
    Step(0.02);
    EXPECT_EQ(ContentY(), stopped);
}

TEST_F(ScrollRectTest, ScrollbarAndScrollRectMoveEachOther) {
    // The fixture keeps no pointer to the canvas, so it is reached as the root above the content.
    engine::GameObject* canvas = content_->transform()->root()->gameObject();
    engine::GameObject* bar = uitest::MakeImage("Bar", canvas, At(310, 100, 20, 200));
    engine::GameObject* handle =
        uitest::MakeImage("Handle", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
    scrollbar->handleRect = uitest::RectOf(handle);
    scrollbar->direction = engine::SliderDirection::BottomToTop;
    // The bar is assigned while the scroll view is off, so that switching it on happens with the
    // bar in place.
    scroll_->SetEnabled(false);
    scroll_->verticalScrollbar = scrollbar;
    scroll_->SetEnabled(true);
    Step(0.02);
    // The handle shows the visible share, 200 of 1000.
    EXPECT_NEAR(scrollbar->size(), 0.2f, 1e-5f);
    EXPECT_NEAR(scrollbar->value(), 1.0f, 1e-5f);
    scrollbar->SetValue(0.5f);
    // Setting the bar moves the content at once, (1 - 0.5) x 800 = 400. The opposite direction is
    // read after a frame.
    EXPECT_NEAR(ContentY(), 400.0f, 1e-3f);
    scroll_->SetVerticalNormalizedPosition(0.0f);
    Step(0.02);
    EXPECT_NEAR(scrollbar->value(), 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtItsPivotSide) {
    // The list is now 80 shorter than the view, so there is no hidden length to scroll through.
    uitest::RectOf(content_)->SetSizeDelta({0, 120});
    scroll_->movementType = engine::MovementType::Clamped;
    DragBy(150, 3);
    Advance(1.0);
    // The content's pivot is on its top edge, so it rests against the top of the view despite the
    // drag.
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0.0f);
}

}  // namespace
