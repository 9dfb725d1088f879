/*
 * Drags an element with a simulated pointer over two containers and checks which callbacks come,
 * in what order, and where the element ends up. On a drag it moves to the top layer, tells the
 * container beneath it about enter, over and exit, and on release either settles or goes back to
 * its old parent and position. The recorders of element and containers write to one shared log,
 * which gives a single order for both sides. The tests run a frame once the scene is arranged,
 * before they press or hit-test.
 */
#include "ui/dragdrop/DragAndDropElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/dragdrop/DragAndDropContainer.h"
#include "ui/dragdrop/DragDropTestKit.h"

namespace {

using core::Vector2;
using core::Vector3;
using dndtest::Log;
using dndtest::Recorder;

// The middles of the rectangles built in SetUp: 50 + 200 / 2 = 150 for A and 550 + 200 / 2 = 650
// for B.
constexpr Vector2 kCenterA{150, 150};
constexpr Vector2 kCenterB{650, 150};
constexpr Vector2 kNowhere{400, 300};  // over the canvas, no container

// Two containers at the bottom, a list holding the element at the top, and a top layer for
// dragging, on an 800 x 600 screen.
class DragAndDropElementTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        uitest::MakeEventSystem();
        canvas = uitest::MakeCanvas();
        a = uitest::MakeImage("ContainerA", canvas, uitest::At(50, 50, 200, 200))
                ->AddComponent<DragAndDropContainer>();
        b = uitest::MakeImage("ContainerB", canvas, uitest::At(550, 50, 200, 200))
                ->AddComponent<DragAndDropContainer>();
        list = uitest::MakeRect("List", canvas, uitest::At(300, 400, 200, 150));
        // Anchored to the middle of the list at (400, 475) and offset by (10, 20), so its centre
        // starts at (410, 495), over neither container. The half sizes 50 and 25 matter in later
        // tests.
        e = uitest::MakeImage(
                "E", list,
                uitest::RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}})
                ->AddComponent<DragAndDropElement>();
        // Anchors from 0 to 1 with no offset stretch it over the whole canvas.
        top = uitest::MakeRect("Top", canvas,
                               uitest::RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        e->followDrag = true;
        // During a drag the element becomes a child of this layer, so its path and its local
        // position change.
        e->tempParent = uitest::RectOf(top);
        log = std::make_shared<Log>();
    }

    // The fixture owns the recorder and hands out a plain pointer, so it lives as long as the
    // test. It hears nothing until it is attached, through ListenTo or by adding it to a single
    // list.
    Recorder* Listener(const std::string& tag, bool accept = true) {
        recorders_.push_back(std::make_unique<Recorder>(tag, log, accept));
        return recorders_.back().get();
    }

    // Looked up afresh on each call, because a drag or a drop changes the element's parent.
    Vector2 CenterOfE() const { return ui.ScreenCenterOf("Canvas/" + PathOfE()); }
    std::string PathOfE() const {
        std::string path = "E";
        // Stops below the root, since the caller adds the canvas name itself: an element in the
        // list gives List/E.
        for (engine::Transform* t = e->transform()->parent(); t && t->parent(); t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        return path;
    }

    // Presses the element, drags it through the points and releases at the last one.
    void DragTo(const std::vector<Vector2>& points) {
        // The press uses the element's present centre. The list of points must not be empty, as
        // its last one is also where the release happens.
        ui.PointerDownAt(CenterOfE());
        for (const Vector2& p : points)
            ui.PointerMoveTo(p);
        ui.PointerUpAt(points.back());
    }

    engine::testing::UIDriver ui;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* list = nullptr;
    engine::GameObject* top = nullptr;
    DragAndDropContainer* a = nullptr;
    DragAndDropContainer* b = nullptr;
    DragAndDropElement* e = nullptr;
    std::shared_ptr<Log> log;

private:
    std::vector<std::unique_ptr<Recorder>> recorders_;
};

