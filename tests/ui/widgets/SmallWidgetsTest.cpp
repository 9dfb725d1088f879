/*
 * Tests small widgets on an 800 by 600 canvas: the progress bar places its fill by anchors, the
 * hold button tells a click from a hold by how long the press lasts, the label shortens text that
 * overflows, and an animator state calls the turn manager when it is left. Holds, trimming and
 * state changes need simulated time or frames to pass before they show, so the order of Advance,
 * Frames and pointer calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/bus/Callback.h"
#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/widgets/HoldButton.h"
#include "ui/widgets/QGProgressBar.h"
#include "ui/widgets/TextEllipis.h"
#include "ui/widgets/TimeAndXpBarAnim.h"
#include "ui/widgets/WidgetComponents.h"

namespace {

using engine::testing::UIDriver;

class SmallWidgetsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterWidgetComponents();
        engine::Screen::SetResolution(800, 600);
        uitest::MakeEventSystem();
        canvas_ = uitest::MakeCanvas("Canvas");
    }

    engine::GameObject* canvas_ = nullptr;
    UIDriver ui_;
};

// --- progress bar

TEST_F(SmallWidgetsTest, ProgressBarClampsAndPlacesTheFillInsideThePaddings) {
    engine::GameObject* bar = uitest::MakeRect("Bar", canvas_);
    auto* progress = bar->AddComponent<QGProgressBar>();
    engine::RectTransform* fill = uitest::RectOf(uitest::MakeImage("Fill", bar));
    progress->SetProgress(0.3f);  // no fill yet: only stored
    EXPECT_FLOAT_EQ(progress->progress(), 0.3f);
    progress->progressSprite = fill;

    struct BarCase {
        core::Vector2 minPadding, maxPadding;
        float progress;
        float stored;
        core::Vector2 anchorMin, anchorMax;
    };
    // Each padding is limited to 0..0.5, and the progress scales the width left between them.
    // First case: the right edge is 0.1 + 0.5 * (1 - 0.1 - 0.1) = 0.5 and the top is 1 - 0.2 =
    // 0.8. Last case: 0.7 becomes 0.5, -0.1 becomes 0 and 0.6 becomes 0.5, so the fill starts at
    // (0.5, 0) and ends at 1 - 0.25 = 0.75 and 1 - 0.5 = 0.5.
    const BarCase cases[] = {
        {{0.1f, 0.2f}, {0.1f, 0.2f}, 0.5f, 0.5f, {0.1f, 0.2f}, {0.5f, 0.8f}},
        {{0, 0}, {0, 0}, 1.5f, 1.0f, {0, 0}, {1, 1}},
        {{0, 0}, {0, 0}, -0.5f, 0.0f, {0, 0}, {0, 1}},
        {{0.7f, -0.1f}, {0.25f, 0.6f}, 1.0f, 1.0f, {0.5f, 0.0f}, {0.75f, 0.5f}},  // pads clamped
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.progress);
        progress->SetMinPadding(c.minPadding);
        progress->SetMaxPadding(c.maxPadding);
        progress->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(progress->progress(), c.stored);
        EXPECT_NEAR(fill->anchorMin().x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(fill->anchorMin().y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(fill->anchorMax().x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(fill->anchorMax().y, c.anchorMax.y, 1e-6f);
    }
}

// --- hold button

class HoldButtonTest : public SmallWidgetsTest {
protected:
    void SetUp() override {
        SmallWidgetsTest::SetUp();
        button_ = uitest::MakeImage("Hold", canvas_, uitest::At(100, 100, 200, 80))
                      ->AddComponent<HoldButton>();
        button_->requiredHoldTime = 0.5f;
        button_->onClick.AddListener(Callback<>([this] { ++clicks_; }));
        button_->onHoldClickDown.AddListener(Callback<>([this] { ++holdDowns_; }));
        button_->onHoldClickUp.AddListener(Callback<>([this] { ++holdUps_; }));
        Frames(1);
        centre_ = ui_.ScreenCenterOf("Canvas/Hold");
    }

    HoldButton* button_ = nullptr;
    core::Vector2 centre_;
    int clicks_ = 0;
    int holdDowns_ = 0;
    int holdUps_ = 0;
};

TEST_F(HoldButtonTest, AShortPressIsAnOrdinaryClick) {
    ui_.PointerDownAt(centre_);
    Advance(0.3);
    ui_.PointerUpAt(centre_);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(holdDowns_, 0);
    EXPECT_EQ(holdUps_, 0);
    // Releasing clears the held time, so short presses do not add up to a hold.
    EXPECT_FLOAT_EQ(button_->pointerDownTimer, 0.0f);
}

TEST_F(HoldButtonTest, AHeldPressReportsTheHoldInsteadOfAClick) {
    ui_.PointerDownAt(centre_);
    Advance(0.45);
    EXPECT_EQ(holdDowns_, 0);
    // 0.45 + 0.1 = 0.55 s passes the required 0.5 s while the pointer is still down, so the hold
    // is reported by time passing and not by the release.
    Advance(0.1);
    EXPECT_EQ(holdDowns_, 1);  // while still held
    EXPECT_TRUE(button_->buttonHolded);
    Advance(2.0);
    EXPECT_EQ(holdDowns_, 1);  // once per press
    EXPECT_EQ(holdUps_, 0);
    ui_.PointerUpAt(centre_);
    EXPECT_EQ(holdUps_, 1);
    EXPECT_EQ(clicks_, 0);

    ui_.Press("Canvas/Hold");  // the next short press clicks again
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(holdUps_, 1);
}

// --- text ellipsis

class TextEllipisTest : public SmallWidgetsTest {
protected:
    TextEllipis* MakeLabel(float width, float height, const std::string& text) {
        auto* label = uitest::MakeRect("Label", canvas_, uitest::At(0, 0, width, height))
                          ->AddComponent<TextEllipis>();
        label->SetEllpisis(true);
        label->SetText(text);
        return label;
    }
    const std::string longText_ =
        "The quick brown fox jumps over the lazy dog and keeps running far away";
};

TEST_F(TextEllipisTest, OverflowBothWaysEndsWithDotsOneFrameLater) {
    TextEllipis* label = MakeLabel(120, 20, longText_);
    const int32_t laidOut = label->characterCountVisible();
    // How many characters are laid out depends on the font, so the test reads the count. It has to
    // be below the full length, meaning an overflow, and above 4, so that some text is left before
    // the dots.
    ASSERT_GT(laidOut, 4);
    ASSERT_LT(laidOut, static_cast<int32_t>(longText_.size()));
    Frames(1);
    EXPECT_EQ(label->text(), longText_);  // this frame still draws the full text
    EXPECT_EQ(label->fullText, longText_);
    Frames(1);
    // Four characters make way for three dots: with 20 laid out, 16 remain and the result is 19
    // long.
    EXPECT_EQ(label->text(), longText_.substr(0, laidOut - 4) + "...");
    Frames(3);
    EXPECT_EQ(label->text(), longText_.substr(0, laidOut - 4) + "...");  // it settles
}

TEST_F(TextEllipisTest, TextThatFitsOneWayIsNeverTrimmed) {
    struct FitCase {
        const char* name;
        float width, height;
        std::string text;
        bool ellipsis;
    };
    // Trimming needs an overflow in both directions. The short text fits the width of 400 though
    // not the height of 5, and the long one wraps inside 600; the last case overflows both ways
    // but has the ellipsis off.
    const FitCase cases[] = {
        {"fits in width", 400, 5, "Short", true},
        {"fits in height", 120, 600, longText_, true},
        {"ellipsis off", 120, 20, longText_, false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextEllipis* label = MakeLabel(c.width, c.height, c.text);
        label->SetEllpisis(c.ellipsis);
        Frames(3);
        EXPECT_EQ(label->text(), c.text);
        engine::Destroy(label->gameObject());
        Frames(1);
    }
}

TEST_F(TextEllipisTest, ATextSetWhileWaitingIsNotOverwritten) {
    TextEllipis* label = MakeLabel(120, 20, longText_);
    Frames(1);
    // The frame before has found the overflow and left the trimmed text pending. A new text has to
    // cancel that, or the old words would come back over it.
    label->SetText("New");
    Frames(3);
    EXPECT_EQ(label->text(), "New");
}

TEST_F(TextEllipisTest, SwitchingTheEllipsisOnTruncatesLines) {
    auto* label = uitest::MakeRect("L", canvas_)->AddComponent<TextEllipis>();
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    label->SetEllpisis(false);
    EXPECT_EQ(label->verticalOverflow, engine::VerticalWrapMode::Overflow);
    // Switching the ellipsis on forces vertical truncation, while switching it off leaves the mode
    // as it was.
    label->SetEllpisis(true);
    EXPECT_EQ(label->verticalOverflow, engine::VerticalWrapMode::Truncate);
}

// --- HUD opening hook

class FakeTurnManager : public engine::Behaviour, public IMatchStartPartTwo {
public:
    void InitPartTwo() override { ++calls; }
    int calls = 0;
};

// The widget hangs on the Opening state as a behaviour. Exit time 1 means one full pass of the
// state, here about one second, before Idle follows.
constexpr const char* kOpening = R"({
  "layers": [{"states": [
    {"name": "Opening", "behaviours": [{"type": "TimeAndXpBarAnim"}],
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Idle"}]}]})";

TEST_F(SmallWidgetsTest, LeavingTheOpeningStateStartsTheSecondHalfOfTheMatchStart) {
    auto* manager = engine::GameObject::Create("Round_Manager")->AddComponent<FakeTurnManager>();
    auto* hud = engine::GameObject::Create("Hud")->AddComponent<engine::Animator>();
    hud->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("hud", kOpening));
    // 0.9 s is still inside Opening and 1.1 s is past it, so the call comes from leaving the
    // state. The test does not hand the manager to the HUD; the behaviour has to find it.
    Advance(0.9);
    EXPECT_EQ(manager->calls, 0);
    Advance(0.2);
    EXPECT_EQ(hud->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_EQ(manager->calls, 1);
    Advance(3.0);
    EXPECT_EQ(manager->calls, 1);
}

TEST_F(SmallWidgetsTest, WithoutATurnManagerTheOpeningOnlyWarns) {
    auto* hud = engine::GameObject::Create("Hud")->AddComponent<engine::Animator>();
    hud->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("hud", kOpening));
    core::LogCapture log;
    Advance(1.1);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "no turn manager"));
}

}  // namespace
