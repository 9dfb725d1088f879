/*
 * Operates buttons, toggles, sliders and scrollbars through queued pointer input and checks the
 * values, events, tints and anchors that result. The fixture sets an 800 by 600 screen with an
 * event system and a canvas, and the helpers add controls to that canvas. Positions are pixels
 * from the lower left corner with y going up, so a control's rectangle can be compared directly
 * with the points tapped. Queued input takes effect only when a frame is stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using core::Color;
using core::Vector2;
using uitest::At;
using uitest::RectSpec;

class ControlsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        uitest::MakeEventSystem();
        canvas_ = uitest::MakeCanvas();
    }

    // Queues one event and runs one frame for it, so a press and its release never fall into the
    // same frame. A Tap therefore takes two frames and a Drag four.
    void Pointer(engine::InputEvent::Type type, Vector2 p) {
        engine::Input::Queue(engine::InputEvent{type, 0, p, {}, engine::KeyCode::None, {}});
        Step(0.02);
    }
    void Tap(Vector2 p) {
        Pointer(engine::InputEvent::Type::PointerDown, p);
        Pointer(engine::InputEvent::Type::PointerUp, p);
    }
    // Moves in two stages, so the control sees the pointer halfway before the end point. The
    // release happens where the last move ended and adds no distance of its own.
    void Drag(Vector2 from, Vector2 to) {
        Pointer(engine::InputEvent::Type::PointerDown, from);
        Pointer(engine::InputEvent::Type::PointerMove, (from + to) * 0.5f);
        Pointer(engine::InputEvent::Type::PointerMove, to);
        Pointer(engine::InputEvent::Type::PointerUp, to);
    }

    // The button shares its object with an image, which the tint test then finds as its
    // targetGraphic.
    engine::Button* MakeButton(const std::string& name, const RectSpec& spec) {
        engine::GameObject* go = uitest::MakeImage(name, canvas_, spec);
        return go->AddComponent<engine::Button>();
    }

    // The check mark is a child stretched over the whole toggle by its anchors (0, 0) to (1, 1).
    // It is a separate graphic, so its tint alpha can show the state while the toggle's own image
    // stays visible.
    engine::Toggle* MakeToggle(const std::string& name, float x, engine::ToggleGroup* group) {
        engine::GameObject* go = uitest::MakeImage(name, canvas_, At(x, 0, 50, 50));
        engine::GameObject* check =
            uitest::MakeImage(name + "Check", go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        auto* toggle = go->AddComponent<engine::Toggle>();
        toggle->graphic = check->GetComponent<engine::Graphic>();
        toggle->SetGroup(group);
        return toggle;
    }

    engine::GameObject* canvas_ = nullptr;
};

TEST_F(ControlsTest, AClickOnADisabledButtonDoesNothing) {
    engine::Button* button = MakeButton("Button", At(0, 0, 100, 100));
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // A first tap that does count shows that the point hits the button, so the unchanged counts
    // later are due to its state and not to a miss.
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);

    // A non-interactable group above disables it just the same.
    button->SetInteractable(true);
    engine::GameObject* holder =
        uitest::MakeRect("Holder", canvas_, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Passing true keeps the button's place on the screen under its new parent, so the same point
    // still lies on it.
    button->transform()->SetParent(holder->transform(), true);
    auto* group = holder->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    // The button's own flag is true here, so the false comes from the group above: both have to
    // allow interaction.
    EXPECT_FALSE(button->IsInteractable());
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    Tap({50, 50});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ButtonTintsItsGraphicByState) {
    engine::Button* button = MakeButton("Button", At(0, 0, 100, 100));
    button->colors.normalColor = Color(1, 1, 1, 1);
    button->colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->colors.selectedColor = Color(0.8f, 0.8f, 1, 1);
    button->colors.disabledColor = Color(0.3f, 0.3f, 0.3f, 0.5f);
    engine::Graphic* g = button->targetGraphic.get();
    ASSERT_NE(g, nullptr);  // the button's own image
    g->color = Color(1, 0, 0, 1);

    // Each state is reached with its own frame: a move alone highlights, and the press in the next
    // frame takes over from the highlight.
    engine::Input::QueuePointerMove(engine::kMouseLeftId, {50, 50});
    Step(0.02);
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Highlighted);
    EXPECT_EQ(g->tint(), button->colors.highlightedColor);
    engine::Input::QueuePointerDown(engine::kMouseLeftId, {50, 50});
    Step(0.02);
    EXPECT_EQ(g->tint(), button->colors.pressedColor);
    // The shown colour is the graphic's colour multiplied by the tint: red (1, 0, 0) times 0.5
    // grey gives (0.5, 0, 0).
    EXPECT_EQ(g->displayedColor(), Color(0.5f, 0, 0, 1));
    engine::Input::QueuePointerUp(engine::kMouseLeftId, {50, 50});
    // Release and departure go into the same frame, so the pointer is no longer over the button
    // when the state is read. Otherwise the selected state could not be told from a hover.
    engine::Input::QueuePointerMove(engine::kMouseLeftId, {500, 500});
    Step(0.02);
    EXPECT_EQ(button->currentSelectionState(),
              engine::SelectionState::Selected);  // the press selected it
    // No frame is stepped before the check, so the tint has to change within the call itself.
    button->SetInteractable(false);
    EXPECT_EQ(g->tint(), button->colors.disabledColor);
    EXPECT_EQ(g->color, Color(1, 0, 0, 1));  // the graphic's own colour is left alone
}

TEST_F(ControlsTest, RemoveAllListenersKeepsTheSceneWiring) {
    engine::Button* button = MakeButton("Button", At(0, 0, 100, 100));
    engine::GameObject* panel = uitest::MakeRect("Panel", canvas_, At(400, 400, 10, 10));
    // A persistent call names its target and method as data and carries one argument; this one
    // amounts to panel->SetActive(false).
    engine::PersistentCall hide;
    hide.target = panel;
    hide.method = "SetActive";
    hide.argument = core::Value(false);
    hide.hasArgument = true;
    button->onClick.persistent.calls.push_back(hide);
    int first = 0;
    int second = 0;
    button->onClick.AddListener([&first] { ++first; });
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&second] { ++second; });
    // The two kinds are counted apart: one added listener is left after the removal, next to one
    // persistent call. A single tap then has to run both.
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1u);
    Tap({50, 50});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndCanTurnAllOffWithNotification) {
    auto* group = uitest::MakeRect("Group", canvas_)->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles{MakeToggle("A", 0, group), MakeToggle("B", 100, group),
                                         MakeToggle("C", 200, group)};
    std::vector<std::string> changes;
    for (engine::Toggle* t : toggles) {
        t->onValueChanged.AddListener(
            [&changes, t](bool on) { changes.push_back(t->name() + (on ? "+" : "-")); });
    }
    Step(0.02);  // the group wakes with none on: the first one turns on
    EXPECT_EQ(changes, std::vector<std::string>{"A+"});
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[0]);

    changes.clear();
    // Toggle B covers x 100 to 150 and y 0 to 50. The old toggle reports its change before the new
    // one, so a listener may see a moment with none on.
    Tap({125, 25});
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<engine::Toggle*>{toggles[1]});
    // The last one on stays on, and says nothing.
    changes.clear();
    Tap({125, 25});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());
    // Check marks follow.
    EXPECT_FLOAT_EQ(toggles[1]->graphic->tint().a, 1.0f);
    // Toggle A is off, so its check mark is hidden by a tint with alpha 0 and not by deactivating
    // its object.
    EXPECT_FLOAT_EQ(toggles[0]->graphic->tint().a, 0.0f);

    // Turns off even the last toggle although the group does not allow that by tapping. The flag
    // must read false again afterwards, or taps could then empty the group.
    group->SetAllTogglesOff();
    EXPECT_EQ(changes, std::vector<std::string>{"B-"});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->allowSwitchOff);  // restored

    // With switching off allowed, the second tap on C turns it off with no other toggle taking its
    // place. The list still begins with "B-" from the step before, as it was not cleared.
    group->allowSwitchOff = true;
    Tap({225, 25});
    Tap({225, 25});
    EXPECT_EQ(changes, (std::vector<std::string>{"B-", "C+", "C-"}));
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsThePointer) {
    engine::GameObject* track = uitest::MakeImage("Slider", canvas_, At(100, 100, 200, 20));
    engine::GameObject* area =
        uitest::MakeRect("Area", track, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::GameObject* fill =
        uitest::MakeImage("Fill", area, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::GameObject* handleArea =
        uitest::MakeRect("HandleArea", track, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::GameObject* handle =
        uitest::MakeImage("Handle", handleArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}});
    auto* slider = track->AddComponent<engine::Slider>();
    slider->fillRect = uitest::RectOf(fill);
    slider->handleRect = uitest::RectOf(handle);
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&values](float v) { values.push_back(v); });

    // The value 25 lies above the maximum of 10 and is clamped, and the event carries the clamped
    // value.
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    // The anchors follow the rounded value: 3.6 becomes 4, and 4 out of 10 puts the fill's end and
    // the handle at 0.4 of the track.
    EXPECT_FLOAT_EQ(uitest::RectOf(fill)->anchorMax().x, 0.4f);
    EXPECT_FLOAT_EQ(uitest::RectOf(handle)->anchorMin().x, 0.4f);
    slider->SetValue(4.2f);  // rounds to the same value: no event
    EXPECT_EQ(values, (std::vector<float>{10.0f, 4.0f}));

    // A press on the track jumps there: 3/4 of the way is 7.5, rounded to 8.
    Tap({250, 110});
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    // Taken by its handle away from the centre, the handle keeps that grip while dragged.
    engine::Canvas::ForceUpdateCanvases();
    const Vector2 handleCentre =
        engine::RectTransformUtility::ScreenCenter(*uitest::RectOf(handle));
    // The track starts at x 100 and is 200 wide, so the value 8 puts the handle's centre at 100 +
    // 0.8 * 200 = 260.
    EXPECT_NEAR(handleCentre.x, 260.0f, 1e-3f);
    // The grip is 5 right of the centre. At x 165 the centre is therefore taken as 160, which is
    // 60 of 200 along the track, or the value 3.
    Drag({265, 110}, {165, 110});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);

    slider->direction = engine::SliderDirection::RightToLeft;
    // x 150 is a quarter of the way from the left, which counts as three quarters from the right:
    // 7.5, rounded to 8. The fill now grows from the right edge, so its lower anchor is 1 - 0.8 =
    // 0.2.
    Tap({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    EXPECT_FLOAT_EQ(uitest::RectOf(fill)->anchorMin().x, 0.2f);
}

// Expected anchors along the bar. From bottom to top the lower one is value * (1 - size) and the
// upper one lies size above it: 0.5 * 0.75 gives 0.375 and 0.625. From top to bottom the span is
// mirrored, so a value of 0 with size 0.25 gives 0.75 to 1.
struct ScrollbarCase {
    const char* name;
    engine::SliderDirection direction;
    float value;
    float size;
    float anchorMin;
    float anchorMax;
};

TEST_F(ControlsTest, ScrollbarHandleShowsValueAndSizeAndDragsAlong) {
    engine::GameObject* bar = uitest::MakeImage("Bar", canvas_, At(700, 100, 20, 400));
    engine::GameObject* area =
        uitest::MakeRect("Area", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::GameObject* handle =
        uitest::MakeImage("Handle", area, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
    scrollbar->handleRect = uitest::RectOf(handle);
    const ScrollbarCase cases[] = {
        {"bottom to top, at the start", engine::SliderDirection::BottomToTop, 0.0f, 0.25f, 0.0f,
         0.25f},
        {"bottom to top, halfway", engine::SliderDirection::BottomToTop, 0.5f, 0.25f, 0.375f,
         0.625f},
        {"top to bottom, at the start", engine::SliderDirection::TopToBottom, 0.0f, 0.25f, 0.75f,
         1.0f},
        {"top to bottom, at the end", engine::SliderDirection::TopToBottom, 1.0f, 0.5f, 0.0f, 0.5f},
    };
    // All cases share one scrollbar, so each sets direction, size and value anew and takes nothing
    // from the case before.
    for (const ScrollbarCase& c : cases) {
        SCOPED_TRACE(c.name);
        scrollbar->direction = c.direction;
        scrollbar->SetSize(c.size);
        scrollbar->SetValue(c.value);
        EXPECT_FLOAT_EQ(uitest::RectOf(handle)->anchorMin().y, c.anchorMin);
        EXPECT_FLOAT_EQ(uitest::RectOf(handle)->anchorMax().y, c.anchorMax);
    }

    scrollbar->direction = engine::SliderDirection::BottomToTop;
    scrollbar->SetSize(0.25f);
    scrollbar->SetValue(0.0f);
    // The handle covers y 100..200; dragging it up by 150 of the 300 it can travel is half.
    Drag({710, 150}, {710, 300});
    EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-4f);
    // Three steps leave the values 0, 0.5 and 1, and 0.7 goes to the nearest, 0.5.
    scrollbar->SetNumberOfSteps(3);
    scrollbar->SetValue(0.7f);
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
    // A press on the track above the handle moves one page up.
    scrollbar->SetNumberOfSteps(0);
    scrollbar->SetValue(0.0f);
    // The page equals the handle's size, 0.25, however far away the press lands. Jumping to the
    // pointer would instead give (450 - 150) / 300 = 1.
    Tap({710, 450});
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.25f);
}

}  // namespace
