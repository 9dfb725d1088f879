/*
 * Checks the numeric types against hand-worked values: scalar helpers, vectors, quaternions,
 * matrices, colours, rectangles and bounds. Results of trigonometry and matrix products are
 * compared within a tolerance, while results with a defined exact value use plain equality. Vector
 * equality is itself approximate, so EXPECT_EQ on vectors also accepts tiny differences.
 */
#include <gtest/gtest.h>

#include "core/Math.h"
#include "core/Mathf.h"

namespace {

using core::Mathf;
using core::Quaternion;
using core::Vector2;
using core::Vector3;

TEST(Mathf, RoundHalvesToEven) {
    // Besides exact halves, the table holds floats right beside them. 0.49999997 catches rounding
    // done by adding 0.5 and taking the floor: that sum becomes 1.0 in float and would give 1.
    const std::pair<float, int> cases[] = {
        {0.5f, 0},   {1.5f, 2},       {2.5f, 2},       {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
        {-2.5f, -2}, {2.4999998f, 2}, {2.5000002f, 3}, {-2.6f, -3}, {7.0f, 7},  {0.49999997f, 0}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
    }
    EXPECT_EQ(Mathf::Round(-0.4f), 0.0f);
}

TEST(Mathf, ClampAndFriendsKeepIntegersIntegral) {
    // Checked at compile time: three ints must give an int, while a single float argument makes
    // the result a float.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, 0, 1), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.2f), 1.0f);
    EXPECT_EQ(Mathf::Max(2, 7), 7);
    EXPECT_EQ(Mathf::Min(2.5f, 7), 2.5f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    // Both ends of the range are 2, so a plain division would be by zero; the result is defined as
    // 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    // The difference takes the short way round: from 350 to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359.0f);
    // The value climbs to 2 and comes back, so 3 lands on 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
    // 47 is 15 away from 32 and 17 away from 64.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(47), 32);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
}

TEST(Vector, ApproximateEqualityAndHelpers) {
    EXPECT_EQ(Vector2(1, 1), Vector2(1, 1.000001f));
    EXPECT_NE(Vector2(1, 1), Vector2(1, 1.0001f));
    EXPECT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    // A vector this short has no dependable direction, so normalizing gives zero instead of
    // magnifying it.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1));
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(10, 0), 4), Vector2(4, 0));
    const Vector3 v3 = Vector2(1, 2);  // z becomes 0
    EXPECT_EQ(v3, Vector3(1, 2, 0));
    const Vector2 v2 = Vector3(1, 2, 3);  // z dropped
    EXPECT_EQ(v2, Vector2(1, 2));
    EXPECT_THROW((void)Vector2()[2], std::out_of_range);
}

TEST(Quaternion, EulerAboutZAndBack) {
    const Quaternion q = Quaternion::Euler(0, 0, 90);
    const Vector3 turned = q * Vector3::right();
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    const struct {
        // Angles come back in the range from 0 up to 360, so -90 returns as 270 and 450 as 90.
        Vector3 in, out;
    } cases[] = {{{0, 0, 90}, {0, 0, 90}},     {{0, 0, -90}, {0, 0, 270}},
                 {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 450}, {0, 0, 90}},
                 {{-10, 0, 0}, {350, 0, 0}},   {{30, 45, 60}, {30, 45, 60}}};
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 1e-3f);
        EXPECT_NEAR(e.z, c.out.z, 1e-3f);
    }
    // z turns first, then x, then y.
    const Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(40, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_EQ(composed, Quaternion::Euler(40, 30, 50));
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::forward()), q);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::Identity());
}

TEST(Matrix4x4, TrsAndInverse) {
    const auto m = core::Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
    // The point is scaled to (2, 0, 0), turned to (0, 2, 0) and then moved by (1, 2, 3) to (1, 4,
    // 3).
    const Vector3 p = m.MultiplyPoint(Vector3(1, 0, 0));
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    const auto product = m * m.inverse();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
        }
    }
    // A matrix without an inverse yields the zero matrix and no error.
    EXPECT_EQ(core::Matrix4x4::zero().inverse(), core::Matrix4x4::zero());
    // Only the scale affects the determinant: 2 * 2 * 2 = 8.
    EXPECT_FLOAT_EQ(m.determinant(), 8.0f);
}

TEST(Color, Color32ConversionRoundsAndClamps) {
    const core::Color32 c = core::Color(0.5f, 1.2f, -0.1f, 0.002f);
    EXPECT_EQ(c, core::Color32(128, 255, 0, 1));  // 127.5 rounds to even 128; 0.51 to 1
    const core::Color back = core::Color32(255, 0, 51, 255);
    EXPECT_EQ(back, core::Color(1, 0, 0.2f, 1));
}

TEST(RectAndBounds, ContainmentEdges) {
    const core::Rect r(0, 0, 2, 1);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({2, 0.5f}));  // max edge excluded
    // The arguments are two corners, stored as position and size: 3 - 1 = 2 wide and 4 - 1 = 3
    // high.
    EXPECT_EQ(core::Rect::MinMaxRect(1, 1, 3, 4), core::Rect(1, 1, 2, 3));
    core::Bounds b({0, 0, 0}, {2, 2, 2});
    // This is the maximum corner, since a size of 2 reaches 1 each way from the centre; bounds
    // include it, unlike a rectangle.
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    // Only the maximum x has to grow, from 1 to 3, so the size becomes 4 in x and the centre
    // shifts.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.size(), Vector3(4, 2, 2));
}

}  // namespace
