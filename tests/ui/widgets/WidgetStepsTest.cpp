/*
 * Checks the `ui` helpers that set label texts and show or hide objects, by calling them on live
 * engine objects and reading the result back from those objects. The first fixture gives each test
 * a canvas with one label and one image; the second adds a row whose inactive panel holds a
 * caption, for the helpers that look a child up by path. Targets are passed as plain pointers and
 * as engine::Ref handles. Null, destroyed and missing targets must be skipped without a change to
 * the other objects.
 */
#include "ui/widgets/WidgetSteps.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

class WidgetStepsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas_ = uitest::MakeCanvas("Canvas");
        label_ = uitest::MakeRect("Label", canvas_)->AddComponent<engine::Text>();
        image_ = uitest::MakeImage("Image", canvas_)->GetComponent<engine::Image>();
    }

    // Plain pointers that own nothing: once a test has destroyed an object, its pointer here must
    // not be used again.
    engine::GameObject* canvas_ = nullptr;
    engine::Text* label_ = nullptr;
    engine::Image* image_ = nullptr;
};

TEST_F(WidgetStepsTest, LabelsTakeTheTextAndPlayersTextsLoseTheirMarkup) {
    ui::SetLabel(engine::Ref<engine::Text>(label_), "<b>12</b>");
    EXPECT_EQ(label_->text(), "<b>12</b>");
    EXPECT_TRUE(label_->supportRichText);
    ui::SetLabel(label_, "13");
    EXPECT_EQ(label_->text(), "13");
    // The string is kept whole, tags included; what changes is supportRichText, so a nickname
    // cannot colour itself and its tags show as typed.
    ui::SetUserLabel(engine::Ref<engine::Text>(label_), "<color=red>Bob</color>");
    EXPECT_EQ(label_->text(), "<color=red>Bob</color>");
    EXPECT_FALSE(label_->supportRichText);
}

TEST_F(WidgetStepsTest, ShowsAndHidesObjectsAndTheObjectsOfComponents) {
    engine::GameObject* object = label_->gameObject();
    ui::SetShown(object, false);
    EXPECT_FALSE(object->activeSelf());
    ui::SetShown(engine::Ref<engine::GameObject>(object), true);
    EXPECT_TRUE(object->activeSelf());
    // The label's object was shown again just above, so finding it inactive now proves that a
    // component's handle acts on the object holding it.
    ui::SetShown(engine::Ref<engine::Text>(label_), false);
    EXPECT_FALSE(object->activeSelf());
    ui::SetShown(engine::Ref<engine::Image>(image_), false);
    EXPECT_FALSE(image_->gameObject()->activeSelf());
}

TEST_F(WidgetStepsTest, UnsetAndDestroyedReferencesAreLeftAlone) {
    // Taken before the destruction, so that the handle had a live target to lose. The frame run
    // after Destroy lets the removal take effect before the handle is tested.
    const engine::Ref<engine::Text> destroyed(label_);
    engine::Object::Destroy(label_->gameObject());
    Frames(1);
    ASSERT_FALSE(destroyed);
    ui::SetLabel(destroyed, "x");
    ui::SetUserLabel(destroyed, "x");
    ui::SetShown(destroyed, false);
    ui::SetLabel(static_cast<engine::Text*>(nullptr), "x");
    ui::SetShown(static_cast<engine::GameObject*>(nullptr), false);
    ui::SetShown(engine::Ref<engine::GameObject>(), false);
    ui::SetShown(engine::Ref<engine::Image>(), false);
    // The image was never passed to a helper, so it must still be active.
    EXPECT_TRUE(image_->gameObject()->activeSelf());
}

// Pieces found by path under a root: a caption two levels down (found while its parent is
// inactive, as Transform::Find does), a picture without a label beside it.
class WidgetStepsChildTest : public WidgetStepsTest {
protected:
    void SetUp() override {
        WidgetStepsTest::SetUp();
        row_ = uitest::MakeRect("Row", canvas_);
        panel_ = uitest::MakeRect("Panel", row_);
        caption_ = uitest::MakeRect("Caption", panel_)->AddComponent<engine::Text>();
        uitest::MakeImage("Icon", row_);
        caption_->SetText("old");
        // Only the panel is switched off: the caption's own activeSelf stays true although it is
        // not shown.
        panel_->SetActive(false);
    }

    engine::GameObject* row_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::Text* caption_ = nullptr;
};

TEST_F(WidgetStepsChildTest, ChildLabelsAreFoundByPathUnderObjectsTransformsAndComponents) {
    EXPECT_EQ(ui::LabelOf(row_->transform()->Find("Panel/Caption")), caption_);
    EXPECT_EQ(ui::LabelOf(row_->transform()->Find("Icon")), nullptr);
    EXPECT_EQ(ui::LabelOf(nullptr), nullptr);

    ui::SetChildLabel(row_, "Panel/Caption", "1");
    EXPECT_EQ(caption_->text(), "1");
    ui::SetChildLabel(panel_->transform(), "Caption", "2");
    EXPECT_EQ(caption_->text(), "2");
    auto* button = panel_->AddComponent<engine::Button>();
    // The path starts at the object that holds the component, so from the panel's button it is
    // "Caption", not "Panel/Caption".
    ui::SetChildLabel(engine::Ref<engine::Button>(button), "Caption", "3");
    EXPECT_EQ(caption_->text(), "3");
}

TEST_F(WidgetStepsChildTest, ChildLabelsLeaveEverythingAloneWithoutALabelAtThePath) {
    const struct {
        const engine::GameObject* root;
        const char* path;
    } cases[] = {
        {row_, "Icon"},           // a child without a label
        {row_, "Caption"},        // not a direct child
        {row_, "Panel/Missing"},  // no such child
        {nullptr, "Panel/Caption"},
    };
    for (const auto& c : cases) {
        ui::SetChildLabel(c.root, c.path, "new");
        EXPECT_EQ(caption_->text(), "old") << c.path;
    }
    ui::SetChildLabel(static_cast<const engine::Transform*>(nullptr), "Caption", "new");
    ui::SetChildLabel(engine::Ref<engine::Button>(), "Caption", "new");
    EXPECT_EQ(caption_->text(), "old");
}

TEST_F(WidgetStepsChildTest, ChildrenAreShownAndHiddenByPathAndMissingOnesAreSkipped) {
    engine::GameObject* caption = caption_->gameObject();
    ui::SetChildShown(row_, "Panel", true);
    EXPECT_TRUE(panel_->activeSelf());
    ui::SetChildShown(row_->transform(), "Panel/Caption", false);
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_TRUE(panel_->activeSelf());

    // The caption is hidden and the panel shown by now, so a search that went deeper than direct
    // children, or a null root that was not skipped, would flip one of the states checked below.
    ui::SetChildShown(row_, "Caption", true);
    ui::SetChildShown(row_, "Panel/Missing", true);
    ui::SetChildShown(static_cast<const engine::GameObject*>(nullptr), "Panel", false);
    ui::SetChildShown(static_cast<const engine::Transform*>(nullptr), "Panel", false);
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_TRUE(row_->activeSelf());
}

}  // namespace
