#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "ui/curves/QGCurve.h"

// A curve laid out in a scene by control objects: their world positions, in order, are the
// control points, read afresh at every call so the curve follows its controls.
class QGCurveInstance : public engine::Behaviour {
public:
    QGCurve::Controls controls;
    int32_t degre = 0;

    // The world point at percent wrapped into [0, 1) (1 is the start again).
    core::Vector3 GetPoint(float percent) const;
    std::vector<core::Vector3> GetPoints(int32_t nbPoints) const;
};
