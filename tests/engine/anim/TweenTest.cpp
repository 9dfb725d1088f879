/*
 * Drives tweens through simulated time and checks the values they write, their completion
 * callbacks and their end states. The fixture fixes the frame step, and each test starts a tween,
 * moves the clock with Advance and then reads the target back. One test has a coroutine wait on a
 * tween, and the last checks the easing curves as plain functions, without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tweens;

class TweenTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // An eighth of a second is exact in binary floating point, so sums of steps such as 0.375
        // carry no rounding error.
        runtime().SetStepSize(0.125);
    }
};

TEST_F(TweenTest, MovesOverItsDurationThenCompletesOnce) {
    auto* go = GameObject::Create("Card");
    int done = 0;
    auto tween = Tweens::MoveLocal(go->transform(), core::Vector3(8, 0, 0), 1.0f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++done; });
    Advance(0.5);
    EXPECT_NEAR(go->transform()->localPosition().x, 4.0f, 1e-4f);
    EXPECT_TRUE(tween.isPlaying());
    Advance(1.0);
    // 1.5 s have passed on a 1 s tween, yet x is compared exactly: the overshoot must land on the
    // target, not near or beyond it.
    EXPECT_EQ(go->transform()->localPosition().x, 8.0f);
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_TRUE(tween.isComplete());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, DelayLoopsYoyoAndUnscaledTime) {
    float value = -1.0f;
    auto t = Tweens::Float(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                 .SetEase(Ease::Linear)
                 .SetDelay(0.5f)
                 .SetLoops(2, engine::LoopType::Yoyo)
                 .SetUnscaled();
    // With game time frozen, only a tween on unscaled time can move.
    engine::Time::SetTimeScale(0.0f);
    Advance(0.375);
    EXPECT_EQ(value, -1.0f) << "still in its delay";
    Advance(0.375);
    // 0.75 s less the 0.5 s delay is a quarter of the first loop: 2.5.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Advance(1.0);  // back down on the second loop
    // 1.25 s of play is a quarter into the downward loop: 10 - 2.5.
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    Advance(1.0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenTest, KillAndOwnerDestructionEndTheTween) {
    auto* go = GameObject::Create("Glow");
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    int done = 0;
    auto fade =
        Tweens::Channel(sr, "alpha", 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Advance(0.25);
    EXPECT_NEAR(sr->color.a, 0.75f, 1e-4f);
    // Passing true jumps to the end value and still runs OnComplete.
    fade.Kill(true);
    EXPECT_EQ(sr->color.a, 0.0f);
    EXPECT_EQ(done, 1);

    auto grow = Tweens::ScaleTo(go->transform(), core::Vector3(2, 2, 2), 1.0f);
    engine::Object::Destroy(go);
    Advance(0.5);
    EXPECT_FALSE(grow.isPlaying());
    // Losing its owner ends a tween without counting as completion.
    EXPECT_FALSE(grow.isComplete());
}

TEST_F(TweenTest, RoutinesCanWaitForATween) {
    struct Waiter : engine::Behaviour {
        bool finished = false;
        engine::Routine Run() {
            co_await Tweens::RotateZ(transform(), 90.0f, 0.5f).Wait();
            finished = true;
        }
    };
    auto* w = GameObject::Create("Spinner")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    Advance(0.25);
    EXPECT_FALSE(w->finished);
    Advance(0.5);
    EXPECT_TRUE(w->finished);
    EXPECT_NEAR(w->transform()->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST(Ease, EndsAreFixedAndShapesDiffer) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                   Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                   Ease::OutBack, Ease::OutBounce}) {
        EXPECT_NEAR(engine::EaseValue(e, 0.0f), 0.0f, 1e-5f) << static_cast<int>(e);
        EXPECT_NEAR(engine::EaseValue(e, 1.0f), 1.0f, 1e-5f) << static_cast<int>(e);
    }
    EXPECT_NEAR(engine::EaseValue(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(engine::EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    // OutBack overshoots its end before settling there.
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.8f), 1.0f);
}

}  // namespace
