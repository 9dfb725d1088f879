/*
 * Feeds pointer input to the event system one frame at a time and checks which objects are hit and
 * which events they receive, in what order. The fixture builds a fresh event system, a canvas and
 * a shared log; recorded objects append entries such as "Back:click" to that log, so a whole
 * gesture is checked by comparing lists. Hit order is checked apart from dispatch, through
 * HitNames. Objects outside the UI come in through a scene raycaster, which is static state and
 * has to be cleared after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using core::Vector2;
using uitest::At;
using uitest::Log;

class EventSystemTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        system_ = uitest::MakeEventSystem();
        canvas_ = uitest::MakeCanvas();
        log_ = std::make_shared<Log>();
    }

    void TearDown() override {
        // The raycaster is set through a static call and holds lambdas that refer to this test's
        // objects, so it is dropped before the base fixture tears down.
        engine::EventSystem::SetSceneRaycaster(nullptr);
        EngineFixture::TearDown();
    }

    // Names the objects under a point in the order the raycast gives them. The canvases are
    // updated first because tests create and change objects without stepping a frame before they
    // ask.
    std::vector<std::string> HitNames(Vector2 p) {
        engine::Canvas::ForceUpdateCanvases();
        std::vector<std::string> names;
        for (const engine::RaycastResult& r : system_->RaycastAll(p))
            names.push_back(r.gameObject->name());
        return names;
    }

    void Down(Vector2 p) { Queue(engine::InputEvent::Type::PointerDown, p); }
    void Move(Vector2 p) { Queue(engine::InputEvent::Type::PointerMove, p); }
    void Up(Vector2 p) { Queue(engine::InputEvent::Type::PointerUp, p); }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
    // Queues one event and steps a frame, so the log can be checked right after each call. Tap
    // therefore takes two frames, and a press never shares one with its release.
    void Queue(engine::InputEvent::Type type, Vector2 p) {
        engine::Input::Queue(engine::InputEvent{type, 0, p, {}, engine::KeyCode::None, {}});
        Step(0.02);
    }

    engine::EventSystem* system_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    std::shared_ptr<Log> log_;
};

TEST_F(EventSystemTest, RaycastsListTopMostFirstAcrossCanvasesAndSkipNonTargets) {
    uitest::MakeImage("Back", canvas_, At(0, 0, 200, 200));
    uitest::MakeImage("Front", canvas_, At(50, 50, 200, 200));
    engine::GameObject* ghost = uitest::MakeImage("Ghost", canvas_, At(0, 0, 300, 300));
    // Ghost covers both of the first two test points and was made after Back and Front, so it
    // would show up in those lists if this flag were ignored.
    ghost->GetComponent<engine::Image>()->raycastTarget = false;
    // A canvas made earlier in the hierarchy but sorted above.
    engine::GameObject* popup = uitest::MakeCanvas("Popup", 5);
    // Moves the popup ahead of the main canvas in the hierarchy, so that only its sorting order
    // can explain Dialog coming first.
    popup->transform()->SetAsFirstSibling();
    uitest::MakeImage("Dialog", popup, At(100, 100, 50, 50));
    // A nested canvas that sorts on its own, below everything.
    engine::GameObject* nested = uitest::MakeRect("Nested", canvas_, At(0, 0, 800, 600));
    auto* nestedCanvas = nested->AddComponent<engine::Canvas>();
    // Nested was made after Back and Front. Its own order of -1 is what sends Underlay to the end
    // of the list.
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = -1;
    uitest::MakeImage("Underlay", nested, At(0, 0, 400, 400));

    // The point lies in Dialog (100 to 150), Front (50 to 250), Back (0 to 200) and Underlay (0 to
    // 400) on both axes.
    EXPECT_EQ(HitNames({120, 120}),
              (std::vector<std::string>{"Dialog", "Front", "Back", "Underlay"}));
    // Front starts at 50 and Dialog at 100, so neither holds this point.
    EXPECT_EQ(HitNames({20, 20}), (std::vector<std::string>{"Back", "Underlay"}));
    // Past Underlay's edge at 400. Nested does span the whole screen, but it is a bare rect
    // without a graphic and so is not hit.
    EXPECT_EQ(HitNames({700, 500}), std::vector<std::string>{});

    // Without a raycaster a canvas's graphics cannot be hit.
    popup->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(HitNames({120, 120}).front(), "Front");
}

TEST_F(EventSystemTest, ACanvasGroupThatDoesNotBlockLetsPointsThrough) {
    engine::GameObject* back = uitest::MakeImage("Back", canvas_, At(0, 0, 200, 200));
    engine::GameObject* overlay = uitest::MakeRect("Overlay", canvas_, At(0, 0, 200, 200));
    engine::GameObject* front = uitest::MakeImage("Front", overlay, At(0, 0, 200, 200));
    uitest::Record(back, log_);
    uitest::Record(front, log_);
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    // Front sits under this group and covers Back exactly, so the flag alone decides which of the
    // two the point reaches.
    group->SetBlocksRaycasts(false);

    EXPECT_EQ(HitNames({100, 100}), std::vector<std::string>{"Back"});
    Tap({100, 100});
    // The closing exit belongs to the touch: lifting it ends the hover as well, after the click.
    EXPECT_EQ(*log_, (Log{"Back:enter", "Back:down", "Back:init-drag", "Back:up", "Back:click",
                          "Back:exit"}));

    // A group below that ignores its parents blocks again on its own account.
    auto* inner = front->AddComponent<engine::CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitNames({100, 100}).front(), "Front");
    // The two flags are now swapped. The outer group blocks, but the inner one ignores it, so its
    // own false still lets the point through to Back.
    group->SetBlocksRaycasts(true);
    inner->SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({100, 100}), std::vector<std::string>{"Back"});
}

TEST_F(EventSystemTest, DragSendsItsEventsInOrderToTheDraggedAndTheDropTarget) {
    engine::GameObject* source = uitest::MakeImage("Source", canvas_, At(0, 0, 100, 100));
    engine::GameObject* target = uitest::MakeImage("Target", canvas_, At(300, 0, 100, 100));
    uitest::Record(source, log_);
    uitest::Record(target, log_);

    Down({50, 50});
    Move({55, 50});  // under the drag threshold
    EXPECT_EQ(*log_, (Log{"Source:enter", "Source:down", "Source:init-drag"}));
    // 150 units from the press and over neither image: this one move yields the exit, the
    // begin-drag and the first drag.
    Move({200, 50});
    Move({350, 50});
    // The release sends up to the pressed object, then drop to the one under the pointer with the
    // dragged object's name in brackets, then end-drag to the source. No click follows a drag.
    Up({350, 50});
    // Leaving the source comes first: the pointer is already past its edge when the drag begins.
    EXPECT_EQ(*log_, (Log{"Source:enter", "Source:down", "Source:init-drag", "Source:exit",
                          "Source:begin-drag", "Source:drag", "Target:enter", "Source:drag",
                          "Source:up", "Target:drop(Source)", "Source:end-drag", "Target:exit"}));
}

TEST_F(EventSystemTest, UnhandledEventsGoToTheFirstHandlerAboveAndReleasingElsewhereIsNoClick) {
    engine::GameObject* panel = uitest::MakeImage("Panel", canvas_, At(0, 0, 300, 300));
    uitest::MakeImage("Icon", panel, At(10, 10, 50, 50));
    uitest::Record(panel, log_);

    // Icon is the top hit but has no recorder, so its events climb to Panel and are logged under
    // that name.
    Tap({30, 30});
    EXPECT_EQ(*log_, (Log{"Panel:enter", "Panel:down", "Panel:init-drag", "Panel:up", "Panel:click",
                          "Panel:exit"}));
    log_->clear();
    // Pressed on the icon, released off the panel: a drag with nothing to drop on, and no click.
    Down({30, 30});
    // No move is queued before this, so the release itself carries the pointer past the threshold:
    // begin-drag and drag still come before up. The exit comes last here, not ahead of the drag as
    // it does after a move.
    Up({500, 500});
    EXPECT_EQ(*log_, (Log{"Panel:enter", "Panel:down", "Panel:init-drag", "Panel:begin-drag",
                          "Panel:drag", "Panel:up", "Panel:end-drag", "Panel:exit"}));
}

TEST_F(EventSystemTest, SwitchedOffItDispatchesNothingAndInputIsStillPolled) {
    engine::GameObject* button = uitest::MakeImage("Button", canvas_, At(0, 0, 100, 100));
    uitest::Record(button, log_);
    system_->SetEnabled(false);
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    // The press and release both happen while the system is off, so nothing of them may be left
    // for the tap that follows.
    Down({50, 50});
    EXPECT_TRUE(engine::Input::GetMouseButton(0));  // the first touch stands for the mouse
    Up({50, 50});
    EXPECT_TRUE(log_->empty());
    system_->SetEnabled(true);
    Tap({50, 50});
    // Enter, down, init-drag, up, click and exit: one plain tap, with nothing replayed from the
    // time it was off.
    EXPECT_EQ(log_->size(), 6u);
}

TEST_F(EventSystemTest, MaskedChildrenAreOnlyHitInsideTheMask) {
    engine::GameObject* viewport = uitest::MakeRect("Viewport", canvas_, At(0, 0, 100, 100));
    viewport->AddComponent<engine::Mask>();
    // The row is 300 tall in a viewport of 100, so (50, 200) lies on the row but outside the mask.
    // Disabling the mask below makes the same point a hit.
    uitest::MakeImage("Row", viewport, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 300}});
    EXPECT_EQ(HitNames({50, 50}), std::vector<std::string>{"Row"});
    EXPECT_TRUE(HitNames({50, 200}).empty());
    viewport->GetComponent<engine::Mask>()->SetEnabled(false);
    EXPECT_EQ(HitNames({50, 200}), std::vector<std::string>{"Row"});
}

TEST_F(EventSystemTest, SceneRaycasterHitsComeAfterTheUiAndReceiveEvents) {
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    uitest::Record(hero, log_);
    engine::Ref<engine::GameObject> heroRef(hero);
    engine::EventSystem::SetSceneRaycaster([heroRef](Vector2 p) {
        std::vector<engine::RaycastResult> hits;
        // Testing the reference keeps an empty one from producing a result without an object.
        if (p.x > 400 && heroRef) {
            engine::RaycastResult r;
            r.gameObject = heroRef;
            hits.push_back(r);
        }
        return hits;
    });
    uitest::MakeImage("Hud", canvas_, At(600, 0, 200, 100));
    // The callback accepts x above 400, so it reports the hero here too, but behind the UI hit.
    EXPECT_EQ(HitNames({700, 50}), (std::vector<std::string>{"Hud", "Hero"}));
    Tap({500, 300});
    EXPECT_EQ(*log_, (Log{"Hero:enter", "Hero:down", "Hero:init-drag", "Hero:up", "Hero:click",
                          "Hero:exit"}));
    log_->clear();
    // Hud has no handler, yet the events are not passed on to the hero: dispatch starts from the
    // first hit alone.
    Tap({700, 50});  // the HUD covers the hero
    EXPECT_TRUE(log_->empty());
}

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandlerAndPointerOverUiIsKnown) {
    engine::GameObject* list = uitest::MakeImage("List", canvas_, At(0, 0, 300, 300));
    uitest::MakeImage("Row", list, At(0, 0, 300, 50));
    uitest::Record(list, log_);
    // The point is on Row, which has no scroll handler, so the event climbs to List. The log then
    // holds the scroll alone, without an enter.
    engine::Input::QueueScroll({20, 20}, {0, 1});
    Step(0.02);
    EXPECT_EQ(*log_, Log{"List:scroll"});

    // Hovering needs no press. The move uses the left mouse button's id, the pointer that the
    // query without an argument answers for.
    engine::Input::QueuePointerMove(engine::kMouseLeftId, {20, 20});
    Step(0.02);
    EXPECT_TRUE(system_->IsPointerOverGameObject());
    engine::Input::QueuePointerMove(engine::kMouseLeftId, {600, 500});
    Step(0.02);
    EXPECT_FALSE(system_->IsPointerOverGameObject());
}

// Logs the scene mouse hooks without an object name. The log has to be assigned before the first
// hook runs, since each one writes through it unchecked.
class MouseRecorder : public engine::Behaviour {
public:
    std::shared_ptr<Log> log;
    void OnMouseEnter() override { log->push_back("enter"); }
    void OnMouseExit() override { log->push_back("exit"); }
    void OnMouseDown() override { log->push_back("down"); }
    void OnMouseDrag() override { log->push_back("drag"); }
    void OnMouseUp() override { log->push_back("up"); }
    void OnMouseUpAsButton() override { log->push_back("up-as-button"); }
};

TEST_F(EventSystemTest, SceneObjectsGetMouseHooksWhenTheUiDoesNotTakeThePointer) {
    engine::GameObject* tower = engine::GameObject::Create("Tower");
    tower->AddComponent<MouseRecorder>()->log = log_;
    engine::Ref<engine::GameObject> towerRef(tower);
    engine::EventSystem::SetSceneRaycaster([towerRef](Vector2 p) {
        std::vector<engine::RaycastResult> hits;
        // The tower takes a vertical band between 400 and 600, which overlaps the Shop image from
        // 500 on.
        if (p.x > 400 && p.x < 600) {
            engine::RaycastResult r;
            r.gameObject = towerRef;
            hits.push_back(r);
        }
        return hits;
    });
    uitest::MakeImage("Shop", canvas_, At(500, 0, 300, 100));
    Down({450, 300});
    Move({460, 300});
    Up({460, 300});
    // Three frames with the button involved give two drags; the two-frame gesture below gives one.
    EXPECT_EQ(*log_, (Log{"enter", "down", "drag", "drag", "up", "up-as-button"}));
    log_->clear();
    Down({450, 300});
    Up({700, 300});  // released elsewhere: no button press
    // There is no enter this time: the hover from the first gesture outlasted its release. Leaving
    // the band brings the exit, placed before the up.
    EXPECT_EQ(*log_, (Log{"down", "drag", "exit", "up"}));
    log_->clear();
    Tap({550, 50});  // over the shop panel
    EXPECT_TRUE(log_->empty());
}

class ThrowingHandler : public engine::UIBehaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    engine::GameObject* button = uitest::MakeImage("Button", canvas_, At(0, 0, 100, 100));
    // Added before the recorder, so that the throwing handler is in place ahead of the one that
    // must still be called.
    button->AddComponent<ThrowingHandler>();
    uitest::Record(button, log_);
    // Opened before the tap so that it catches the error logged during dispatch.
    core::LogCapture capture;
    Tap({50, 50});
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "boom"));
    EXPECT_NE(std::find(log_->begin(), log_->end(), "Button:click"), log_->end());
}

}  // namespace

namespace {

// Notes each click's position; the first of two on one object may switch the input off.
class ClickNoter : public engine::UIBehaviour, public engine::IPointerClickHandler {
public:
    // Shared by both noters on the tab, so its size counts the handlers reached. It must be set
    // before a click arrives.
    std::shared_ptr<std::vector<Vector2>> clicks;
    engine::EventSystem* switchOff = nullptr;

    void OnPointerClick(engine::PointerEventData& data) override {
        // The position is noted before the switch-off, so the first note says nothing about it;
        // the second handler's read is the one that does.
        clicks->push_back(data.position);
        if (switchOff != nullptr)
            switchOff->SetEnabled(false);
    }
};

}  // namespace

// A tab that is a toggle and a button, the toggle handing the input to the tutorial (which
// switches the event system off): the button still hears the same click, over pointer data that
// the switch-off had freed under it.
TEST_F(EventSystemTest, AHandlerThatSwitchesTheSystemOffLeavesTheClickWholeForTheNext) {
    engine::GameObject* tab = uitest::MakeImage("Tab", canvas_, At(0, 0, 100, 100));
    auto clicks = std::make_shared<std::vector<Vector2>>();
    auto* first = tab->AddComponent<ClickNoter>();
    first->clicks = clicks;
    first->switchOff = system_;
    auto* second = tab->AddComponent<ClickNoter>();
    second->clicks = clicks;

    Tap({40, 60});
    // An assert, because the lines below index the second entry.
    ASSERT_EQ(clicks->size(), 2u);
    EXPECT_EQ((*clicks)[1].x, 40.0f);
    EXPECT_EQ((*clicks)[1].y, 60.0f);
    EXPECT_EQ(engine::EventSystem::current(), nullptr);

    // Switched on again it starts from fresh pointers.
    first->switchOff = nullptr;
    system_->SetEnabled(true);
    Tap({70, 20});
    // Two taps with two handlers each; index 3 is the second handler's note of the new tap.
    ASSERT_EQ(clicks->size(), 4u);
    EXPECT_EQ((*clicks)[3].x, 70.0f);
}
