/*
 * Drives the combo box template on a 1280 by 720 canvas, partly through its methods and partly
 * through simulated taps and presses. SetElements builds the entries, sizes the list and settles
 * the value. Opening moves the list panel from the box to the canvas, and choosing an entry or
 * hiding the box moves it back, so scene paths to the open panel start at the canvas. The step
 * methods and the arrow buttons share currentIndexPos, from which the scroll position is derived.
 */
#include "ui/widgets/QGComboBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/widgets/WidgetComponents.h"

namespace {

using engine::testing::UIDriver;

// The shipped combo box template on a plain canvas.
class QGComboBoxTest : public testsupport::EngineFixture {
protected:
    // The widget components are registered before Instantiate, because the template carries a
    // QGComboBox that is looked up right after. The last frame lets the new objects start before a
    // test touches them.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterWidgetComponents();
        engine::Screen::SetResolution(1280, 720);
        uitest::MakeEventSystem();
        canvas_ = uitest::MakeCanvas("Canvas");
        engine::GameObject* screen =
            uitest::MakeRect("Screen", canvas_, uitest::At(0, 0, 1280, 720));
        engine::GameObject* go = engine::Instantiate("popups/game/ComboBox", screen->transform());
        box_ = go->GetComponent<QGComboBox>();
        Frames(1);
    }

    engine::RectTransform* Panel() const { return box_->scrollListMenu.get(); }
    float ListHeight() const {
        return engine::RectTransformUtility::GetSize(*box_->scrollListMenuContent).y;
    }
    bool BarShown() const { return box_->scrollBarPanel->gameObject()->activeSelf(); }
    std::vector<std::string> Names(int count) const {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back("item" + std::to_string(i));
        return names;
    }
    // The list must be open and index within Elements(). The layout is forced first, as the tap
    // goes to the element's screen centre, which could be stale after entries or the panel moved.
    void TapElement(int index) {
        engine::Canvas::ForceUpdateCanvases();
        auto* rt = dynamic_cast<engine::RectTransform*>(box_->Elements()[index]->transform());
        ui_.TapAt(engine::RectTransformUtility::ScreenCenter(*rt));
    }

    UIDriver ui_;
    engine::GameObject* canvas_ = nullptr;
    QGComboBox* box_ = nullptr;
};

TEST_F(QGComboBoxTest, TheListShowsAtMostMaxElementsAndTheBarOnlyBeyond) {
    struct SizeCase {
        int entries;
        float height;
        bool bar;
    };
    // Each entry is 40 high and five fit: 3 entries give 120, 5 give 200, and from 6 on the height
    // stays at 200 and the bar appears.
    const SizeCase cases[] = {{0, 0.0f, false},
                              {3, 120.0f, false},
                              {5, 200.0f, false},
                              {6, 200.0f, true},
                              {7, 200.0f, true}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.entries);
        box_->SetElements(Names(c.entries));
        EXPECT_EQ(box_->Elements().size(), static_cast<size_t>(c.entries));
        EXPECT_FLOAT_EQ(ListHeight(), c.height);
        EXPECT_EQ(BarShown(), c.bar);
        Frames(1);
    }
    // The last case left 7 entries, so the one added below is the eighth.
    const float width = engine::RectTransformUtility::GetSize(*box_->scrollListMenuContent).x;
    box_->AddElement("one more");  // adding keeps the width and resizes at once
    EXPECT_FLOAT_EQ(engine::RectTransformUtility::GetSize(*box_->scrollListMenuContent).x, width);
    EXPECT_EQ(box_->Elements().size(), 8u);
}

TEST_F(QGComboBoxTest, SetElementsKeepsAListedValueAndOtherwiseTakesTheFirst) {
    box_->SetElements({"red", "green", "blue"});
    EXPECT_EQ(box_->GetValue(), "red");  // the empty text is not listed
    // The label holds the value: text written to it directly counts as the current value in the
    // next SetElements, which finds blue at index 1 of the new list.
    box_->currentValueText->SetText("blue");
    box_->SetElements({"green", "blue"});
    EXPECT_EQ(box_->GetValue(), "blue");
    EXPECT_EQ(box_->currentIndexPos, 1);
    box_->SetElements({"cyan", "magenta"});
    EXPECT_EQ(box_->GetValue(), "cyan");
    EXPECT_EQ(box_->currentIndexPos, 0);
    box_->ClearElements();
    EXPECT_EQ(box_->GetValue(), "");
    EXPECT_TRUE(box_->Elements().empty());
    EXPECT_FLOAT_EQ(ListHeight(), 0.0f);
}

