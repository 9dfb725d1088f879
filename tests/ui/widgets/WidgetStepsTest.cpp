#include "ui/widgets/WidgetSteps.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Object.h"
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
    ui::SetShown(engine::Ref<engine::Text>(label_), false);
    EXPECT_FALSE(object->activeSelf());
    ui::SetShown(engine::Ref<engine::Image>(image_), false);
    EXPECT_FALSE(image_->gameObject()->activeSelf());
}

TEST_F(WidgetStepsTest, UnsetAndDestroyedReferencesAreLeftAlone) {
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
    EXPECT_TRUE(image_->gameObject()->activeSelf());
}

}  // namespace
