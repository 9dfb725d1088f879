/*
 * Checks UIDriver against a small canvas built in code: path lookup, presses, reading what is
 * shown, and setting sliders. SetUp builds Canvas/Panel/OK on top of the engine fixture and counts
 * the button's clicks in clicks_, so a test can tell a press that arrived from one that was
 * refused. Refusals come as DriverError, whose text Failure turns into a string to compare. The
 * expected messages contain the object names given in SetUp, so the two change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"

namespace {

using engine::testing::DriverError;
using engine::testing::UIDriver;
using uitest::At;

class UIDriverTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The base resets the runtime and makes the test scene, so the objects have to be built
        // after it.
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        uitest::MakeEventSystem();
        engine::GameObject* canvas = uitest::MakeCanvas("Canvas");
        engine::GameObject* panel = uitest::MakeRect("Panel", canvas, At(0, 0, 400, 400));
        button_ =
            uitest::MakeImage("OK", panel, At(10, 10, 100, 50))->AddComponent<engine::Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
    }

    // The driver's failure message, or "" when the action succeeded.
    template <class F>
    static std::string Failure(F&& action) {
        // Other exception types are not caught, so they still fail the test instead of passing as
        // a message.
        try {
            action();
        } catch (const DriverError& e) {
            return e.what();
        }
        return "";
    }

    UIDriver ui_;
    engine::Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(UIDriverTest, FindsByPathAndSaysHowFarAMissingPathGot) {
    EXPECT_EQ(ui_.Find("Canvas/Panel/OK"), button_->gameObject());
    EXPECT_EQ(ui_.Find("/Canvas/Panel"), button_->transform()->parent()->gameObject());
    EXPECT_EQ(ui_.TryFind("Canvas/Nope"), nullptr);
    EXPECT_EQ(Failure([&] { ui_.Find("Canvas/Panel/Cancel"); }),
              "no object 'Canvas/Panel/Cancel' (found up to 'Canvas/Panel')");
    EXPECT_EQ(Failure([&] { ui_.Find("Dialog/OK"); }), "no object 'Dialog/OK' (no such root)");
    // rfind(text, 0) can match at index 0 alone, so a result of 0 means the message starts with
    // that text, whatever follows it.
    EXPECT_EQ(Failure([&] {
                  ui_.Get<engine::Button>("Canvas/Panel");
              }).rfind("'Canvas/Panel' has no ", 0),
              0u);
}

TEST_F(UIDriverTest, PressRefusesCoveredAndInactiveObjects) {
    ui_.Press("Canvas/Panel/OK");
    EXPECT_EQ(clicks_, 1);

    // Made after Panel under the same canvas, and as large as the 800 by 600 screen, the cover
    // lies above the button.
    engine::GameObject* cover = uitest::MakeImage("Cover", ui_.Find("Canvas"), At(0, 0, 800, 600));
    EXPECT_EQ(Failure([&] {
                  ui_.Press("Canvas/Panel/OK");
              }).rfind("'Canvas/Panel/OK' is covered by 'Canvas/Cover'", 0),
              0u);
    // Still 1: the refused press did not reach the button.
    EXPECT_EQ(clicks_, 1);
    // The cover stays active but no longer takes the pointer, so the next press goes through to
    // the button.
    cover->GetComponent<engine::Image>()->raycastTarget = false;
    ui_.Press("Canvas/Panel/OK");
    EXPECT_EQ(clicks_, 2);

    // Switches off the parent alone; the button has to count as inactive through it.
    ui_.Find("Canvas/Panel")->SetActive(false);
    EXPECT_EQ(Failure([&] { ui_.Press("Canvas/Panel/OK"); }), "'Canvas/Panel/OK' is not active");
    EXPECT_FALSE(ui_.IsActive("Canvas/Panel/OK"));
    EXPECT_FALSE(ui_.IsInteractable("Canvas/Panel/OK"));
}

TEST_F(UIDriverTest, ReadsWhatTheScreenShows) {
    auto* image = button_->GetComponent<engine::Image>();
    image->color = core::Color(0.2f, 0.4f, 0.6f, 1.0f);
    image->type = engine::ImageType::Filled;
    image->SetFillAmount(0.25f);
    image->sprite = engine::Sprite::Create(nullptr, {0, 0, 32, 32}, {0.5f, 0.5f}, 100.0f, "icon");
    image->material = engine::Material::Create("UI/Glow");
    EXPECT_EQ(ui_.ColorOf("Canvas/Panel/OK"), core::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(ui_.FillOf("Canvas/Panel/OK"), 0.25f);
    EXPECT_EQ(ui_.SpriteOf("Canvas/Panel/OK")->name(), "icon");
    EXPECT_EQ(ui_.MaterialOf("Canvas/Panel/OK")->shader(), "UI/Glow");
    // Panel starts at x 0 and the button at 10 within it, 100 wide, so the rectangle spans x 10 to
    // 110 and holds the 50 probed below.
    const core::Rect r = ui_.ScreenRectOf("Canvas/Panel/OK");
    EXPECT_NEAR(r.x, 10.0f, 1e-3f);
    EXPECT_NEAR(r.width, 100.0f, 1e-3f);
    EXPECT_EQ(ui_.TopMostAt({50, 30}), button_->gameObject());
    // The button was made with an image and no text, so there is nothing to read.
    EXPECT_EQ(Failure([&] { ui_.TextOf("Canvas/Panel/OK"); }), "'Canvas/Panel/OK' shows no text");
}

// target is a fraction of the slider's range: with a maximum of 100, 0.75 expects the value 75.
struct SlideCase {
    const char* name;
    engine::SliderDirection direction;
    bool withHandle;
    float target;
};

TEST_F(UIDriverTest, SlideSetsTheValueThroughThePointerInEveryDirection) {
    const SlideCase cases[] = {
        {"left to right by the handle", engine::SliderDirection::LeftToRight, true, 0.75f},
        {"right to left by the handle", engine::SliderDirection::RightToLeft, true, 0.25f},
        {"bottom to top on the track", engine::SliderDirection::BottomToTop, false, 0.6f},
        {"top to bottom on the track", engine::SliderDirection::TopToBottom, false, 0.9f},
    };
    engine::GameObject* canvas = ui_.Find("Canvas");
    int made = 0;
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Names of their own, Slider0 to Slider3, keep a path from finding the slider of an
        // earlier case.
        const std::string name = "Slider" + std::to_string(made++);
        // Puts the track's 300 unit side along the direction of travel, upright or lying.
        const bool vertical = c.direction == engine::SliderDirection::BottomToTop ||
                              c.direction == engine::SliderDirection::TopToBottom;
        engine::GameObject* track = uitest::MakeImage(
            name, canvas, vertical ? At(500, 100, 30, 300) : At(450, 450, 300, 30));
        engine::GameObject* area =
            uitest::MakeRect("Area", track, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        engine::GameObject* fill =
            uitest::MakeImage("Fill", area, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        auto* slider = track->AddComponent<engine::Slider>();
        slider->direction = c.direction;
        slider->fillRect = uitest::RectOf(fill);
        if (c.withHandle) {
            engine::GameObject* handle =
                uitest::MakeImage("Handle", area, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}});
            slider->handleRect = uitest::RectOf(handle);
        }
        slider->SetMaxValue(100);
        // 50 differs from the expected 75, 25, 60 and 90, so a Slide without effect fails in each
        // case.
        slider->SetValue(50);
        ui_.Slide("Canvas/" + name, c.target);
        EXPECT_NEAR(ui_.ValueOf("Canvas/" + name), c.target * 100, 1e-2f);
        // Cases of the same orientation reuse one rectangle, so the finished slider is switched
        // off to keep it out of the next one's way.
        track->SetActive(false);
    }
}

}  // namespace
