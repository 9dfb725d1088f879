/*
 * Checks Bezier curves with zero to four control points, given either as plain vectors or as live
 * objects whose world positions are read at the time of the call. The forms treat t differently:
 * the vector form wraps it beyond 1.01, the object form leaves it alone, and a curve instance
 * wraps its percentage into one turn. Keys build on an instance and move their own object to its
 * point each frame. The last test covers the stroke mesh generator, which empties the mesh it
 * gets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"
#include "ui/curves/QGCurve.h"
#include "ui/curves/QGCurveInstance.h"
#include "ui/curves/QGCurveInstanceKey.h"
#include "ui/curves/QGCurveMesh.h"

namespace {

using core::Vector3;

// On this arch x is 2t and y is 4t(1-t), so expected points are easy to work out. The middle
// control pulls the curve without lying on it: the top is at (1, 1, 0), half its height.
const std::vector<Vector3> kArch = {{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};

// Compares axis by axis, so a failure names the component that is off.
void ExpectCurveNear(const Vector3& got, const Vector3& want, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

class QGCurveTest : public testsupport::EngineFixture {
protected:
    // Control objects at the arch's points.
    QGCurve::Controls ArchObjects() {
        QGCurve::Controls controls;
        for (const Vector3& p : kArch) {
            auto* go = engine::GameObject::Create("Control");
            go->transform()->SetPosition(p);
            controls.emplace_back(go);
        }
        return controls;
    }
};

TEST_F(QGCurveTest, ThreePointCurveInterpolatesBetweenItsEnds) {
    const struct {
        float t;
        Vector3 point;
    } cases[] = {
        {0.0f, {0.0f, 0.0f, 0.0f}},
        {0.5f, {1.0f, 1.0f, 0.0f}},
        {1.0f, {2.0f, 0.0f, 0.0f}},
        {0.25f, {0.5f, 0.75f, 0.0f}},  // (1-t)^2 P0 + 2t(1-t) P1 + t^2 P2
    };
    for (const auto& c : cases) {
        ExpectCurveNear(QGCurve::GetQGSplinePoint(kArch, 0, c.t), c.point);
        ExpectCurveNear(QGCurve::GetQGSplinePoint(kArch, 7, c.t),
                        c.point);  // degre changes nothing
    }
}

TEST_F(QGCurveTest, FourPointCurveIsTheCubicBezier) {
    // At t = 0.3 the weights are 0.343, 0.441, 0.189 and 0.027, which add up to 1 and give the
    // point (0.648, 1.89, 0.081).
    const std::vector<Vector3> s = {{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 3}};
    const float t = 0.3f;
    const float u = 1.0f - t;
    const Vector3 want =
        s[0] * (u * u * u) + s[1] * (3 * u * u * t) + s[2] * (3 * u * t * t) + s[3] * (t * t * t);
    ExpectCurveNear(QGCurve::GetQGSplinePointRecursifPart(s, t), want);
}

TEST_F(QGCurveTest, PositionFormWrapsTByOnePointZeroOneAndKeepsItsSign) {
    // The remainder of 1.51 by 1.01 is 0.5, the top of the arch. The second check has a wider
    // tolerance because that remainder is not exact in float.
    ExpectCurveNear(QGCurve::GetQGSplinePoint(kArch, 0, 1.51f),
                    QGCurve::GetQGSplinePointRecursifPart(kArch, std::fmod(1.51f, 1.01f)));
    ExpectCurveNear(QGCurve::GetQGSplinePoint(kArch, 0, 1.51f), {1.0f, 1.0f, 0.0f}, 1e-4f);
    // Up to 1.01 is not wrapped: a t a hair past the end still reads near the end.
    ExpectCurveNear(QGCurve::GetQGSplinePoint(kArch, 0, 1.005f),
                    QGCurve::GetQGSplinePointRecursifPart(kArch, 1.005f));
    ExpectCurveNear(QGCurve::GetQGSplinePoint(kArch, 0, -0.5f),
                    QGCurve::GetQGSplinePointRecursifPart(kArch, -0.5f));
    // A negative t stays negative and runs out before the first control: x = 2 x -0.5 = -1.
    EXPECT_LT(QGCurve::GetQGSplinePoint(kArch, 0, -0.5f).x, 0.0f);
}

TEST_F(QGCurveTest, NoControlPointGivesTheOriginAndOneGivesItself) {
    // The empty lists are typed so that the vector form and the object form are both reached.
    ExpectCurveNear(QGCurve::GetQGSplinePoint(std::vector<Vector3>{}, 0, 0.5f), Vector3::zero());
    ExpectCurveNear(QGCurve::GetQGSplinePoint(QGCurve::Controls{}, 0, 0.5f), Vector3::zero());
    const std::vector<Vector3> one = {{4.0f, 5.0f, 6.0f}};
    ExpectCurveNear(QGCurve::GetQGSplinePoint(one, 0, 0.7f), one[0]);
}

TEST_F(QGCurveTest, SampledCurveRunsFromFirstToLastControlPoint) {
    // The samples are spaced by 1 / (count - 1), so both ends are included and the third of five
    // is at t = 0.5.
    const std::vector<Vector3> points = QGCurve::GetQGSpline(kArch, 5, 0);
    ASSERT_EQ(points.size(), 5u);
    ExpectCurveNear(points.front(), kArch.front());
    ExpectCurveNear(points[2], {1.0f, 1.0f, 0.0f});
    ExpectCurveNear(points.back(), kArch.back());

    // The size of the list passed in sets the number of samples. Its contents are overwritten and
    // the same list is returned, so with three entries index 1 is the middle.
    std::vector<Vector3> out(3, Vector3(9.0f, 9.0f, 9.0f));
    std::vector<Vector3>& filled = QGCurve::GetQGSpline(kArch, out, 0);
    EXPECT_EQ(&filled, &out);
    ExpectCurveNear(out[1], {1.0f, 1.0f, 0.0f});
}

TEST_F(QGCurveTest, SampledCurveOfOnePointIsTheStartNotNaN) {
    // A spacing of 1 / (count - 1) has no meaning for one sample, which has to be t = 0. Zero or
    // negative counts give an empty list.
    const std::vector<Vector3> one = QGCurve::GetQGSpline(kArch, 1, 0);
    ASSERT_EQ(one.size(), 1u);
    ExpectCurveNear(one[0], kArch.front());
    EXPECT_TRUE(QGCurve::GetQGSpline(kArch, 0, 0).empty());
    EXPECT_TRUE(QGCurve::GetQGSpline(kArch, -3, 0).empty());
}

TEST_F(QGCurveTest, ObjectFormReadsPresentWorldPositionsWithTUnwrapped) {
    QGCurve::Controls controls = ArchObjects();
    ExpectCurveNear(QGCurve::GetQGSplinePoint(controls, 0, 0.5f), {1.0f, 1.0f, 0.0f});
    // t is not wrapped here: 1.5 extrapolates past the end.
    ExpectCurveNear(QGCurve::GetQGSplinePoint(controls, 0, 1.5f),
                    QGCurve::GetQGSplinePointRecursifPart(kArch, 1.5f));

    auto* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    controls[1]->transform()->SetParent(parent->transform(), false);  // now at (11, 2, 0)
    // The middle control weighs a half and each end a quarter: x = 0.5 x 11 + 0.25 x 2 = 6. The
    // local position was kept on reparenting, so this holds only if world positions are read.
    ExpectCurveNear(QGCurve::GetQGSplinePoint(controls, 0, 0.5f), {6.0f, 1.0f, 0.0f});

    const auto sampled = QGCurve::GetQGSpline(controls, 3, 0);
    ExpectCurveNear(sampled[1], {6.0f, 1.0f, 0.0f});
}

TEST_F(QGCurveTest, ControlsThatAreGoneAreLeftOut) {
    QGCurve::Controls controls = ArchObjects();
    // The entry stays in the list but its object is gone. Dropping it leaves two controls and a
    // lower degree, instead of a control at the origin.
    engine::DestroyImmediate(controls[1].get());
    // The straight line between the two that remain.
    ExpectCurveNear(QGCurve::GetQGSplinePoint(controls, 0, 0.5f), {1.0f, 0.0f, 0.0f});
}

TEST_F(QGCurveTest, InstanceWrapsPercentIntoOneTurn) {
    auto* go = engine::GameObject::Create("Curve");
    auto* curve = go->AddComponent<QGCurveInstance>();
    curve->controls = ArchObjects();
    ExpectCurveNear(curve->GetPoint(1.25f), curve->GetPoint(0.25f));
    ExpectCurveNear(curve->GetPoint(0.25f), {0.5f, 0.75f, 0.0f});
    // A whole turn is the start again, so 1 gives the first control and not the last.
    ExpectCurveNear(curve->GetPoint(1.0f), kArch.front());
    // Negative percentages wrap upwards, -0.75 to 0.25, unlike the vector form above, which keeps
    // the sign.
    ExpectCurveNear(curve->GetPoint(-0.75f), curve->GetPoint(0.25f));
    const auto points = curve->GetPoints(3);
    ASSERT_EQ(points.size(), 3u);
    // The sampled points do reach the last control, although GetPoint(1) does not.
    ExpectCurveNear(points[2], kArch.back());
}

TEST_F(QGCurveTest, KeyPlacesItsObjectOnTheCurveEveryFrame) {
    auto* curve = engine::GameObject::Create("Curve")->AddComponent<QGCurveInstance>();
    curve->controls = ArchObjects();
    auto* key = engine::GameObject::Create("Key")->AddComponent<QGCurveInstanceKey>();
    key->curve = curve;
    key->percentPosition = 0.5f;
    Frames(1);
    ExpectCurveNear(key->transform()->position(), {1.0f, 1.0f, 0.0f});
    // A changed percentage shows on the object after the next frame.
    key->percentPosition = 0.25f;
    Frames(1);
    ExpectCurveNear(key->transform()->position(), {0.5f, 0.75f, 0.0f});

    // Moved off the curve first: a key that still followed it would pull the object back in the
    // next frame.
    key->transform()->SetPosition({7.0f, 7.0f, 7.0f});
    key->curve = nullptr;  // without a curve it stays where it is
    Frames(1);
    ExpectCurveNear(key->transform()->position(), {7.0f, 7.0f, 7.0f});
}

TEST_F(QGCurveTest, StrokeGeneratorEmptiesTheMeshItIsGiven) {
    QGCurveMeshStroke stroke;
    auto mesh = std::make_shared<QGCurveMeshData>();
    // Filled beforehand, so that the emptying can be seen.
    mesh->vertices.assign(3, Vector3::one());
    mesh->triangles = {0, 1, 2};
    // The mesh passed in is reused and returned. Without one, the call below makes a new mesh.
    auto same = stroke.GenerateMesh(nullptr, mesh);
    EXPECT_EQ(same, mesh);
    EXPECT_TRUE(mesh->vertices.empty());
    EXPECT_TRUE(mesh->triangles.empty());
    auto fresh = stroke.GenerateMesh(nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, mesh);
}

}  // namespace
