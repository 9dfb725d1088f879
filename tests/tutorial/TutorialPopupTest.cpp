/*
 * Drives the tutorial's pop-up, fading text and hand through simulated time and checks what shows,
 * where it stands and when it ends. A test sets a widget up, starts it, moves the clock with
 * Advance or Frames and reads the state back. Taps go in through the manager's OnClickCatched, so
 * the way from the manager to the pop-up is covered too, while the catcher's active state tells
 * whether a tap is awaited.
 */
#include "tutorial/TutorialPopup.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTextFade.h"

namespace {

using tutorialtest::TutorialFixture;

// The narrator pop-up, the fading text and the hand on the running tutorial's canvas.
class TutorialWidgetsTest : public TutorialFixture {
protected:
    // The defaults are applied on the first frame, so that frame has to pass here; otherwise it
    // would overwrite what a test sets before advancing time.
    void SetUp() override {
        TutorialFixture::SetUp();
        manager->tutorialCanvas->SetActive(true);
        Frames(1);  // the widgets' first frame: hidden, defaults applied
    }
    TutorialTextFade* Fade() { return manager->GetTextFade(); }
};

// One row of the hide table, with times in unscaled seconds counted from Show. Of the times, a row
// with a tap uses only tapAt; a row without one uses stillShownAt and the later hiddenBy.
struct HideCase {
    const char* name;
    float timeScale;
    double tapAt;  // seconds; negative: no tap
    double hiddenBy;
    double stillShownAt;
};

class PopupHideTest : public TutorialWidgetsTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(PopupHideTest, ADelayAndATapHideWhicheverComesFirst) {
    const HideCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    int hidden = 0;
    popup->SetText("Welcome, summoner");
    popup->SetDelayBeforeHide(3.0f);
    popup->SetClickToHide(true);
    popup->SetHideCallback([&] { ++hidden; });
    popup->Show();
    EXPECT_TRUE(catcher->activeSelf());
    if (c.tapAt >= 0) {
        Advance(c.tapAt);
        EXPECT_TRUE(popup->IsVisible());
        manager->OnClickCatched();
    } else {
        Advance(c.stillShownAt);
        EXPECT_TRUE(popup->IsVisible());
        Advance(c.hiddenBy - c.stillShownAt);
    }
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(catcher->activeSelf());
    EXPECT_EQ(hidden, 1);
    // In the TapFirst row the 3 second delay would run out two seconds after the tap, so a timer
    // left running would show here as a second callback.
    manager->OnClickCatched();
    Advance(5.0);
    EXPECT_EQ(hidden, 1) << "the callback runs once";
    // A normal hide puts the defaults back.
    EXPECT_FALSE(popup->IsClickToHide());
    EXPECT_FLOAT_EQ(popup->GetDelayBeforeHide(), 0.0f);
}

// The delay of 3 runs in scaled time. At half speed 5.9 seconds count as 2.95, still shown, and
// 6.05 count as 3.025, hidden. At scale 0 it never runs out, so after a minute only the tap hides
// the text.
INSTANTIATE_TEST_SUITE_P(Cases, PopupHideTest,
                         ::testing::Values(HideCase{"TapFirst", 1.0f, 1.0, 1.0, 0.0},
                                           HideCase{"DelayFirst", 1.0f, -1.0, 3.05, 2.95},
                                           HideCase{"HalfSpeed", 0.5f, -1.0, 6.05, 5.9},
                                           HideCase{"FrozenTimeTapOnly", 0.0f, 60.0, 60.0, 0.0}),
                         [](const ::testing::TestParamInfo<HideCase>& info) {
                             // GoogleTest makes this part of the test's name, so row names must be
                             // unique and free of spaces and punctuation.
                             return info.param.name;
                         });

TEST_F(TutorialWidgetsTest, WithoutDelayOrTapTheTextStaysUntilAStepHidesIt) {
    popup->SetText("Stay");
    popup->Show();
    EXPECT_FALSE(catcher->activeSelf());
    manager->OnClickCatched();
    Advance(30.0);
    EXPECT_TRUE(popup->IsVisible());
    popup->Hide();
    EXPECT_FALSE(popup->IsVisible());
}

TEST_F(TutorialWidgetsTest, AnEmptyTextIsAHideThatRunsAPendingCallback) {
    int hidden = 0;
    popup->SetText("First");
    popup->Show();
    popup->SetHideCallback([&] { ++hidden; });
    popup->SetText("");
    popup->Show();
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(hidden, 1);
    popup->Show();
    EXPECT_EQ(hidden, 1);
}

// The second Show closes the first text as it opens the next: the old callback runs once, but
// position, size and click-to-hide carry over, so a caller who wants the defaults must hide
// normally in between.
TEST_F(TutorialWidgetsTest, ShowingAgainEndsTheOldTextWithoutItsDefaults) {
    int hidden = 0;
    popup->SetText("One");
    popup->SetPosition({120.0f, -40.0f});
    popup->SetSize(300, 200);
    popup->SetClickToHide(true);
    popup->SetHideCallback([&] { ++hidden; });
    popup->Show();
    popup->SetText("Two");
    popup->Show();
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_TRUE(catcher->activeSelf());
    EXPECT_EQ(popup->GetPosition(), core::Vector2(120.0f, -40.0f));
    EXPECT_EQ(popup->GetSize(), core::Vector2(300.0f, 200.0f));
    // Hide(false) keeps them for the next text too; a normal hide does not.
    popup->Hide(false);
    EXPECT_EQ(popup->GetPosition(), core::Vector2(120.0f, -40.0f));
    EXPECT_TRUE(popup->IsClickToHide());
    popup->Show();
    popup->Hide();
    EXPECT_EQ(popup->GetPosition(), core::Vector2(0.0f, 0.0f));
    EXPECT_EQ(popup->GetSize(), core::Vector2(700.0f, 400.0f));
    EXPECT_FALSE(popup->IsClickToHide());
}

TEST_F(TutorialWidgetsTest, SwitchingClickToHideOffTakesTheCatcherAwayAtOnce) {
    popup->SetText("Read me");
    popup->SetClickToHide(true);
    popup->Show();
    popup->SetClickToHide(false);
    EXPECT_FALSE(catcher->activeSelf());
    manager->OnClickCatched();
    EXPECT_TRUE(popup->IsVisible());
}

TEST_F(TutorialWidgetsTest, TheFadingTextRisesAndFadesOverItsTime) {
    TutorialTextFade* fade = Fade();
    ASSERT_NE(fade, nullptr);
    fade->transform()->SetPosition({10.0f, 20.0f, 0.0f});
    fade->SetText("+5");
    fade->Show();
    // The rise is uneven: from y 20 the text gains 50 after 0.3 seconds and 150 after 1.5, where a
    // steady pace would have given 30 by the first check.
    Advance(0.3);
    EXPECT_NEAR(fade->transform()->position().y, 70.0f, 0.5f);
    Advance(1.2);
    EXPECT_NEAR(fade->transform()->position().y, 170.0f, 0.5f);
    EXPECT_NEAR(fade->textComponent->color.a, 0.0f, 0.02f);
    EXPECT_TRUE(fade->graphic->activeSelf());
    Frames(2);
    EXPECT_FALSE(fade->graphic->activeSelf()) << "hidden once the time is up, not destroyed";
    EXPECT_NE(manager->GetTextFade(), nullptr);
}

// ---- The hand ----

TEST_F(TutorialWidgetsTest, AMoveWithHoldsEndsAfterItsTimeOnItsEndPoint) {
    hand->PutDown();
    // Travel takes 1 second, with a hold of 0.5 before and after, then a pause of 1 that matters
    // only when looping. At 1.0 the hand is half way, at 1.9 it is in the last hold, and at 2.1 it
    // is done without waiting for the pause.
    hand->AnimateMoveLinear(core::Vector3(0.0f, 0.0f, 0.0f), core::Vector3(100.0f, 0.0f, 0.0f),
                            1.0f, 0.5f, 0.5f, 1.0f, false);
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_FALSE(hand->IsDone());
    Advance(1.0);
    EXPECT_NEAR(hand->transform()->position().x, 50.0f, 2.0f);
    Advance(0.9);
    EXPECT_FALSE(hand->IsDone());
    Advance(0.2);
    EXPECT_TRUE(hand->IsDone());
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_EQ(hand->transform()->position(), core::Vector3(100.0f, 0.0f, 0.0f));
}

TEST_F(TutorialWidgetsTest, ALoopingMovePausesOnItsEndThenStartsOver) {
    hand->AnimateMoveLinear(core::Vector3(0.0f, 0.0f, 0.0f), core::Vector3(100.0f, 0.0f, 0.0f),
                            1.0f, 0.5f, 0.5f, 1.0f, true);
    Advance(2.9);  // holds 0.5 + travel 1 + hold 0.5, then the pause
    EXPECT_EQ(hand->transform()->position(), core::Vector3(100.0f, 0.0f, 0.0f));
    // One pass lasts 3 seconds with its pause, so 3.2 is 0.2 into the next pass, inside its
    // opening hold, and the hand stands exactly on the start.
    Advance(0.3);
    EXPECT_EQ(hand->transform()->position(), core::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(hand->IsDone());
}

TEST_F(TutorialWidgetsTest, ATapOnAnObjectFollowsItWithItsOffset) {
    engine::GameObject* target = engine::GameObject::Create("Chest");
    target->transform()->SetPosition({200.0f, 100.0f, 0.0f});
    hand->AnimateClickAtPosition(target, 0.5f, 1.0f, true, 50.0f, 50.0f);
    EXPECT_EQ(hand->transform()->position(), core::Vector3(250.0f, 150.0f, 0.0f))
        << "the first step runs inside the call";
    target->transform()->SetPosition({-100.0f, 0.0f, 0.0f});
    Advance(0.7);
    EXPECT_EQ(hand->transform()->position(), core::Vector3(-50.0f, 50.0f, 0.0f));
    // A target that goes leaves the hand tapping where it is.
    engine::Object::DestroyImmediate(target);
    Advance(3.0);
    EXPECT_EQ(hand->transform()->position(), core::Vector3(-50.0f, 50.0f, 0.0f));
    EXPECT_FALSE(hand->IsDone());
    // Hiding ends even a looping gesture; the Show below brings the hand back where it stood.
    hand->Hide();
    EXPECT_TRUE(hand->IsDone());
    EXPECT_FALSE(hand->IsVisible());
    hand->Show();
    EXPECT_EQ(hand->transform()->position(), core::Vector3(-50.0f, 50.0f, 0.0f));
}

TEST_F(TutorialWidgetsTest, ANewGestureReplacesTheRunningOneAtOnce) {
    hand->AnimateMoveLinear(core::Vector3(0.0f, 0.0f, 0.0f), core::Vector3(100.0f, 0.0f, 0.0f),
                            1.0f, 0.0f, 0.0f, 0.0f, true);
    Advance(0.5);
    hand->AnimateClickAtPosition(core::Vector3(7.0f, 8.0f, 0.0f), 0.5f, 1.0f, false);
    EXPECT_EQ(hand->transform()->position(), core::Vector3(7.0f, 8.0f, 0.0f));
    // Outlasts the tap's 0.5 + 1.0 seconds. The old move would loop on through this time, so the
    // unchanged position shows that it no longer steers the hand.
    Advance(1.6);
    EXPECT_TRUE(hand->IsDone());
    EXPECT_EQ(hand->transform()->position(), core::Vector3(7.0f, 8.0f, 0.0f));
    // An empty routine counts as finished at once, with no frame needed.
    hand->StartAnimation(engine::Routine());
    EXPECT_TRUE(hand->IsDone());
}

}  // namespace