TEST_F(DragAndDropElementTest, MovesFromContainerToContainerAndSettlesInTheOneThatAccepts) {
    e->autoDropInTransformContainer = true;
    Listener("A")->ListenTo(a);
    Listener("B")->ListenTo(b);
    Listener("E")->ListenTo(e);
    int sceneBegin = 0;
    int sceneDrop = 0;
    // The events set up in the scene are counted separately from the listener interfaces; one
    // gesture must raise each of them once.
    e->onBeginDrag.AddListener(core::Callback<>([&sceneBegin] { ++sceneBegin; }));
    e->onDrop.AddListener(core::Callback<>([&sceneDrop] { ++sceneDrop; }));
    ui.Frame();

    ui.PointerDownAt(CenterOfE());
    ui.PointerMoveTo(kCenterA);
    // Dragged on the top layer, centred under the pointer.
    EXPECT_EQ(e->transform()->parent(), top->transform());
    EXPECT_TRUE(e->draging());
    EXPECT_NEAR(ui.ScreenCenterOf("Canvas/Top/E").x, kCenterA.x, 1e-3f);
    EXPECT_NEAR(ui.ScreenCenterOf("Canvas/Top/E").y, kCenterA.y, 1e-3f);
    EXPECT_EQ(e->lastContainerDragOver(), a);
    // True on the first step over a container, the step that logs enter instead of over.
    EXPECT_TRUE(e->IsOverNewListener());
    ui.PointerMoveTo(kCenterA + Vector2(10, 0));
    ui.PointerMoveTo(kCenterB);
    ui.PointerMoveTo(kCenterB + Vector2(10, 0));
    ui.PointerUpAt(kCenterB + Vector2(10, 0));

    // Each move logs the element's own drag first, then what the containers hear: enter on the
    // first step, over on the next. Crossing from A to B, A's exit comes before B's enter. On
    // release B hears exit before receive, and the element's drop comes last, once B has accepted.
    EXPECT_EQ(*log,
              (Log{"E:begin", "E:drag(ContainerA)", "A:enter(E)", "E:drag(ContainerA)", "A:over(E)",
                   "E:drag(ContainerB)", "A:exit(E)", "B:enter(E)", "E:drag(ContainerB)",
                   "B:over(E)", "B:exit(E)", "B:receive(E)", "E:drop(ContainerB)"}));
    EXPECT_EQ(sceneBegin, 1);
    EXPECT_EQ(sceneDrop, 1);
    EXPECT_FALSE(e->draging());
    EXPECT_TRUE(e->accepted());
    EXPECT_EQ(e->transform()->parent(), b->transform());
    // Settling centres the element in its new parent and resets its scale; the remembered old
    // parent is cleared.
    EXPECT_EQ(e->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(e->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(e->GetPreviousParentTemp(), nullptr);
    EXPECT_EQ(e->lastContainerDragOver(), b);  // kept after the drop

    // A new drag starting over the container of the last drop hovers it from its first step.
    log->clear();
    ui.PointerDownAt(CenterOfE());
    ui.PointerMoveTo(kCenterB + Vector2(20, 0));
    // B is still held as the last container, so the first step over it logs over and not enter.
    EXPECT_EQ(*log, (Log{"E:begin", "E:drag(ContainerB)", "B:over(E)"}));
}

// One way for a drop to end. NoList never adds a drop listener, EmptyList adds one and removes it
// again, and NoContainer releases over the bare canvas.
struct DropCase {
    const char* name;
    enum { NoList, EmptyList, Refusing, Accepting, NoContainer } container;
    bool accepted;
    Log log;  // after the element's begin and drag steps
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DragAndDropDropTest : public DragAndDropElementTest,
                            public ::testing::WithParamInterface<DropCase> {};

TEST_P(DragAndDropDropTest, SettlesOrReturnsToWhereItWas) {
    const DropCase& k = GetParam();
    e->autoDropInTransformContainer = true;
    Listener("E")->ListenTo(e);
    // Made in each case, but it says yes only for Accepting. In the EmptyList case it would
    // refuse, so the acceptance there cannot come from it.
    Recorder* inA = Listener("A", k.container == DropCase::Accepting);
    if (k.container != DropCase::NoList)
        a->AddDropListener(inA);
    // The removal leaves a list that exists but is empty, which the panel of cases treats
    // differently from no list.
    if (k.container == DropCase::EmptyList)
        a->RemoveDropListener(inA);
    ui.Frame();
    const Vector3 before = e->transform()->localPosition();

    const Vector2 target = k.container == DropCase::NoContainer ? kNowhere : kCenterA;
    // The second point, 5 pixels on, adds one more drag step over the same target.
    DragTo({target, target + Vector2(5, 5)});

    EXPECT_EQ(e->accepted(), k.accepted);
    EXPECT_FALSE(e->draging());
    EXPECT_FALSE(e->pushState());
    // Skips E:begin and two E:drag entries, one for each point, so the log must hold at least
    // three. Container A adds none of its own before the release, because its recorder is in the
    // drop list only.
    Log tail(log->begin() + 3, log->end());
    EXPECT_EQ(tail, k.log);
    if (k.accepted) {
        EXPECT_EQ(e->transform()->parent(), a->transform());
        EXPECT_EQ(e->transform()->localPosition(), Vector3(0, 0, 0));
    } else {
        // A refused drop restores both the parent and the exact local position, and forgets the
        // remembered parent.
        EXPECT_EQ(e->transform()->parent(), list->transform());
        EXPECT_EQ(e->transform()->localPosition(), before);
        EXPECT_EQ(e->GetPreviousParentTemp(), nullptr);
    }
}

// A container without a drop list is no target and the drag is cancelled, while an existing empty
// list accepts without asking. When a listener is asked, its receive comes before the element's
// drop or cancel.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragAndDropDropTest,
    ::testing::Values(
        DropCase{"NoDropList", DropCase::NoList, false, {"E:cancel"}},
        DropCase{"EmptyDropList", DropCase::EmptyList, true, {"E:drop(ContainerA)"}},
        DropCase{"Refused", DropCase::Refusing, false, {"A:receive(E)", "E:cancel"}},
        DropCase{"Accepted", DropCase::Accepting, true, {"A:receive(E)", "E:drop(ContainerA)"}},
        DropCase{"NoContainer", DropCase::NoContainer, false, {"E:cancel"}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST_F(DragAndDropElementTest, WithoutAutoDropAnAcceptedElementStaysOnTheTopLayer) {
    Listener("E")->ListenTo(e);
    Listener("A")->ListenTo(a);
    ui.Frame();
    DragTo({kCenterA, kCenterA + Vector2(5, 0)});
    EXPECT_TRUE(e->accepted());
    EXPECT_EQ(e->transform()->parent(), top->transform());
    // Without automatic settling the element is left where it was dragged, and the parent it came
    // from stays remembered, unlike after a settled or cancelled drop.
    EXPECT_EQ(e->GetPreviousParentTemp(), uitest::RectOf(list));
}

TEST_F(DragAndDropElementTest, ADragStartedBeforeTheHoldTimeScrollsTheEnclosingView) {
    // The list becomes a scroll view whose content holds the element.
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    // The content spans the list's width and is 150 high, the same as the list itself.
    engine::GameObject* content = uitest::MakeRect(
        "Content", list, uitest::RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}});
    e->transform()->SetParent(content->transform(), false);
    scroll->content = uitest::RectOf(content);
    scroll->horizontal = false;
    // No drift after the release, so the distance scrolled depends on the pointer alone.
    scroll->inertia = false;
    // Content no taller than its view would otherwise be held in place or pulled back.
    scroll->movementType = engine::MovementType::Unrestricted;
    e->pushTimeForMobile = 0.5f;
    Listener("E")->ListenTo(e);
    ui.Frame();
    const Vector3 before = e->transform()->localPosition();
    const float contentY = scroll->content->anchoredPosition().y;

    const Vector2 press = CenterOfE();
    ui.PointerDownAt(press);
    // Less than the 0.5 s hold, so the move that follows goes to the scroll view.
    Advance(0.2);
    ui.PointerMoveTo(press + Vector2(0, 30));
    Advance(0.5);  // held past the hold time: this gesture still belongs to the scroll view
    // By now 0.7 s have passed since the press, but the choice was made at the first move. The
    // first 30 pixels start the scroll and the second 30 move the content.
    ui.PointerMoveTo(press + Vector2(0, 60));
    ui.PointerUpAt(press + Vector2(0, 60));

    // The element's listeners hear nothing of a gesture that scrolls, neither begin nor cancel.
    EXPECT_TRUE(log->empty());
    EXPECT_FALSE(e->draging());
    EXPECT_EQ(e->transform()->parent(), content->transform());
    EXPECT_EQ(e->transform()->localPosition(), before);
    // The scroll view counts from where the drag began, past the drag threshold.
    EXPECT_NEAR(scroll->content->anchoredPosition().y - contentY, 30, 1e-3f);
    EXPECT_FALSE(scroll->dragging());

    // Held long enough before moving, the same gesture drags the element.
    ui.PointerDownAt(CenterOfE());
    // Beyond the 0.5 s hold, and the pointer has not moved yet.
    Advance(0.6);
    ui.PointerMoveTo(CenterOfE() + Vector2(0, 30));
    EXPECT_TRUE(e->draging());
    // The log was still empty after the scroll, so its first entry belongs to this second gesture.
    EXPECT_EQ(log->front(), "E:begin");
}

TEST_F(DragAndDropElementTest, HoldingStillForTheHoldTimeBeginsTheDragByItself) {
    e->pushTimeForMobile = 0.5f;
    e->forceDragWhenPushTimeReached = true;
    Listener("E")->ListenTo(e);
    ui.Frame();
    EXPECT_TRUE(e->PushTimeRequiredBeforeDrag());
    const Vector3 before = e->transform()->localPosition();

    ui.PointerDownAt(CenterOfE());
    // 0.1 s short of the hold time.
    Advance(0.4);
    EXPECT_FALSE(e->draging());
    Advance(0.1);
    // One more frame, so the check does not hang on whether the steps add up to exactly 0.5 s.
    ui.Frame();
    EXPECT_TRUE(e->draging());
    // The drag began without a pointer move, so no drag step is logged yet.
    EXPECT_EQ(*log, (Log{"E:begin"}));
    EXPECT_EQ(e->transform()->parent(), top->transform());

    // Released where it is, over no container: back to the list.
    ui.PointerUpAt(ui.ScreenCenterOf("Canvas/Top/E"));
    EXPECT_EQ(*log, (Log{"E:begin", "E:cancel"}));
    EXPECT_EQ(e->transform()->parent(), list->transform());
    EXPECT_EQ(e->transform()->localPosition(), before);
}

TEST_F(DragAndDropElementTest, AReleaseBeforeTheHoldTimeStopsTheHold) {
    e->pushTimeForMobile = 0.5f;
    e->forceDragWhenPushTimeReached = true;
    Listener("E")->ListenTo(e);
    ui.Frame();
    ui.PointerDownAt(CenterOfE());
    Advance(0.2);
    ui.PointerUpAt(CenterOfE());
    // Long enough for the hold to run out if the release had not ended it.
    Advance(1.0);
    EXPECT_FALSE(e->draging());
    EXPECT_TRUE(log->empty());
}

TEST_F(DragAndDropElementTest, FollowsThePointerAtItsCentreWhateverItsPivot) {
    // Without a temporary parent the element is dragged inside its own list, so its local position
    // can be compared with a point in the list.
    e->tempParent = nullptr;
    auto* rt = uitest::RectOf(e->gameObject());
    // The local position now marks the lower left corner instead of the centre.
    rt->SetPivot({0, 0});
    ui.Frame();
    ui.PointerDownAt(CenterOfE());
    const Vector2 pointer{260, 330};
    ui.PointerMoveTo(pointer);
    Vector2 local;
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *uitest::RectOf(list), pointer, local));
    // With the pivot in the corner, centring under the pointer takes off half the size: 50 of the
    // 100 width and 25 of the 50 height.
    EXPECT_NEAR(e->transform()->localPosition().x, local.x - 50, 1e-3f);
    EXPECT_NEAR(e->transform()->localPosition().y, local.y - 25, 1e-3f);
    EXPECT_NEAR(ui.ScreenCenterOf("Canvas/List/E").x, pointer.x, 1e-3f);
    EXPECT_NEAR(ui.ScreenCenterOf("Canvas/List/E").y, pointer.y, 1e-3f);
}

TEST_F(DragAndDropElementTest, ItsHitTestIsItsRectangleButNeverItsOwnSearch) {
    ui.Frame();
    const Vector2 inside = CenterOfE();
    EXPECT_TRUE(e->IsRaycastLocationValid(inside));
    // 60 to the right of the centre is outside, as half the width is 50.
    EXPECT_FALSE(e->IsRaycastLocationValid(inside + Vector2(60, 0)));
    EXPECT_EQ(ui.TopMostAt(inside), e->gameObject());

    engine::GameObject* plain = engine::GameObject::Create("Plain");
    auto* bare = plain->AddComponent<DragAndDropElement>();
    // Announced before the call that logs it. The object has no RectTransform, so there is no
    // rectangle to test against, and the error is the expected outcome.
    core::Log::ExpectMessage(core::LogLevel::Error, "Need a RectTransform");
    bare->IsRaycastLocationValid(inside);
}

TEST_F(DragAndDropElementTest, ListenersDestroyedOrRemovedAreNotCalled) {
    // A component listener goes with its object.
    struct Watcher : engine::Behaviour, IDragAndDropElementBeginDrag {
        int* calls = nullptr;
        void OnBeginDrag() override { ++*calls; }
    };
    int calls = 0;
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<Watcher>();
    watcher->calls = &calls;
    e->AddBeginDragListener(watcher);
    // Takes the component with it while it is still registered on the element. The drag below must
    // not call it.
    engine::Object::DestroyImmediate(watcher->gameObject());
    Recorder* removed = Listener("Removed");
    e->AddDropListener(removed);
    // Added and removed again on both lists, so that neither ending of a drag could reach this
    // recorder.
    e->RemoveDropListener(removed);
    e->AddCancelListener(removed);
    e->RemoveCancelListener(removed);
    Listener("Kept")->ListenTo(a);
    ui.Frame();
    DragTo({kCenterA, kCenterA + Vector2(5, 0)});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(e->accepted());
    // Only container A's recorder is attached, so the log has neither Removed entries nor the
    // element's own steps.
    EXPECT_EQ(*log, (Log{"Kept:enter(E)", "Kept:over(E)", "Kept:exit(E)", "Kept:receive(E)"}));
}

}  // namespace