TEST_F(QGComboBoxTest, OpeningLiftsTheListOverTheCanvasAndChoosingClosesIt) {
    box_->SetElements({"alpha", "beta", "gamma"});
    Frames(1);
    // Something drawn after the box must not cover its open list.
    uitest::MakeImage("Cover", canvas_, uitest::At(0, 0, 1280, 720))
        ->GetComponent<engine::Image>()
        ->raycastTarget = false;

    // The cover takes no raycasts, so it tests drawing order alone and does not block the pointer.
    ui_.Toggle("Canvas/Screen/ComboBox");
    ASSERT_TRUE(box_->IsOpen());
    EXPECT_EQ(Panel()->parent(), canvas_->transform());
    EXPECT_TRUE(Panel()->gameObject()->activeInHierarchy());
    Frames(1);
    // The last sibling is drawn on top, so the panel has to end up after the cover.
    EXPECT_EQ(Panel()->GetSiblingIndex(), canvas_->transform()->childCount() - 1);
    // It hangs from the box's lower-left corner and takes the box's width.
    engine::Canvas::ForceUpdateCanvases();
    const core::Rect boxRect = ui_.ScreenRectOf("Canvas/Screen/ComboBox");
    auto* panelRt = Panel();
    const core::Rect panelRect = engine::RectTransformUtility::ScreenRect(*panelRt);
    EXPECT_NEAR(panelRect.xMin(), boxRect.xMin(), 1e-3f);
    // Screen y grows upwards, so the panel's top edge meets the box's bottom edge.
    EXPECT_NEAR(panelRect.yMax(), boxRect.yMin(), 1e-3f);
    EXPECT_NEAR(panelRect.width, boxRect.width, 1e-3f);

    // The list follows the box while it is open.
    uitest::RectOf(box_->gameObject())->SetAnchoredPosition({100.0f, -50.0f});
    Frames(2);
    engine::Canvas::ForceUpdateCanvases();
    const core::Rect moved = ui_.ScreenRectOf("Canvas/Screen/ComboBox");
    EXPECT_NEAR(engine::RectTransformUtility::ScreenRect(*panelRt).xMin(), moved.xMin(), 1e-3f);

    TapElement(1);
    EXPECT_EQ(box_->GetValue(), "beta");
    EXPECT_FALSE(box_->IsOpen());
    EXPECT_EQ(Panel()->parent(), box_->transform());
    EXPECT_FALSE(ui_.IsOn("Canvas/Screen/ComboBox"));
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());
}

TEST_F(QGComboBoxTest, StepsMoveTheListWithinItsEntries) {
    box_->SetElements(Names(7));
    ui_.Toggle("Canvas/Screen/ComboBox");
    Frames(1);
    engine::ScrollRect& scroll = *box_->scroll;

    box_->NextScrollPosition();
    EXPECT_EQ(box_->currentIndexPos, 1);
    // The position is 1 at the top and 0 at the bottom, one step being 1 / (entries - 1): with 7
    // entries, index 1 gives 1 - 1/6, about 0.833.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 1.0f / 6.0f, 1e-4f);

    box_->currentIndexPos = 0;
    box_->PreviousScrollPosition();
    EXPECT_EQ(box_->currentIndexPos, 0);  // the first stays the first
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);

    box_->SetScrollPosition(6);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    box_->NextScrollPosition();
    EXPECT_EQ(box_->currentIndexPos, 6);  // the last stays the last

    box_->currentIndexPos = 40;  // out of range (say, after entries went): brought back first
    box_->PreviousScrollPosition();
    // 40 is first brought to the last index, 6, and one step back gives 5, which puts the list at
    // 1 - 5/6.
    EXPECT_EQ(box_->currentIndexPos, 5);

    Frames(1);
    box_->OnUpdateClickEdit();  // a click in the list in this very frame
    box_->SetScrollPosition(2);
    EXPECT_EQ(box_->currentIndexPos, 2);
    // The index takes the new value, but the list keeps the place of index 5: in the frame of a
    // click inside the list, the move is held back.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 5.0f / 6.0f, 1e-4f);
    Frames(1);
    box_->SetScrollPosition(3);  // a later frame: the list moves
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(QGComboBoxTest, TheArrowButtonsStepThroughTheScene) {
    box_->SetElements(Names(7));
    ui_.Toggle("Canvas/Screen/ComboBox");
    Frames(1);
    ui_.Press("Canvas/List/Down");
    ui_.Press("Canvas/List/Down");
    EXPECT_EQ(box_->currentIndexPos, 2);
    ui_.Press("Canvas/List/Up");
    EXPECT_EQ(box_->currentIndexPos, 1);
}

TEST_F(QGComboBoxTest, FewerThanTwoEntriesNeverScroll) {
    box_->SetElements({"only"});
    box_->currentIndexPos = 0;
    // The last index is 0 here, and a step of 1 / (entries - 1) would divide by zero.
    box_->NextScrollPosition();
    EXPECT_EQ(box_->currentIndexPos, 0);
}

TEST_F(QGComboBoxTest, HidingTheBoxClosesItsOpenList) {
    box_->SetElements({"a", "b"});
    ui_.Toggle("Canvas/Screen/ComboBox");
    ASSERT_TRUE(box_->IsOpen());
    // The open panel hangs from the canvas, so switching off the box's screen would not hide it by
    // itself; the box has to close it and take it back.
    ui_.Find("Canvas/Screen")->SetActive(false);
    EXPECT_FALSE(box_->IsOpen());
    EXPECT_EQ(Panel()->parent(), box_->transform());
    EXPECT_FALSE(Panel()->gameObject()->activeInHierarchy());
    ui_.Find("Canvas/Screen")->SetActive(true);
    Frames(1);
    EXPECT_FALSE(box_->GetComponent<engine::Toggle>()->isOn());
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());
    engine::Destroy(box_->gameObject());
    Frames(1);
    EXPECT_EQ(ui_.TryFind("Canvas/List"), nullptr);
}

TEST_F(QGComboBoxTest, TestFillsTenEntries) {
    box_->Test();
    ASSERT_EQ(box_->Elements().size(), 10u);
    EXPECT_EQ(box_->Elements()[9]->GetComponentInChildren<engine::Text>(true)->text(), "test10");
    EXPECT_TRUE(BarShown());
}

}  // namespace
