// A steady frame of a UI screen allocates nothing: the frame loop's hooks, the layout pass (a
// scaled canvas, layout groups, a size fitter, texts, a nested canvas), the change hooks,
// scroll views firing their events (listeners and scene wiring), pointer hovering and dragging
// through the event system's raycasts and dispatch. Allocations are counted by the test
// binary's counting operator new.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "alloc/AllocationCounter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using core::Vector2;
using uitest::At;
using uitest::RectSpec;

using Allocations = testsupport::AllocationCounter;

// Counts what reaches it: size changes, pointer enters, and the scroll view's wired call (a
// name too long for a string's inline buffer, so copying it would allocate).
class Probe : public engine::UIBehaviour, public engine::IPointerEnterHandler {
public:
    int sizeChanges = 0;
    int enters = 0;
    int wiredCalls = 0;

    void OnRectTransformDimensionsChange() override { ++sizeChanges; }
    void OnPointerEnter(engine::PointerEventData&) override { ++enters; }
    void OnScrollPositionChangedByTheView(Vector2) { ++wiredCalls; }

    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable(&engine::UIBehaviour::Methods())
                .Add("OnScrollPositionChangedByTheView", &Probe::OnScrollPositionChangedByTheView);
        return table;
    }
};

// An 800 x 600 screen: a scaled canvas with a panel (canvas group, vertical layout, fitted to
// its rows: each row an image with a label, the first one's height animated), a toggle, a
// slider, a nested sorting canvas, and a scroll view over a laid-out list of 20 rows with a
// scrollbar, its value-changed event heard by code and wired to the probe.
class FrameAllocationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        uitest::MakeEventSystem();
        engine::GameObject* canvas = uitest::MakeCanvas();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {800.0f, 600.0f};

        engine::GameObject* panel = uitest::MakeImage("Panel", canvas, At(20, 20, 300, 500));
        panel->AddComponent<engine::CanvasGroup>();
        panel->AddComponent<engine::VerticalLayoutGroup>()->spacing = 4.0f;
        panel->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::FitMode::PreferredSize;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* row = uitest::MakeImage("Row" + std::to_string(i), panel);
            auto* element = row->AddComponent<engine::LayoutElement>();
            element->SetPreferredHeight(40.0f);
            if (i == 0) {
                growing_ = element;
                probe_ = row->AddComponent<Probe>();
            }
            auto* label = uitest::MakeRect("Label", row)->AddComponent<engine::Text>();
            label->SetText("A row label long enough to need the heap " + std::to_string(i));
        }
        uitest::MakeRect("Title", panel)
            ->AddComponent<engine::Text>()
            ->SetText("A title that wraps over more than one line of the panel, surely");
        uitest::MakeImage("Toggle", panel)->AddComponent<engine::Toggle>();
        uitest::MakeImage("Slider", panel)->AddComponent<engine::Slider>();
        engine::GameObject* badge = uitest::MakeImage("Badge", panel);
        auto* nested = badge->AddComponent<engine::Canvas>();
        nested->overrideSorting = true;
        nested->sortingOrder = 5;

        BuildScrollView(canvas);
        Frames(30);  // warm-up: every list reaches its working size
    }

    void BuildScrollView(engine::GameObject* canvas) {
        engine::GameObject* view = uitest::MakeImage("Scroll", canvas, At(400, 100, 300, 300));
        engine::GameObject* viewport =
            uitest::MakeRect("Viewport", view, {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
        viewport->AddComponent<engine::Mask>();
        engine::GameObject* content =
            uitest::MakeRect("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
        content->AddComponent<engine::VerticalLayoutGroup>();
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::FitMode::PreferredSize;
        for (int i = 0; i < 20; ++i) {
            engine::GameObject* row = uitest::MakeImage("Item" + std::to_string(i), content);
            row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(40.0f);
            uitest::MakeRect("Label", row)->AddComponent<engine::Text>()->SetText("Item");
        }
        engine::GameObject* bar =
            uitest::MakeImage("Scrollbar", view, {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {20, 0}});
        engine::GameObject* handle = uitest::MakeImage("Handle", bar);
        auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
        scrollbar->handleRect = uitest::RectOf(handle);
        scrollbar->direction = engine::SliderDirection::BottomToTop;

        scroll_ = view->AddComponent<engine::ScrollRect>();
        scroll_->content = uitest::RectOf(content);
        scroll_->viewport = uitest::RectOf(viewport);
        scroll_->horizontal = false;
        scroll_->movementType = engine::MovementType::Unrestricted;
        scroll_->verticalScrollbar = scrollbar;
        scroll_->onValueChanged.AddListener([this](Vector2) { ++scrolled_; });
        engine::PersistentCall wired;
        wired.target = engine::Ref<engine::Object>(probe_);
        wired.method = "OnScrollPositionChangedByTheView";
        scroll_->onValueChanged.persistent.calls.push_back(wired);
        content_ = uitest::RectOf(content);
    }

    // Runs the frames, each after `before` (the test's own input, outside the count), and
    // returns the allocations made inside the frames.
    int64_t CountFrames(int frames, const std::function<void(int)>& before) {
        int64_t total = 0;
        for (int i = 0; i < frames; ++i) {
            before(i);
            Allocations allocations;
            Step(1.0 / 60.0);
            total += allocations.count();
        }
        return total;
    }

    engine::LayoutElement* growing_ = nullptr;
    Probe* probe_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    engine::RectTransform* content_ = nullptr;
    int scrolled_ = 0;
};

TEST_F(FrameAllocationTest, IdleFramesAllocateNothing) {
    EXPECT_EQ(CountFrames(120, [](int) {}), 0);
}

// Each case first runs its motion unmeasured through one whole cycle, so that every list and
// cache on its path has grown to its working size.

TEST_F(FrameAllocationTest, ALayoutThatChangesEveryFrameAllocatesNothing) {
    auto grow = [this](int i) {
        growing_->SetPreferredHeight(40.0f + static_cast<float>(i % 2) * 10.0f);
    };
    CountFrames(10, grow);
    const int before = probe_->sizeChanges;
    EXPECT_EQ(CountFrames(120, grow), 0);
    EXPECT_EQ(probe_->sizeChanges - before, 120) << "the row's size changed each frame";
}

TEST_F(FrameAllocationTest, AScrollViewMovedByCodeAllocatesNothing) {
    auto move = [this](int i) {
        Vector2 p = content_->anchoredPosition();
        p.y = static_cast<float>(i % 40) * 10.0f;
        content_->SetAnchoredPosition(p);
    };
    CountFrames(40, move);
    scrolled_ = 0;
    probe_->wiredCalls = 0;
    EXPECT_EQ(CountFrames(120, move), 0);
    EXPECT_GE(scrolled_, 119);
    EXPECT_EQ(probe_->wiredCalls, scrolled_) << "the wired call fires with the listeners";
}

TEST_F(FrameAllocationTest, PointerHoveringAcrossRowsAllocatesNothing) {
    // Down over the panel's rows and back up: enters and exits every few frames.
    auto hover = [](int i) {
        const float y = 500.0f - static_cast<float>(i % 40) * 8.0f;
        engine::Input::QueuePointerMove(engine::kMouseLeftId, Vector2(100.0f, y));
    };
    CountFrames(80, hover);
    const int before = probe_->enters;
    EXPECT_EQ(CountFrames(120, hover), 0);
    EXPECT_EQ(probe_->enters - before, 3) << "the pointer came onto the first row each pass";
}

TEST_F(FrameAllocationTest, DraggingAScrollViewAllocatesNothing) {
    // Upwards from near the bottom of the view, staying inside it.
    Vector2 finger(550.0f, 110.0f);
    engine::Input::QueuePointerDown(0, finger);
    Frames(1);
    auto drag = [&finger](int) {
        finger.y += 1.5f;
        engine::Input::QueuePointerMove(0, finger);
    };
    CountFrames(30, drag);  // the drag starts past the threshold
    const float start = content_->anchoredPosition().y;
    const int wiredBefore = probe_->wiredCalls;
    EXPECT_EQ(CountFrames(120, drag), 0);
    EXPECT_NEAR(content_->anchoredPosition().y - start, 180.0f, 1.0f) << "the content followed";
    EXPECT_GE(probe_->wiredCalls - wiredBefore, 119);
}

}  // namespace
