/*
 * Checks the scaling and translating animations by stepping game time in fixed amounts and
 * comparing transforms with values worked out from simple curves. Each animation is made on an
 * inactive object, configured, then activated, so its first step already sees the settings. After
 * that, the frame count fixes the elapsed time, and the tests vary one thing at a time: mode,
 * target, clip, space, pausing, and what disabling restores.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"
#include "ui/curves/ScalingAnimation.h"
#include "ui/curves/TranslateAnimation.h"

namespace {

using engine::AnimationCurve;
using engine::GameObject;

class CurveAnimationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Sums of 0.125 carry no rounding error, so four frames are exactly 0.5 and the expected
        // values can be read straight off the curves.
        runtime().SetStepSize(0.125);  // exact in binary
    }

    // A component of type T on an inactive object, so that its settings are in place before
    // it is enabled.
    template <class T>
    T* Make(const char* name = "Animated") {
        // The caller has to activate the object once it is configured; until then no frame
        // advances the animation.
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        return go->AddComponent<T>();
    }

    static core::Vector3 ScaleOf(const engine::Component* c) {
        return c->transform()->localScale();
    }
};

void ExpectAnimatedNear(const core::Vector3& got, const core::Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST_F(CurveAnimationTest, DefaultCurvesGiveScaleOneOrTheOriginalPlusOne) {
    auto* plain = Make<ScalingAnimation>("Plain");
    // Unequal axes distinguish the two rules: the plain animation overwrites them all with the
    // default curve value 1, while the other adds each original value, so x becomes 3 + 1 = 4.
    plain->transform()->SetLocalScale({3.0f, 4.0f, 5.0f});
    plain->gameObject()->SetActive(true);
    auto* added = Make<ScalingAnimation>("Added");
    added->transform()->SetLocalScale({3.0f, 4.0f, 5.0f});
    added->_useOriginalScaleOnAnimation = true;
    added->gameObject()->SetActive(true);
    Frames(3);
    ExpectAnimatedNear(ScaleOf(plain), {1.0f, 1.0f, 1.0f});
    ExpectAnimatedNear(ScaleOf(added), {4.0f, 5.0f, 6.0f});
}

TEST_F(CurveAnimationTest, ScalesAlongItsCurvesOnGameTime) {
    auto* anim = Make<ScalingAnimation>();
    // The arguments are start time, start value, end time, end value, so x is 2t and y is 1 - t,
    // while z keeps its default of 1. At t = 0.125 that gives 0.25 and 0.875; at t = 0.5 it gives
    // 1 and 0.5.
    anim->XCurve() = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    anim->YCurve() = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    anim->gameObject()->SetActive(true);
    Frames(1);  // Start steps at 0, then the frame adds 0.125
    EXPECT_FLOAT_EQ(anim->Elapsed(), 0.125f);
    ExpectAnimatedNear(ScaleOf(anim), {0.25f, 0.875f, 1.0f});
    Frames(3);
    ExpectAnimatedNear(ScaleOf(anim), {1.0f, 0.5f, 1.0f});
    Advance(2.0);  // past the keys the curves hold their ends
    ExpectAnimatedNear(ScaleOf(anim), {2.0f, 0.0f, 1.0f});

    // Changing the mode of a running animation does not restart its time. The unified curve
    // returns t itself, so the three axes must equal the elapsed time read after the frame.
    anim->SetMode(ScalingAnimationMode::Unified);
    anim->UnifiedCurve() = AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 10.0f);
    Frames(1);
    const float t = anim->Elapsed();
    ExpectAnimatedNear(ScaleOf(anim), {t, t, t});
}

TEST_F(CurveAnimationTest, TheFirstStepComesBeforeTimeAdvances) {
    auto* anim = Make<ScalingAnimation>();
    // Starting the curve at 7 makes a step at time zero visible, since the untouched scale would
    // be 1.
    anim->XCurve() = AnimationCurve::Linear(0.0f, 7.0f, 1.0f, 8.0f);
    anim->gameObject()->SetActive(true);
    anim->Start();  // what the frame's start-up step does first
    EXPECT_EQ(anim->Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(anim).x, 7.0f);
}

TEST_F(CurveAnimationTest, DisablingContinuesOrRestartsAsSet) {
    for (bool reset : {false, true}) {
        auto* anim = Make<ScalingAnimation>();
        anim->XCurve() = AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 10.0f);
        anim->_resetAnimationWhenEnabled = reset;
        anim->gameObject()->SetActive(true);
        // Four frames bring the time to 0.5. Without the reset one more frame gives 0.625; with
        // it, time restarts at 0 and the frame gives 0.125.
        Frames(4);
        anim->SetEnabled(false);
        Frames(4);  // no time passes for a disabled animation
        anim->SetEnabled(true);
        // Checked before another frame runs, so the reset must have happened by the time enabling
        // returns and not in the next step.
        EXPECT_FLOAT_EQ(anim->Elapsed(), reset ? 0.0f : 0.5f) << reset;
        Frames(1);
        EXPECT_FLOAT_EQ(ScaleOf(anim).x, reset ? 0.125f : 0.625f) << reset;
    }
}

TEST_F(CurveAnimationTest, RestoresTheScaleFoundWhenEnabled) {
    auto* anim = Make<ScalingAnimation>();
    anim->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    anim->_restoreOriginalScaleWhenDisabled = true;
    anim->XCurve() = AnimationCurve::Linear(0.0f, 5.0f, 1.0f, 6.0f);
    anim->gameObject()->SetActive(true);
    Frames(2);
    // Two frames make t = 0.25, and the curve from 5 to 6 over one second gives 5.25.
    EXPECT_FLOAT_EQ(ScaleOf(anim).x, 5.25f);
    anim->SetEnabled(false);
    ExpectAnimatedNear(ScaleOf(anim), {2.0f, 2.0f, 2.0f});
    // The stored flag drops with the restore, so the scale saved for this run does not count as
    // stored afterwards.
    EXPECT_FALSE(anim->_originalScaleStored);
}

TEST_F(CurveAnimationTest, ScalesAnotherTargetWhenGivenOne) {
    auto* target = GameObject::Create("Target");
    auto* anim = Make<ScalingAnimation>();
    anim->SetTarget(target->transform());
    anim->XCurve() = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    anim->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, 3.0f);
    // With a separate target, the animation's own node must keep its scale; it takes over only
    // when that target has been destroyed.
    EXPECT_FLOAT_EQ(ScaleOf(anim).x, 1.0f);
    engine::DestroyImmediate(target);
    Frames(1);  // with its target gone it scales its own node
    EXPECT_FLOAT_EQ(ScaleOf(anim).x, 3.0f);
}

TEST_F(CurveAnimationTest, AClipAssignedAtRunTimeTakesOverModeIncluded) {
    auto* anim = Make<ScalingAnimation>();
    anim->XCurve() = AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
    anim->gameObject()->SetActive(true);
    Frames(1);
    // The y axis tells the modes apart: with separate curves it stays at the default 1, and a
    // unified clip moves it to 4.
    EXPECT_FLOAT_EQ(ScaleOf(anim).y, 1.0f);
    auto clip = std::make_shared<ScalingAnimationClip>();
    clip->SetMode(ScalingAnimationMode::Unified);
    clip->_unifiedCurve = AnimationCurve::Constant(0.0f, 1.0f, 4.0f);
    // The component's own mode is left as it was, so y reaching 4 shows that the clip supplies the
    // mode as well as the curve.
    anim->_clip = clip;
    EXPECT_FLOAT_EQ(ScaleOf(anim).y, 1.0f);  // not before the next step
    Frames(1);
    ExpectAnimatedNear(ScaleOf(anim), {4.0f, 4.0f, 4.0f});
}

TEST_F(CurveAnimationTest, AModeOutsideTheEnumerationIsAnError) {
    auto* anim = Make<ScalingAnimation>();
    anim->gameObject()->SetActive(true);
    // Setting the value is accepted; the error arises when a step has to choose a curve.
    anim->SetMode(static_cast<ScalingAnimationMode>(5));
    EXPECT_THROW(
        {
            try {
                anim->Animate();
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "Unexpected mode");
                // The inner handler checks the text, then rethrows so that the outer macro can
                // still check the exception type.
                throw;
            }
        },
        std::out_of_range);
    // Outside a direct call the same exception is caught by the frame loop, so it shows up as a
    // logged error and not as a throw.
    core::Log::ExpectMessage(core::LogLevel::Error, "Unexpected mode");
    Frames(1);  // the frame logs it and goes on
}

TEST_F(CurveAnimationTest, PausedGameTimeFreezesBothAnimations) {
    auto* scaling = Make<ScalingAnimation>();
    scaling->XCurve() = AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 10.0f);
    scaling->gameObject()->SetActive(true);
    auto* moving = Make<TranslateAnimation>();
    moving->XCurve() = AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 10.0f);
    moving->gameObject()->SetActive(true);
    Frames(2);
    // Two frames have put both animations at 0.25. With a time scale of 0 the next eight add
    // nothing, so times and transforms must stay there.
    engine::Time::SetTimeScale(0.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(scaling->Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(moving->Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(ScaleOf(scaling).x, 0.25f);
    EXPECT_FLOAT_EQ(moving->transform()->localPosition().x, 0.25f);
}

TEST_F(CurveAnimationTest, TranslationValuesArePositionsInTheChosenSpace) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    for (engine::Space space : {engine::Space::Self, engine::Space::World}) {
        auto* anim = Make<TranslateAnimation>();
        // Passing false keeps the local values, so the child sits at the parent's origin, at world
        // x = 100.
        anim->transform()->SetParent(parent->transform(), false);
        anim->SetSpaceMode(space);
        anim->XCurve() = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 8.0f);
        anim->YCurve() = AnimationCurve::Constant(0.0f, 1.0f, -3.0f);
        anim->gameObject()->SetActive(true);
        Frames(2);
        // Two frames give t = 0.25 and x = 8 * 0.25 = 2. The parent's offset of 100 separates the
        // cases: a value applied in the wrong space would miss by 100.
        const core::Vector3 want{2.0f, -3.0f, 0.0f};
        if (space == engine::Space::Self) {
            ExpectAnimatedNear(anim->transform()->localPosition(), want);
        } else {
            ExpectAnimatedNear(anim->transform()->position(), want);
        }
    }
}

TEST_F(CurveAnimationTest, RestoresThePositionInTheSpaceItWasTaken) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    auto* anim = Make<TranslateAnimation>();
    anim->transform()->SetParent(parent->transform(), false);
    anim->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    anim->_restoreOriginalTranslationWhenDisabled = true;
    anim->SetSpaceMode(engine::Space::World);
    anim->gameObject()->SetActive(true);
    Frames(2);
    // The default translation curves are zero, and in world space this puts the node at the world
    // origin, not at its parent.
    ExpectAnimatedNear(anim->transform()->position(), {0.0f, 0.0f, 0.0f});
    anim->SetSpaceMode(engine::Space::Self);  // changed meanwhile: the stored one was world
    anim->SetEnabled(false);
    // The node began at local x = 1 under a parent at 100, so world x = 101. Reading the stored
    // world position as a local one would put it at 201.
    ExpectAnimatedNear(anim->transform()->position(), {101.0f, 2.0f, 3.0f});
}

TEST_F(CurveAnimationTest, TranslateClipReplacesTheOwnCurves) {
    auto* anim = Make<TranslateAnimation>();
    anim->XCurve() = AnimationCurve::Constant(0.0f, 1.0f, 9.0f);
    anim->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(anim->transform()->localPosition().x, 9.0f);
    auto clip = std::make_shared<TranslateAnimationClip>();
    clip->_zCurve = AnimationCurve::Constant(0.0f, 1.0f, 4.0f);
    anim->SetClip(clip);
    Frames(1);
    // The clip leaves its x curve at the default, so x falls back to 0: the component's own 9 is
    // not mixed in with the clip's curves.
    ExpectAnimatedNear(anim->transform()->localPosition(), {0.0f, 0.0f, 4.0f});
}

}  // namespace
