/*
 * Checks the small visual effects for movement glow, spinning, colour pulses, alpha fades, random
 * animation phase and a camera filter, by stepping the runtime and reading what each one writes to
 * its sprite, image, transform, animator or material. Timing is deterministic because the fixture
 * fixes the frame step, and random choices are checked by drawing from a second generator with the
 * same seed. Several checks depend on the exact frame in which a value is written, so adding or
 * removing a Frames call shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Random.h"
#include "core/Reflect.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/effects/BaseColorLerp.h"
#include "ui/effects/EffectComponents.h"
#include "ui/effects/FadeImageLoop.h"
#include "ui/effects/PlayRandom.h"
#include "ui/effects/RetroGameShader.h"
#include "ui/effects/Rotate.h"
#include "ui/effects/RotateOnMove.h"

namespace {

using engine::GameObject;

// Compares the alpha channel as well, which matters here because several effects change only
// alpha.
void ExpectColor(const core::Color& got, const core::Color& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

// Fixes the step at 0.125 s for these tests. FadeImageLoopHoldsEachEndForItsStayTime overrides it
// with 0.1.
class SmallEffectsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runtime().SetStepSize(0.125);
    }
};

// ---- Rotate ----

class RotateTest : public SmallEffectsTest {
protected:
    void SetUp() override {
        SmallEffectsTest::SetUp();
        auto* go = GameObject::Create("Glow");
        sprite = go->AddComponent<engine::SpriteRenderer>();
        rotate = go->AddComponent<Rotate>();
        // With a step of 0.125 s a factor of 8 makes the product 1, so the degrees rolled equal
        // the units moved.
        rotate->speedFactor = 8.0f;
        // One frame passes before the test body, so the component is running and a test's own
        // Translate is the only movement in the frame it measures.
        Frames(1);
    }
    core::Color Glow() { return sprite->material()->color(); }

    engine::SpriteRenderer* sprite = nullptr;
    Rotate* rotate = nullptr;
};

TEST_F(RotateTest, SortsItsRendererAboveTheArena) {
    EXPECT_EQ(sprite->sortingOrder, 3);
}

TEST_F(RotateTest, GlowsWithTheDistanceMovedInAFrame) {
    const core::Color gold(240.0f / 255.0f, 200.0f / 255.0f, 60.0f / 255.0f, 1.0f);
    // Alpha is the distance moved divided by 10 and capped at 1: 5 gives 0.5, and 25 gives 1. A
    // negative alpha marks cases that expect the clear colour, where even a move of 0.05 counts as
    // standing still instead of giving a faint gold.
    const struct {
        float move;
        float alpha;
    } cases[] = {{0.0f, -1.0f}, {0.05f, -1.0f}, {5.0f, 0.5f}, {10.0f, 1.0f}, {25.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        // Rolling turns the object from case to case, so a move in its own space would drift away
        // from +x.
        rotate->transform()->Translate({c.move, 0.0f, 0.0f}, engine::Space::World);
        Frames(1);
        if (c.alpha < 0.0f) {
            ExpectColor(Glow(), core::Color::clear());
        } else {
            core::Color want = gold;
            want.a = c.alpha;
            ExpectColor(Glow(), want);
        }
    }
}

TEST_F(RotateTest, RollsAboutTheAxisAcrossItsMovement) {
    rotate->transform()->Translate({4.0f, 0.0f, 0.0f}, engine::Space::World);
    Frames(1);
    // Moving along +x a ball rolls about +y, by frame time x speed factor x distance degrees.
    EXPECT_EQ(rotate->transform()->rotation(),
              core::Quaternion::AngleAxis(0.125f * 8.0f * 4.0f, {0.0f, 1.0f, 0.0f}));
    // The glow and the roll both follow the movement of the current frame, so without a Translate
    // the angle stays at the 4 degrees already reached.
    Frames(1);  // standing still: no more turning
    EXPECT_EQ(rotate->transform()->rotation(),
              core::Quaternion::AngleAxis(4.0f, {0.0f, 1.0f, 0.0f}));
}

// ---- RotateOnMove ----

class RotateOnMoveTest : public SmallEffectsTest {
protected:
    // Builds the hierarchy hero, container, graphics, ring. The ring looks for its hero exactly
    // three parents up, so adding or dropping a level here would break the lookup.
    void SetUp() override {
        SmallEffectsTest::SetUp();
        hero = GameObject::Create("Hero");
        body = hero->AddComponent<engine::Rigidbody2D>();
        auto* graphics = GameObject::Create("Animated_Graphics_Container", hero->transform());
        auto* inner = GameObject::Create("Animated_Graphics", graphics->transform());
        ring = GameObject::Create("CircleSpikes", inner->transform())->AddComponent<RotateOnMove>();
    }
    // Reads the local angle, so a turn of the hero itself would not count as spinning of the ring.
    float Angle() const { return ring->transform()->localEulerAngles().z; }

    GameObject* hero = nullptr;
    engine::Rigidbody2D* body = nullptr;
    RotateOnMove* ring = nullptr;
};

TEST_F(RotateOnMoveTest, SpinsWithTheSpeedOfTheHeroThreeLevelsUp) {
    body->SetVelocity({48.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(ring->goHeroOwner.get(), hero);
    EXPECT_NEAR(ring->speedReference, 48.0f, 1e-3f);
    EXPECT_NEAR(Angle(), 6.0f, 1e-3f);  // 48 degrees a second for 0.125 s
    // A nonzero override replaces the speed taken from the body and is not added to it: 80 x 0.125
    // = 10 degrees on top of the earlier 6 gives 16.
    ring->overrideSpeed = 80.0f;
    Frames(1);
    EXPECT_NEAR(Angle(), 16.0f, 1e-3f);
}

TEST_F(RotateOnMoveTest, DisablingPutsTheRingBackAndTheOverrideEndsAfterItsDelay) {
    ring->overrideSpeed = 80.0f;
    Frames(1);
    // Started by name with the delay passed as a Value. The delay of 0.25 s is two steps long, so
    // the override must still stand after one frame and be gone after three.
    ring->StartCoroutine("ResetOverrideSpeedAfterDelay", core::Value(0.25f));
    Frames(1);
    EXPECT_EQ(ring->overrideSpeed, 80.0f);
    Frames(2);
    EXPECT_EQ(ring->overrideSpeed, 0.0f);
    // The ring has turned by now, and disabling must put it back at once, without waiting for a
    // frame.
    ring->SetEnabled(false);
    EXPECT_EQ(ring->transform()->localRotation(), core::Quaternion::Identity());
}

// A root object has no third parent. The lookup must end with no hero, and the ring then stays
// still instead of reading a missing body.
TEST_F(RotateOnMoveTest, WithFewerThanThreeLevelsAboveItHasNoHero) {
    auto* lone = GameObject::Create("Ring")->AddComponent<RotateOnMove>();
    Frames(1);
    EXPECT_EQ(lone->goHeroOwner.get(), nullptr);
    EXPECT_EQ(lone->transform()->localRotation(), core::Quaternion::Identity());
}

// ---- BaseColorLerp ----

TEST_F(SmallEffectsTest, BaseColorLerpPulsesBetweenWhiteAndGreyInLegsOfPointSevenSeconds) {
    auto* image = GameObject::CreateUI("Icon")->AddComponent<engine::Image>();
    // Red is neither end of the pulse, so the white found below must have been written by it.
    image->color = core::Color::red();
    auto* pulse = image->gameObject()->AddComponent<BaseColorLerp>();
    Frames(1);
    // As a scene event would, between frames: the first step writes t = 0 and counts the frame.
    pulse->SendMessage("InitBaseColorLerp");
    ExpectColor(image->color, core::Color::white());
    // Expected colour on the way down, t seconds into a leg of 0.7 s from 1.0 to 0.5. For t = 0.25
    // it gives about 0.821, and for t = 0.625 about 0.554.
    const auto grey = [](float t) {
        const float v = 1.0f - 0.5f * (t / 0.7f);
        return core::Color(v, v, v, 1.0f);
    };
    Frames(2);
    ExpectColor(image->color, grey(0.25f));
    Frames(3);  // t = 0.625, the last value below 0.7
    ExpectColor(image->color, grey(0.625f));
    // The timer reaches 0.75 here, past the end of the leg. The last grey of about 0.554 therefore
    // stays for one more frame and then jumps to exactly 0.5 when the way back begins at t = 0.
    Frames(1);  // the turn-round frame writes nothing
    ExpectColor(image->color, grey(0.625f));
    Frames(1);  // the way back starts from grey
    ExpectColor(image->color, {0.5f, 0.5f, 0.5f, 1.0f});
    Frames(1);
    const float back = 0.5f + 0.5f * (0.125f / 0.7f);
    ExpectColor(image->color, {back, back, back, 1.0f});

    // Without stopping the first pulse, two coroutines would write the same colour in turn. The
    // count of one and the immediate white show a clean restart.
    pulse->InitBaseColorLerp();  // a second start replaces the first pulse
    EXPECT_EQ(pulse->RunningCoroutineCount(), 1);
    ExpectColor(image->color, core::Color::white());
    image->gameObject()->SetActive(false);  // the pulse ends with its object
    EXPECT_EQ(pulse->RunningCoroutineCount(), 0);
}

// ---- FadeImageLoop ----

TEST_F(SmallEffectsTest, FadeImageLoopStartsAtARandomPointOfItsFirstFade) {
    auto* image = GameObject::CreateUI("Halo")->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto* loop = image->gameObject()->AddComponent<FadeImageLoop>();
    Frames(1);
    // The timer has already advanced by one step during the frame, so taking 0.125 off gives the
    // random start back.
    const float start = loop->fadeTimer - 0.125f;
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 1.0f);
    // The seeded generator gives the same start every run.
    core::Random check(kSeed);
    // Holds only while the component's draw is the first one from the seeded generator. Another
    // draw ahead of it would shift the sequence.
    EXPECT_FLOAT_EQ(start, check.Range(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(loop->baseColor.b, 0.6f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    // Alpha is written before the timer advances, and the fade takes one second from 0 to 1, so
    // alpha equals the start time itself.
    EXPECT_NEAR(image->color.a, start, 1e-5f);  // fading in from 0
}

TEST_F(SmallEffectsTest, FadeImageLoopHoldsEachEndForItsStayTime) {
    runtime().SetStepSize(0.1);
    auto* image = GameObject::CreateUI("Halo")->AddComponent<engine::Image>();
    auto* loop = image->gameObject()->AddComponent<FadeImageLoop>();
    loop->AlphaMin = 0.2f;
    Frames(1);
    // Overwrites the random start, which the first frame has already drawn. Doing this before that
    // frame would have no lasting effect.
    loop->fadeTimer = 0.0f;  // from the start of a fade in, for a readable timeline
    loop->isFadingOut = false;
    Frames(6);  // alpha written at 0, 0.1, ... 0.5
    EXPECT_NEAR(image->color.a, 0.2f + 0.8f * 0.5f, 1e-4f);
    Frames(5);  // to the end of the fade
    const float end = image->color.a;
    // Ten additions of 0.1 do not land exactly on 1.0, so the last fading write may come one step
    // early. One step changes alpha by 0.8 x 0.1 = 0.08, which the tolerance just covers.
    EXPECT_NEAR(end, 1.0f, 0.081f);
    Frames(2);  // 1.1 and 1.2: holding
    EXPECT_EQ(image->color.a, end);
    EXPECT_FALSE(loop->isFadingOut);
    Frames(3);  // past 1.4 the direction turns and the fade out starts from the top
    EXPECT_TRUE(loop->isFadingOut);
    EXPECT_GE(image->color.a, 0.9f);
    Frames(4);
    EXPECT_LT(image->color.a, 0.8f);
    // Each step down takes 0.08, so four steps from the top give 0.68 and five give 0.6. The
    // bounds accept either, as the turn may fall one frame earlier or later.
    EXPECT_GT(image->color.a, 0.59f);

    // Changes the base colour while the loop is running. The component puts it on the image with
    // its next write, hence the extra frame.
    loop->InitColor({1.0f, 0.0f, 0.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(image->color.r, 1.0f);
}

// ---- PlayRandom ----

class EnterCounter : public engine::StateMachineBehaviour {
public:
    int enters = 0;
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int32_t) override {
        ++enters;
    }
};

TEST_F(SmallEffectsTest, PlayRandomReplaysTheStateOnceAtARandomPhase) {
    // The controller's JSON names its behaviours by type, so both types have to be registered
    // before it is parsed.
    RegisterEffectComponents();
    core::Reflect::Register<EnterCounter>("EnterCounter");
    auto* animator = GameObject::Create("Torch")->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("torch", R"({
      "layers": [{"name": "Base Layer", "states": [
        {"name": "Flicker", "behaviours": [{"type": "PlayRandom"}, {"type": "EnterCounter"}]}]}]})"));
    Frames(1);
    Frames(1);  // the replay it asked for
    Frames(10);
    auto* counter = animator->GetBehaviour<EnterCounter>();
    ASSERT_NE(counter, nullptr);
    // One entry comes from the start and one from the replay. A replay that asked for another one
    // on its own entry would push the count up with the frames.
    EXPECT_EQ(counter->enters, 2);
    EXPECT_FALSE(animator->GetBehaviour<PlayRandom>()->randomized);  // ready for the next entry
    core::Random check(kSeed);
    const float phase = check.Range(0.0f, 1.0f);
    // An empty state lasts a second; 11 frames have passed since the replay began.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, phase + 11 * 0.125f,
                1e-4f);
}

// ---- RetroGameShader ----

std::shared_ptr<engine::Texture2D> Picture() {
    // The image is not square and has marked pixels in opposite corners, one of them partly
    // transparent, so a swapped size, a flip or a lost alpha would show up in a comparison.
    auto t = engine::Texture2D::Create(3, 2);
    t->SetPixel32(0, 0, core::Color32(10, 20, 30, 255));
    t->SetPixel32(2, 1, core::Color32(200, 100, 50, 128));
    return t;
}

TEST_F(SmallEffectsTest, RetroFilterWithoutAProgramPassesTheImageThroughUntouched) {
    auto* filter = GameObject::Create("Camera")->AddComponent<RetroGameShader>();
    Frames(1);
    EXPECT_EQ(filter->pixelizeMaterial, nullptr);
    const auto source = Picture();
    // Starts with the wrong size on purpose, as the filter has to resize the destination to match
    // the source.
    engine::Texture2D destination(1, 1);
    filter->OnRenderImage(*source, destination);
    EXPECT_EQ(destination.width(), 3);
    EXPECT_EQ(destination.GetPixels32(), source->GetPixels32());
}

TEST_F(SmallEffectsTest, RetroFilterSetsItsParametersOnTheMaterialItMakes) {
    auto* go = GameObject::Create("Camera");
    // The shader name must be set before the component wakes, because that is when it decides
    // whether to make a material.
    go->SetActive(false);
    auto* filter = go->AddComponent<RetroGameShader>();
    filter->shader = "Hidden/Pixelize";
    filter->dither = false;
    filter->crtCurve = 0.5f;
    filter->grayScaleRatio = 0.25f;
    go->SetActive(true);
    Frames(1);
    ASSERT_NE(filter->pixelizeMaterial, nullptr);
    EXPECT_EQ(filter->pixelizeMaterial->shader(), "Hidden/Pixelize");

    const auto source = Picture();
    engine::Texture2D destination;
    filter->OnRenderImage(*source, destination);
    // This reference is read again after the second render, so the filter has to keep updating the
    // same material and not make a new one per call.
    const PostEffectMaterial& m = *filter->pixelizeMaterial;
    EXPECT_EQ(m.GetVector("_PixelParam"), core::Vector4(3.0f, 0.6f, 8.0f, 0.0f));
    // No CRT texture: the plain white one is bound, and its size counts.
    EXPECT_EQ(m.GetVector("_CRTParam"), core::Vector4(4.0f, 4.0f, 1.0f, 1.5f));
    EXPECT_EQ(m.GetTexture("_CRTTex"), RetroGameShader::WhiteTexture());
    EXPECT_EQ(RetroGameShader::WhiteTexture()->GetPixel32(3, 3), core::Color32(255, 255, 255, 255));
    // The fourth value is grayScaleRatio, and the three weights before it add up to 1.
    EXPECT_EQ(m.GetVector("_GrayScaleParam"), core::Vector4(0.2126f, 0.7152f, 0.0722f, 0.25f));
    EXPECT_EQ(destination.GetPixels32(), source->GetPixels32());

    // Changed between two renders with no frame in between, so the filter must read its fields on
    // each call. The first two values become texture size times scale, 64 x 2 = 128 and 32 x 2 =
    // 64, and the third is the colour gain.
    filter->crtTexture = engine::Texture2D::Create(64, 32);
    filter->crtTextureScale = 2.0f;
    filter->crtColorGain = 1.5f;
    filter->OnRenderImage(*source, destination);
    EXPECT_EQ(m.GetVector("_CRTParam"), core::Vector4(128.0f, 64.0f, 1.5f, 1.5f));
    EXPECT_EQ(m.GetTexture("_CRTTex"), filter->crtTexture);
}

}  // namespace
