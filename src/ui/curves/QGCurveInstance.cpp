/*
 * Samples the curve laid out by the objects in controls, wrapping the position for a single point
 * but not for a set of samples.
 */
#include "ui/curves/QGCurveInstance.h"

#include <cmath>

core::Vector3 QGCurveInstance::GetPoint(float percent) const {
    // Rounding down handles negative values too: -0.25 - (-1) gives 0.75.
    const float wrapped = percent - std::floor(percent);
    // For a tiny negative percent the subtraction can round up to 1, which is then read as 0.
    return QGCurve::GetQGSplinePoint(controls, degre, wrapped < 1.0f ? wrapped : 0.0f);
}

std::vector<core::Vector3> QGCurveInstance::GetPoints(int32_t nbPoints) const {
    return QGCurve::GetQGSpline(controls, nbPoints, degre);
}
