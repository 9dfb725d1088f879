/*
 * Evaluates Bezier curves by repeated linear interpolation in a scratch copy of the control
 * points. The overloads that take positions go through the point function that folds t, while
 * those that take scene objects first collect the positions and then call the evaluator directly.
 * The sampling overloads that return a vector size it and hand it to the filling overloads, whose
 * sample count is the size of the vector they receive. Nothing is kept between calls.
 */
#include "ui/curves/QGCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace {

// t of point i among m; a single point sits at the start.
float SampleTime(int32_t i, int32_t m) {
    // With m = 5 the times are 0, 0.25, 0.5, 0.75 and 1; the test also keeps a single sample from
    // dividing 0 by 0.
    return m > 1 ? static_cast<float>(i) / static_cast<float>(m - 1) : 0.0f;
}

}  // namespace

core::Vector3 QGCurve::GetQGSplinePointRecursifPart(std::span<const core::Vector3> controlPoints,
                                                    float t) {
    // Without this exit, work[0] at the end would read an empty vector.
    if (controlPoints.empty())
        return core::Vector3::zero();
    // One working copy reduced in place: each pass replaces P[i] by the point between P[i]
    // and P[i + 1], leaving one point less.
    std::vector<core::Vector3> work(controlPoints.begin(), controlPoints.end());
    for (std::size_t remaining = work.size(); remaining > 1; --remaining) {
        // Ascending order matters: work[i + 1] must still hold its value from the previous pass
        // when work[i] is overwritten. For x values 0, 10, 20 and t = 0.5 the first pass leaves 5,
        // 15 and the second leaves 10.
        for (std::size_t i = 0; i + 1 < remaining; ++i)
            work[i] = work[i] + (work[i + 1] - work[i]) * t;
    }
    return work[0];
}

core::Vector3 QGCurve::GetQGSplinePoint(std::span<const core::Vector3> controlPoints, int32_t degre,
                                        float t) {
    (void)degre;
    // A t of exactly 1 passes unchanged, so the last sample still reaches the last control point;
    // modulo 1 would fold it back to 0. A t of 1.26 becomes about 0.25.
    return GetQGSplinePointRecursifPart(controlPoints, std::fmod(t, 1.01f));
}

core::Vector3 QGCurve::GetQGSplinePoint(const Controls& controlPoints, int32_t degre, float t) {
    (void)degre;
    // t is not folded on this path, so a value outside 0 to 1 extrapolates past the end points.
    const std::vector<core::Vector3> points = PositionsOf(controlPoints);
    return GetQGSplinePointRecursifPart(points, t);
}

std::vector<core::Vector3>& QGCurve::GetQGSpline(std::span<const core::Vector3> controlPoints,
                                                 std::vector<core::Vector3>& outPoints,
                                                 int32_t degre) {
    const auto m = static_cast<int32_t>(outPoints.size());
    for (int32_t i = 0; i < m; ++i)
        outPoints[static_cast<std::size_t>(i)] =
            GetQGSplinePoint(controlPoints, degre, SampleTime(i, m));
    return outPoints;
}

std::vector<core::Vector3>& QGCurve::GetQGSpline(const Controls& controlPoints,
                                                 std::vector<core::Vector3>& outPoints,
                                                 int32_t degre) {
    (void)degre;
    // The positions are collected once, before the loop, so all samples share the same control
    // points.
    const std::vector<core::Vector3> points = PositionsOf(controlPoints);
    const auto m = static_cast<int32_t>(outPoints.size());
    for (int32_t i = 0; i < m; ++i)
        outPoints[static_cast<std::size_t>(i)] =
            GetQGSplinePointRecursifPart(points, SampleTime(i, m));
    return outPoints;
}

std::vector<core::Vector3> QGCurve::GetQGSpline(std::span<const core::Vector3> controlPoints,
                                                int32_t nbPointsToCreate, int32_t degre) {
    // The clamp has to come before the cast: a negative count turned into size_t would ask for a
    // huge vector.
    std::vector<core::Vector3> out(static_cast<std::size_t>(std::max(nbPointsToCreate, 0)));
    GetQGSpline(controlPoints, out, degre);
    return out;
}

std::vector<core::Vector3> QGCurve::GetQGSpline(const Controls& controlPoints,
                                                int32_t nbPointsToCreate, int32_t degre) {
    std::vector<core::Vector3> out(static_cast<std::size_t>(std::max(nbPointsToCreate, 0)));
    GetQGSpline(controlPoints, out, degre);
    return out;
}

std::vector<core::Vector3> QGCurve::PositionsOf(const Controls& controls) {
    std::vector<core::Vector3> points;
    points.reserve(controls.size());
    for (const auto& c : controls) {
        // Each skipped object lowers the degree of the curve by one: four controls with one gone
        // give a quadratic.
        if (const engine::GameObject* go = c.get())
            points.push_back(go->transform()->position());
    }
    return points;
}
