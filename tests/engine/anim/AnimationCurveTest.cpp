/*
 * Checks keyframe curves and colour gradients against values worked out by hand. The curve tests
 * build small curves from keys, factory functions or JSON, evaluate them at chosen times, and
 * compare the result with the straight line or cubic the tangents imply. One parameterised suite
 * runs a shared three-key curve through the wrap modes; the remaining tests cover tangents, very
 * small curves, key editing and loading. The gradient tests follow the same pattern, with colour
 * and alpha interpolated from separate key lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/ReflectTraits.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

// Piecewise straight: (0, 0) -> (1, 10) -> (2, 4); slopes 10 and -6 as tangents make the
// Hermite segments exact lines, so expected values are easy to state.
AnimationCurve Zigzag(WrapMode pre, WrapMode post) {
    // Arguments run time, value, incoming tangent, outgoing tangent. The middle key arrives with
    // slope 10 and leaves with slope -6, so it is a corner. A segment is straight only while both
    // of its tangents equal its slope, so changing a value here means changing the tangents on
    // both sides of it.
    AnimationCurve c{Keyframe(0.0f, 0.0f, 0.0f, 10.0f), Keyframe(1.0f, 10.0f, 10.0f, -6.0f),
                     Keyframe(2.0f, 4.0f, -6.0f, 0.0f)};
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

struct WrapCase {
    WrapMode mode;
    float time;
    float expected;
};

class CurveWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(CurveWrap, EvaluatesInsideAndOutsideTheKeys) {
    const WrapCase& c = GetParam();
    // The same mode goes on both ends, so a single case can probe a time before, between or after
    // the keys. The tolerance leaves room for rounding when a time is folded back into the key
    // range.
    EXPECT_NEAR(Zigzag(c.mode, c.mode).Evaluate(c.time), c.expected, 1e-4f) << "t=" << c.time;
}

INSTANTIATE_TEST_SUITE_P(
    AllModes, CurveWrap,
    ::testing::Values(
        // Inside the keys every mode agrees.
        WrapCase{WrapMode::ClampForever, 0.25f, 2.5f}, WrapCase{WrapMode::ClampForever, 1.5f, 7.0f},
        WrapCase{WrapMode::Loop, 1.25f, 8.5f}, WrapCase{WrapMode::PingPong, 0.5f, 5.0f},
        // Holding modes keep the end keys' values.
        WrapCase{WrapMode::ClampForever, -0.5f, 0.0f}, WrapCase{WrapMode::ClampForever, 2.5f, 4.0f},
        WrapCase{WrapMode::ClampForever, 100.0f, 4.0f}, WrapCase{WrapMode::Clamp, 3.0f, 4.0f},
        WrapCase{WrapMode::Once, -1.0f, 0.0f}, WrapCase{WrapMode::Default, 5.0f, 4.0f},
        // Loop repeats [0, 2] on both sides.
        WrapCase{WrapMode::Loop, 2.5f, 5.0f}, WrapCase{WrapMode::Loop, 3.25f, 8.5f},
        WrapCase{WrapMode::Loop, -0.5f, 7.0f}, WrapCase{WrapMode::Loop, -1.75f, 2.5f},
        // PingPong runs back from the last key, then forward again.
        WrapCase{WrapMode::PingPong, 2.5f, 7.0f}, WrapCase{WrapMode::PingPong, 3.75f, 2.5f},
        WrapCase{WrapMode::PingPong, 4.5f, 5.0f}, WrapCase{WrapMode::PingPong, -0.5f, 5.0f}));

TEST(AnimationCurve, PreAndPostWrapModesAreIndependent) {
    // The ends differ on purpose: -0.5 loops to 1.5 and reads 7, while 2.5 holds the last key's 4.
    // Swapped modes would give 0 and 5, so a mix-up fails both checks.
    const AnimationCurve c = Zigzag(WrapMode::Loop, WrapMode::ClampForever);
    EXPECT_NEAR(c.Evaluate(-0.5f), 7.0f, 1e-4f);
    EXPECT_NEAR(c.Evaluate(2.5f), 4.0f, 1e-4f);
}

TEST(AnimationCurve, HermiteTangentsShapeTheSegment) {
    // Flat tangents: smoothstep, 3s^2 - 2s^3.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625, clearly below the 0.25 that a straight line would give.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    // Tangents scale with the segment's length: over 2 seconds a leaving slope of 1 adds
    // h10(0.5) * 2 * 1 = 0.25 at the middle of a flat segment.
    const AnimationCurve bump{Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 0.0f, 0.0f, 0.0f)};
    EXPECT_NEAR(bump.Evaluate(1.0f), 0.25f, 1e-5f);
    // An infinite tangent makes a step that holds the earlier key.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f, 0.0f, 0.0f)};
    // Compared exactly, because a step must not blend at all: just before the next key the value
    // is still 1, and at that key's own time it is already 5.
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, DegenerateCurves) {
    // A curve with no keys evaluates to 0 instead of failing.
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    const AnimationCurve one{Keyframe(1.0f, 7.0f)};
    // With a single key there is no segment, so its value holds before, at and after its time.
    for (float t : {-10.0f, 1.0f, 10.0f})
        EXPECT_EQ(one.Evaluate(t), 7.0f);
    // A zero-length Linear is one key, not a division by zero.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 3.0f, 1.0f, 9.0f).Evaluate(5.0f), 3.0f);
    // The slope is (10 - 2) / 4 = 2, so one second in the value is 2 + 2 = 4.
    EXPECT_NEAR(AnimationCurve::Linear(0.0f, 2.0f, 4.0f, 10.0f).Evaluate(1.0f), 4.0f, 1e-5f);
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 0.5f).Evaluate(0.7f), 0.5f);
}

TEST(AnimationCurve, KeysStaySortedAndTimesUnique) {
    AnimationCurve c;
    // AddKey returns the index where the key landed, not the order of insertion: 2 goes in first
    // at 0, time 0 then pushes it back, and time 1 lands between them. A time already taken is
    // refused with -1 and the curve keeps its three keys.
    EXPECT_EQ(c.AddKey(Keyframe(2.0f, 20.0f)), 0);
    EXPECT_EQ(c.AddKey(Keyframe(0.0f, 0.0f)), 0);
    EXPECT_EQ(c.AddKey(Keyframe(1.0f, 10.0f)), 1);
    EXPECT_EQ(c.AddKey(Keyframe(1.0f, 99.0f)), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[2].time, 2.0f);
    // MoveKey may change a key's position. Moving time 0 to 3 leaves the times 1, 2, 3, so the
    // moved key is now at index 2 and index 0 names a different key on the next line.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3.0f, 30.0f)), 2);
    EXPECT_EQ(c.MoveKey(0, Keyframe(2.0f, 0.0f)), -1);  // another key holds t = 2
    c.RemoveKey(7);                                     // ignored
    EXPECT_EQ(c.length(), 3);
}

TEST(AnimationCurve, ReadsKeysFromData) {
    // Bare [time, value] pairs carry no tangents, and the loader joins them with straight lines:
    // half-way from 10 to 4 is 7.
    const AnimationCurve linear =
        AnimationCurve::FromValue(core::ParseJson(R"([[0, 0], [1, 10], [2, 4]])"));
    EXPECT_NEAR(linear.Evaluate(1.5f), 7.0f, 1e-4f);
    const AnimationCurve constant = AnimationCurve::FromValue(core::ParseJson(
        R"({"keys": [[0, 1], [1, 5]], "interpolation": "constant", "postWrapMode": "Loop"})"));
    EXPECT_EQ(constant.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(constant.postWrapMode, WrapMode::Loop);
    // Keys written as objects set their own tangents. This is the bump curve from the Hermite
    // test, so the middle is 0.25 again, where joining the keys with a line would give 0.
    const AnimationCurve explicitKeys = AnimationCurve::FromValue(core::ParseJson(
        R"([{"time": 0, "value": 0, "outTangent": 1}, {"time": 2, "value": 0, "inTangent": 0}])"));
    EXPECT_NEAR(explicitKeys.Evaluate(1.0f), 0.25f, 1e-5f);
    // Through its reflected form and back (steps survive as "inf").
    const AnimationCurve again = core::ReflectTraits<AnimationCurve>::FromValue(
        core::ParseJson(core::ToJson(core::ReflectTraits<AnimationCurve>::ToValue(constant))));
    EXPECT_EQ(again.Evaluate(0.5f), 1.0f);
    // Shows that the wrap mode survives the round trip too: 1.5 loops to 0.5 and reads 1, whereas
    // a clamped curve would hold 5.
    EXPECT_EQ(again.Evaluate(1.5f), 1.0f);
}

TEST(AnimationCurve, RejectsBadKeyData) {
    // Every string here is valid JSON, so the error has to come from the curve loader's own checks
    // on shape, value types and mode names, not from the parser.
    for (const char* bad : {R"("keys")", R"([[0]])", R"([[0, "x"]])", R"([{"time": 0}])", R"([3])",
                            R"({"keys": [[0, 1]], "interpolation": "cubic"})",
                            R"({"keys": [[0, 1]], "postWrapMode": "Sometimes"})"}) {
        EXPECT_THROW(AnimationCurve::FromValue(core::ParseJson(bad)), core::ReflectError) << bad;
    }
}

TEST(Gradient, BlendsAndHoldsKeys) {
    engine::Gradient g;
    // Alpha keys sit at 0.2 and 0.8 rather than at the ends, so the checks can tell alpha's own
    // timing from that of the colours.
    g.SetKeys({{core::Color(1, 0, 0), 0.0f}, {core::Color(0, 0, 1), 1.0f}},
              {{1.0f, 0.2f}, {0.0f, 0.8f}});
    const core::Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(0.1f).a, 1.0f, 1e-5f);   // before the first alpha key
    EXPECT_NEAR(g.Evaluate(0.9f).a, 0.0f, 1e-5f);   // after the last
    EXPECT_NEAR(g.Evaluate(-3.0f).r, 1.0f, 1e-5f);  // time clamped to 0..1
    // Fixed mode does not mix: at 0.5 the next colour key is the blue one at 1, so blue is full
    // instead of half.
    g.mode = engine::GradientMode::Fixed;
    EXPECT_NEAR(g.Evaluate(0.5f).b, 1.0f, 1e-5f);  // the key at or after t
    EXPECT_EQ(engine::Gradient().Evaluate(0.3f), core::Color::white());
}

TEST(Gradient, ReadsFromDataAndRejectsBadKeys) {
    const engine::Gradient g = engine::Gradient::FromValue(core::ParseJson(
        R"({"mode": "Blend", "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": [0, 1, 0, 1], "time": 1}],
            "alphaKeys": [{"alpha": 0.5, "time": 0}]})"));
    EXPECT_NEAR(g.Evaluate(0.5f).g, 0.5f, 1e-5f);
    // A lone alpha key applies at all times, so alpha is 0.5 here even though that key sits at 0.
    EXPECT_NEAR(g.Evaluate(0.5f).a, 0.5f, 1e-5f);
    for (const char* bad :
         {R"([1])", R"({"mode": "Smooth"})", R"({"colorKeys": [{"color": "red?", "time": 0}]})",
          R"({"alphaKeys": [{"alpha": "x", "time": 0}]})"}) {
        EXPECT_THROW(engine::Gradient::FromValue(core::ParseJson(bad)), core::ReflectError) << bad;
    }
}

}  // namespace
